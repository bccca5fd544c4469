# Installation and Debian packages. Components:
#   Runtime      the shared libraries, the modules they load on first use (lib/<triplet>/tovrin/:
#                the Secret Service keychain, the image decoder) and their data (share/tovrin/:
#                the faces, the catalogues)
#   Development  headers, CMake packages (find_package(TovrinKit|TovrinUI|TovrinWidgets)), pkg-config
#                files (tovrinkit, tovrinui, tovrinwidgets), the libraries' link names
#   Tools        the programs (tovrin_install_program), their manual pages, completions and units
#   Demo         the demo service on its own, in libexec/tovrin/, and the module the programs'
#                --demo loads to run one inside themselves (lib/<triplet>/tovrin/tovrin-demo.so)
include(CMakePackageConfigHelpers)

install(DIRECTORY kit/include/ ui/include/ widgets/include/ "${TOVRIN_GENERATED_INCLUDE_DIR}/"
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development FILES_MATCHING PATTERN "*.hpp")
install(DIRECTORY "${TOVRIN_BUILD_DATA_FOLDER}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/tovrin
  COMPONENT Runtime)

# Relocatable .pc files: the prefix is found from where they are installed.
file(RELATIVE_PATH TOVRIN_PC_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")

# One library: its target in an export set of its own, its CMake package and its pkg-config file.
#   tovrin_install_library(target DESCRIPTION text
#     [REQUIRES pc-modules] [STATIC_REQUIRES pc-modules]
#     [DEPENDENCIES cmake-lines] [STATIC_DEPENDENCIES cmake-lines])
# A shared library hides its own dependencies from consumers; a static one passes them on, in
# Requires.private and in find_dependency calls of its CMake package.
function(tovrin_install_library target)
  cmake_parse_arguments(PARSE_ARGV 1 library "" "DESCRIPTION"
    "REQUIRES;STATIC_REQUIRES;DEPENDENCIES;STATIC_DEPENDENCIES")
  set(TOVRIN_PACKAGE ${target})
  get_target_property(TOVRIN_EXPORT_NAME ${target} EXPORT_NAME)
  set(cmake_dir "${CMAKE_INSTALL_LIBDIR}/cmake/${target}")
  install(TARGETS ${target} EXPORT ${target}Targets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT ${target}Targets NAMESPACE Tovrin:: DESTINATION "${cmake_dir}" COMPONENT Development)

  set(dependencies ${library_DEPENDENCIES})
  set(TOVRIN_PC_REQUIRES_PRIVATE "")
  set(TOVRIN_PC_LIBS "")
  if(NOT BUILD_SHARED_LIBS)
    list(APPEND dependencies ${library_STATIC_DEPENDENCIES})
    list(JOIN library_STATIC_REQUIRES " " TOVRIN_PC_REQUIRES_PRIVATE)
  endif()
  list(JOIN dependencies "\n" TOVRIN_CONFIG_DEPENDENCIES)
  list(JOIN library_REQUIRES ", " TOVRIN_PC_REQUIRES)
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  if("Threads::Threads" IN_LIST links)
    set(TOVRIN_PC_LIBS " -pthread")
  endif()
  set(TOVRIN_PC_DESCRIPTION "${library_DESCRIPTION}")

  configure_package_config_file(cmake/TovrinConfig.cmake.in
    "${CMAKE_CURRENT_BINARY_DIR}/${target}Config.cmake" INSTALL_DESTINATION "${cmake_dir}")
  write_basic_package_version_file("${CMAKE_CURRENT_BINARY_DIR}/${target}ConfigVersion.cmake"
    COMPATIBILITY SameMinorVersion)
  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${target}Config.cmake"
                "${CMAKE_CURRENT_BINARY_DIR}/${target}ConfigVersion.cmake"
    DESTINATION "${cmake_dir}" COMPONENT Development)
  string(TOLOWER ${target} pc_name)
  configure_file(cmake/tovrin.pc.in "${CMAKE_CURRENT_BINARY_DIR}/${pc_name}.pc" @ONLY)
  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${pc_name}.pc"
    DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig" COMPONENT Development)
endfunction()

tovrin_install_library(TovrinKit
  DESCRIPTION "Typed client of the Tovrin community service (C++23: GCC 12, clang 16)"
  DEPENDENCIES "find_dependency(Threads)"
  STATIC_REQUIRES libcurl openssl simdjson
  STATIC_DEPENDENCIES "find_dependency(CURL 7.88)" "find_dependency(simdjson 3.0 CONFIG)"
    "find_dependency(OpenSSL 3)")
tovrin_install_library(TovrinUI
  DESCRIPTION "Views, layout and rendering of the Tovrin widgets (C++23: GCC 12, clang 16)"
  REQUIRES "tovrinkit = ${PROJECT_VERSION}"
  DEPENDENCIES "find_dependency(TovrinKit ${PROJECT_VERSION})"
  STATIC_REQUIRES pangocairo pangofc fontconfig harfbuzz cairo glib-2.0
  STATIC_DEPENDENCIES "find_dependency(PkgConfig)"
    "if(NOT TARGET PkgConfig::PANGO)\n  pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo pangofc fontconfig harfbuzz cairo glib-2.0)\nendif()")
tovrin_install_library(TovrinWidgets
  DESCRIPTION "The Tovrin home-screen widgets: bundle, providers, entries and views (C++23: GCC 12, clang 16)"
  REQUIRES "tovrinkit = ${PROJECT_VERSION}" "tovrinui = ${PROJECT_VERSION}"
  DEPENDENCIES "find_dependency(TovrinKit ${PROJECT_VERSION})" "find_dependency(TovrinUI ${PROJECT_VERSION})")

include(cmake/Debian.cmake)
