# How the libraries are built and where the programs go, for the build tree and for an installation.
#
# The build tree keeps the data the programs look up at run time where an installation does
# (build/<preset>/share/tovrin/), so that one lookup (tovrin/installation.hpp) serves both.

option(BUILD_SHARED_LIBS "Build TovrinKit, TovrinUI and TovrinWidgets as shared libraries (OFF: static)" ON)

# Before 1.0 every minor version may change the libraries' interface.
set(TOVRIN_SOVERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
set(TOVRIN_HELPER_FOLDER "${CMAKE_INSTALL_LIBEXECDIR}/tovrin")
set(TOVRIN_MODULE_FOLDER "${CMAKE_INSTALL_LIBDIR}/tovrin")
set(TOVRIN_BUILD_DATA_FOLDER "${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/tovrin")

# One of the libraries: versioned (SONAME lib<name>.so.<major>.<minor>), only what its public
# headers declare exported, and found beside its installed siblings however the prefix moves.
#   tovrin_library(target EXPORT_NAME name)
function(tovrin_library target)
  cmake_parse_arguments(PARSE_ARGV 1 library "" "EXPORT_NAME" "")
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${TOVRIN_SOVERSION} EXPORT_NAME ${library_EXPORT_NAME}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    INSTALL_RPATH "$ORIGIN")
endfunction()

# A program that is installed: into bin/, or into DESTINATION (a folder under the prefix, such as
# ${TOVRIN_HELPER_FOLDER} for programs that people do not start by name), finding the libraries
# relative to itself. Its component is Tools (the programs' package) unless COMPONENT names another.
#   tovrin_install_program(target [DESTINATION folder] [COMPONENT component])
function(tovrin_install_program target)
  cmake_parse_arguments(PARSE_ARGV 1 program "" "DESTINATION;COMPONENT" "")
  if(NOT program_COMPONENT)
    set(program_COMPONENT Tools)
  endif()
  if(NOT program_DESTINATION)
    set(program_DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  file(RELATIVE_PATH libraries "/prefix/${program_DESTINATION}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${libraries}")
  install(TARGETS ${target} RUNTIME DESTINATION ${program_DESTINATION} COMPONENT ${program_COMPONENT})
endfunction()

# A module: a shared object loaded on first use (tovrin/installation.hpp's moduleEntry), named
# TARGET.so, in lib/<triplet>/tovrin/ of the build tree and of an installation.
#   tovrin_module(target COMPONENT component)
function(tovrin_module target)
  cmake_parse_arguments(PARSE_ARGV 1 module "" "COMPONENT" "")
  set_target_properties(${target} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/${TOVRIN_MODULE_FOLDER}")
  install(TARGETS ${target} LIBRARY DESTINATION ${TOVRIN_MODULE_FOLDER} COMPONENT ${module_COMPONENT})
endfunction()
