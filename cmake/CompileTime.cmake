# What keeps the builds quick, applied to every target of the tree once all are defined (the end of
# the top-level CMakeLists.txt), so that a target added or moved later gets it without a line of
# its own. CI compiles the tree three times on two cores (ASan, TSan, the packages' GCC build), and
# compiling is most of its time.

# Precompiled headers: the standard library, simdjson and, in the test programs, Google Test and
# Google Mock are parsed once per target rather than once per source, which takes about a third
# off each source's compile time. Only headers from outside the tree are precompiled, none that a
# source configures with a macro first (<expected> under clang: kit/include/tovrin/expected.hpp)
# and none that gives every source a static object (<iostream>); built with and without them, each
# object file defines and calls the same functions. Three things keep them to the sanitizer builds
# (the asan and tsan presets): the dev build still fails on a source that lacks an #include; a
# source sees more of the standard library than it includes, so an unqualified call can find
# another function by argument-dependent lookup (as quoted() found std::quoted beside <iomanip>);
# and GCC 12 reports false -Warray-bounds errors inside libstdc++ when the headers come
# precompiled, so they are clang's only.
option(TOVRIN_PRECOMPILE_HEADERS "Precompile the standard, simdjson and Google Test headers (clang)" OFF)
set(TOVRIN_PRECOMPILED_HEADERS
  <algorithm> <array> <atomic> <charconv> <chrono> <cmath> <cstdint> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <mutex> <optional> <set> <span> <sstream>
  <stdexcept> <string> <string_view> <thread> <tuple> <utility> <variant> <vector> <simdjson.h>)
set(TOVRIN_PRECOMPILED_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)
# Building a target's precompiled header costs about as much as compiling two of its sources.
set(TOVRIN_PRECOMPILE_MIN_SOURCES 3)

# Every target defined in directory and below it.
function(tovrin_targets_below directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    tovrin_targets_below(${subdirectory} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets whose objects end up in target: what it links, directly or through other targets,
# and the object libraries named in its sources ($<TARGET_OBJECTS:...>).
function(tovrin_linked_targets target out)
  set(found "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(NOT TARGET ${current} OR current IN_LIST found)
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      continue()
    endif()
    list(APPEND found ${current})
    get_target_property(type ${current} TYPE)
    set(items "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(items ${current} LINK_LIBRARIES)
      get_target_property(sources ${current} SOURCES)
      string(REGEX MATCHALL "\\$<TARGET_OBJECTS:[^>]+>" objects "${sources}")
      list(APPEND items ${objects})
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    list(APPEND items ${interface})
    foreach(item IN LISTS items)
      # $<LINK_ONLY:x>, $<BUILD_INTERFACE:x>, $<TARGET_OBJECTS:x>: the target inside.
      string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" item "${item}")
      if(item AND TARGET ${item})
        list(APPEND pending ${item})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(tovrin_apply_compile_time)
  tovrin_targets_below(${PROJECT_SOURCE_DIR} targets)

  # The ASan build instruments the code for libFuzzer's coverage (-fsanitize=fuzzer-no-link in the
  # asan preset), which makes each source about a sixth slower to compile. Only the code a fuzz
  # target links needs it: the rest (the tests, the programs, the libraries no fuzz target links)
  # is compiled without, and keeps AddressSanitizer and UndefinedBehaviorSanitizer.
  set(fuzzed "")
  if(TOVRIN_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"
     AND CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*fuzzer-no-link")
    foreach(target IN LISTS targets)
      get_target_property(links ${target} LINK_LIBRARIES)
      if(links AND "tovrin_fuzz_driver" IN_LIST links)
        tovrin_linked_targets(${target} linked)
        list(APPEND fuzzed ${linked})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES fuzzed)
    if(NOT fuzzed)
      message(FATAL_ERROR "No target links tovrin_fuzz_driver, so nothing would keep libFuzzer's coverage")
    endif()
  endif()

  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    if(fuzzed AND NOT target IN_LIST fuzzed)
      target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
    endif()
    if(NOT TOVRIN_PRECOMPILE_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count LESS TOVRIN_PRECOMPILE_MIN_SOURCES)
      continue()
    endif()
    set(headers ${TOVRIN_PRECOMPILED_HEADERS})
    tovrin_linked_targets(${target} linked)
    if(linked MATCHES "(^|;)GTest::")
      list(APPEND headers ${TOVRIN_PRECOMPILED_TEST_HEADERS})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endforeach()
endfunction()
