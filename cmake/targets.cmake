# How a library and a program of this project are declared.

# The version header, for the libraries and, once installed, for hosts.
set(KIV_PUBLIC_GENERATED_DIR ${PROJECT_BINARY_DIR}/include)
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${KIV_PUBLIC_GENERATED_DIR}/kivbase/core/version.h @ONLY)

# kiv_add_library(<name> <description> [PRIVATE_EXPORTS <glob>...]): the shared library built from every source
# below the current folder. Of the two operating-system layers, only the target's is taken. The exports whose
# mangled names match a glob of PRIVATE_EXPORTS are for this project's other libraries and tests, and no
# installed header declares them: on Linux they carry a version node of their own, NAME_PRIVATE_MAJOR, and a DLL
# exports them by ordinal alone.
function(kiv_add_library name description)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" PRIVATE_EXPORTS)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  if(WIN32)
    set(os windows)
    list(FILTER sources EXCLUDE REGEX "^os/posix/")
  else()
    set(os posix)
    list(FILTER sources EXCLUDE REGEX "^os/windows/")
  endif()
  # How a library ends is its own, so this one source is compiled into each.
  list(FILTER sources EXCLUDE REGEX "^os/${os}/library_end[.]cpp$")
  list(APPEND sources ${PROJECT_SOURCE_DIR}/src/kivbase/os/${os}/library_end.cpp)

  add_library(${name} SHARED ${sources})
  add_library(kiv::${name} ALIAS ${name})
  string(TOUPPER ${name} upper)
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL ${upper}_BUILDING VERSION ${PROJECT_VERSION}
    KIV_DESCRIPTION "${description}")
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_compile_options(${name} PRIVATE ${KIV_WARNINGS} -fno-exceptions)
  target_include_directories(${name}
    PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<BUILD_INTERFACE:${KIV_PUBLIC_GENERATED_DIR}>
    PRIVATE ${PROJECT_SOURCE_DIR}/src)
  if(WIN32)
    # The DLL starts in its own entry point, which passes all but the detach at the exit to the runtime's.
    target_link_options(${name} PRIVATE -Wl,--entry,KivLibraryEntry)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/version.rc @ONLY)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/version.rc)
    if(arg_PRIVATE_EXPORTS)
      set(def ${CMAKE_CURRENT_BINARY_DIR}/private_exports.def)
      list(JOIN arg_PRIVATE_EXPORTS " " patterns)
      add_custom_command(TARGET ${name} PRE_LINK
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/private-exports-def ${CMAKE_OBJCOPY} ${def} "${patterns}"
          $<TARGET_OBJECTS:${name}>
        VERBATIM COMMAND_EXPAND_LISTS)
      target_link_options(${name} PRIVATE ${def})
    endif()
  else()
    # libNAME.so.MAJOR, whose exports carry the version node NAME_MAJOR, or NAME_PRIVATE_MAJOR if private.
    set_target_properties(${name} PROPERTIES SOVERSION ${PROJECT_VERSION_MAJOR})
    set(symbol_version ${upper}_${PROJECT_VERSION_MAJOR})
    set(private_node "")
    if(arg_PRIVATE_EXPORTS)
      list(JOIN arg_PRIVATE_EXPORTS "; " patterns)
      set(private_node "${upper}_PRIVATE_${PROJECT_VERSION_MAJOR} {\n  global: ${patterns};\n};\n")
    endif()
    set(exports ${CMAKE_CURRENT_BINARY_DIR}/exports.map)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/exports.map.in ${exports} @ONLY)
    target_link_options(${name} PRIVATE -Wl,--version-script=${exports})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${exports})
    # As in a DLL, a library's calls to its own exports are direct.
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  endif()
endfunction()

# kiv_add_program(<name> <source>...): a development program, which may see the internal headers.
function(kiv_add_program name)
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE ${KIV_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endfunction()
