# How a library and a program of this project are declared.

# kiv_add_library(<name>): the shared library built from every source below the current folder.
# Of the two operating-system layers, only the target's is taken.
function(kiv_add_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "^os/posix/")
  else()
    list(FILTER sources EXCLUDE REGEX "^os/windows/")
  endif()

  add_library(${name} SHARED ${sources})
  add_library(kiv::${name} ALIAS ${name})
  string(TOUPPER ${name} upper)
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL ${upper}_BUILDING)
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_compile_options(${name} PRIVATE ${KIV_WARNINGS} -fno-exceptions)
  target_include_directories(${name}
    PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    PRIVATE ${PROJECT_SOURCE_DIR}/src)
  if(NOT WIN32)
    # As in a DLL, a library's calls to its own exports are direct.
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
    # One "unique" symbol from the standard library's headers would keep a library from ever being unloaded.
    target_link_options(${name} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map)
  endif()
endfunction()

# kiv_add_program(<name> <source>...): a development program, which may see the internal headers.
function(kiv_add_program name)
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE ${KIV_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endfunction()
