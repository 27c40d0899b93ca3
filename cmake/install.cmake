# `cmake --install` gives the public headers, the libraries and a package for find_package(kiv); on Linux also
# a pkg-config file for each library. The Windows and the Linux build may share a prefix: each brings its own
# targets file, and a host finds those of its own target.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kiv)
set_target_properties(kivbase config compress PROPERTIES INSTALL_RPATH $ORIGIN)

install(DIRECTORY include/ ${KIV_PUBLIC_GENERATED_DIR}/ TYPE INCLUDE)
install(TARGETS kivbase config compress EXPORT kiv INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT kiv NAMESPACE kiv:: FILE kivTargets-${CMAKE_SYSTEM_NAME}.cmake DESTINATION ${package_dir})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/kivConfig.cmake DESTINATION ${package_dir})

write_basic_package_version_file(kivConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kivConfigVersion.cmake DESTINATION ${package_dir})

if(NOT WIN32)
  # Each file finds the prefix from where it lies, so that an installed tree may be moved.
  set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  string(REGEX REPLACE "[^/]+" ".." up_to_prefix ${pkgconfig_dir})
  set(kivbase_requires "")
  set(config_requires kivbase)
  set(compress_requires "kivbase config")
  set(compress_requires_private zlib)
  foreach(name kivbase config compress)
    get_target_property(description ${name} KIV_DESCRIPTION)
    set(requires ${${name}_requires})
    set(requires_private ${${name}_requires_private})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/library.pc.in ${name}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${name}.pc DESTINATION ${pkgconfig_dir})
  endforeach()
endif()
