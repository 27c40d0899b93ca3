# `cmake --install` gives the public headers, the libraries and a package for find_package(kiv).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kiv)
set_target_properties(kivbase config compress PROPERTIES INSTALL_RPATH $ORIGIN)

install(DIRECTORY include/ ${KIV_PUBLIC_GENERATED_DIR}/ TYPE INCLUDE)
install(TARGETS kivbase config compress EXPORT kiv INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT kiv NAMESPACE kiv:: FILE kivTargets.cmake DESTINATION ${package_dir})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/kivConfig.cmake DESTINATION ${package_dir})

write_basic_package_version_file(kivConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kivConfigVersion.cmake DESTINATION ${package_dir})
