# Debian packages of the components (cpack -G DEB in the build folder), configured for the prefix
# /usr (the ci preset's CMAKE_INSTALL_PREFIX; under /usr/local the libraries would not land in the
# multiarch folder). Their dependencies on other packages are computed from the binaries by
# dpkg-shlibdeps; those between our own packages follow the components' dependencies.
set(CPACK_PACKAGE_NAME tovrin)
set(CPACK_PACKAGE_VENDOR "The Tovrin community")
set(CPACK_PACKAGE_CONTACT "Tovrin developers <developers@tovrin.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development Tools Demo)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# dpkg-shlibdeps finds our own libraries in the build tree, where the programs were linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
  "${PROJECT_BINARY_DIR}/kit;${PROJECT_BINARY_DIR}/ui;${PROJECT_BINARY_DIR}/widgets")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# Every package's synopsis is its component's description, not the project's.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "libtovrin${TOVRIN_SOVERSION}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "Tovrin libraries: the community service's client, the UI kit and the widgets
 TovrinKit (the typed client of the community service, its token store and
 response cache), TovrinUI (views, layout and rendering, with its faces and
 message catalogues) and TovrinWidgets (the home-screen widgets).")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtovrin-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
# Static libraries pass their own dependencies on to whoever links them.
if(NOT BUILD_SHARED_LIBS)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libcurl4-openssl-dev | libcurl-dev, libssl-dev, "
    "libsimdjson-dev, libsecret-1-dev, libpango1.0-dev, libgdk-pixbuf-2.0-dev")
  string(JOIN "" CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS ${CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS})
endif()
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "Tovrin libraries: headers, CMake packages and pkg-config files
 For C++23 programs built with GCC 12 or clang 16: find_package(TovrinKit),
 find_package(TovrinUI) and find_package(TovrinWidgets), or pkg-config's
 tovrinkit, tovrinui and tovrinwidgets.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME tovrin)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_TOOLS_DEPENDS Runtime)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SUGGESTS tovrin-demo-service)
set(CPACK_COMPONENT_TOOLS_DESCRIPTION "Tovrin home-screen widgets and the community service's command
 tovrin-widgets hosts the widgets (server, player, play) on Linux: in the
 terminal, as PNG or SVG pictures and in status bars; tovrin calls every
 endpoint of the community service and of its store.")

set(CPACK_DEBIAN_DEMO_PACKAGE_NAME tovrin-demo-service)
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_DEMO_DESCRIPTION "Tovrin demo community service, for offline work and tests
 A loopback HTTP server that answers like the community service, with
 realistic, deterministic data: /usr/libexec/tovrin/tovrin-demo-service.")

include(CPack)
