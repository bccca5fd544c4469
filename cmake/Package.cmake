# Installation, so that other projects can use the kit with find_package(TovrinKit) or pkg-config.
include(CMakePackageConfigHelpers)

set(TOVRIN_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/TovrinKit")

install(TARGETS TovrinKit EXPORT TovrinKitTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY kit/include/ "${TOVRIN_GENERATED_INCLUDE_DIR}/"
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.hpp")
install(TARGETS tovrin tovrin-widgets tovrin-demo-service RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT TovrinKitTargets NAMESPACE Tovrin:: DESTINATION "${TOVRIN_CMAKE_DIR}")
configure_package_config_file(cmake/TovrinKitConfig.cmake.in
  "${CMAKE_CURRENT_BINARY_DIR}/TovrinKitConfig.cmake" INSTALL_DESTINATION "${TOVRIN_CMAKE_DIR}")
write_basic_package_version_file("${CMAKE_CURRENT_BINARY_DIR}/TovrinKitConfigVersion.cmake"
  COMPATIBILITY SameMinorVersion)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/TovrinKitConfig.cmake"
              "${CMAKE_CURRENT_BINARY_DIR}/TovrinKitConfigVersion.cmake"
  DESTINATION "${TOVRIN_CMAKE_DIR}")

# A static kit needs its dependencies on every link line; a shared one only at its own.
if(BUILD_SHARED_LIBS)
  set(TOVRIN_PC_REQUIRES "Requires.private")
else()
  set(TOVRIN_PC_REQUIRES "Requires")
endif()
# Relocatable: the prefix is found from where the .pc file is installed.
file(RELATIVE_PATH TOVRIN_PC_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
configure_file(cmake/tovrinkit.pc.in "${CMAKE_CURRENT_BINARY_DIR}/tovrinkit.pc" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/tovrinkit.pc" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
