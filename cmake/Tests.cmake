# How tests are registered. Every test runs in a scratch home of its own (cmake/command_test), never
# in the user's.
#
# Every test has a time limit in seconds, so that a hang fails (ctest says "Timeout") instead of
# stalling the run. The limits are set for the slowest places the suite runs: CI's two cores under
# the unoptimised AddressSanitizer build, and two cores shared with busy loops, where a test takes
# several times as long as on a developer's machine. There every test of the default limit ends
# within a third of it; the few that install the build, build projects of their own, run a desktop
# session or a program scores of times are registered as LONG, and say why.
set(TOVRIN_TEST_TIMEOUT 120)
math(EXPR TOVRIN_LONG_TEST_TIMEOUT "${TOVRIN_TEST_TIMEOUT} * 5")
#
# A test that runs a program or a script as a user would:
#
#   tovrin_add_command_test(NAME name [EXIT status OUTPUT pattern] [LONG]
#                           COMMAND command [arguments...])
#
# With EXIT and OUTPUT the test passes only when the command exits with `status` and its whole
# output matches `pattern` (a Perl-compatible regular expression, "." matching line breaks too);
# without them the command's own status decides. A command that names a target runs its file.
set(TOVRIN_COMMAND_TEST ${CMAKE_CURRENT_LIST_DIR}/command_test)
# A command test's COMMAND may start with these two to run against a demo service of its own that
# serves the data of one fixed moment (the first of January 2025), in the UTC time zone:
#   COMMAND ${TOVRIN_WITH_FIXED_DEMO} tovrin leaderboard sumo
# The command gets "--service URL" appended.
set(TOVRIN_WITH_FIXED_DEMO ${CMAKE_CURRENT_LIST_DIR}/with_demo_service
  $<TARGET_FILE:tovrin-demo-service> 1735689600)

function(tovrin_add_command_test)
  cmake_parse_arguments(PARSE_ARGV 0 test "LONG" "NAME;EXIT;OUTPUT" "COMMAND")
  if(NOT test_NAME OR NOT test_COMMAND OR test_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tovrin_add_command_test(NAME name [EXIT status OUTPUT pattern] [LONG] "
      "COMMAND ...) was given: ${ARGV}")
  endif()
  list(POP_FRONT test_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  if(DEFINED test_EXIT AND DEFINED test_OUTPUT)
    add_test(NAME ${test_NAME} COMMAND ${TOVRIN_COMMAND_TEST} --exit ${test_EXIT}
      --output "${test_OUTPUT}" ${program} ${test_COMMAND})
  elseif(DEFINED test_EXIT OR DEFINED test_OUTPUT)
    message(FATAL_ERROR "${test_NAME}: EXIT and OUTPUT go together")
  else()
    add_test(NAME ${test_NAME} COMMAND ${TOVRIN_COMMAND_TEST} ${program} ${test_COMMAND})
  endif()
  if(test_LONG)
    set_tests_properties(${test_NAME} PROPERTIES TIMEOUT ${TOVRIN_LONG_TEST_TIMEOUT})
  else()
    set_tests_properties(${test_NAME} PROPERTIES TIMEOUT ${TOVRIN_TEST_TIMEOUT})
  endif()
endfunction()

# The tests of a Google Test program, each run on its own (discovered after the build). The program
# runs under cmake/command_test, which Google Test's discovery takes as the program's launcher.
# CONCURRENT marks a program whose tests run threads, connections or processes at once: its tests
# carry the label "concurrent", and the target tovrin_concurrency_tests builds every such program,
# which is what the ThreadSanitizer build needs (`ctest -L concurrent` runs them). LONG names the
# tests (Suite.Name, as Google Test's --gtest_filter takes them) that have the long time limit; a
# renamed test falls back to the default one.
#   tovrin_discover_tests(target [CONCURRENT] [LONG test...])
add_custom_target(tovrin_concurrency_tests)

# Regular expressions for the tests' checks of output (kit/tests/support/text_pattern.hpp), compiled
# once for every test program rather than again in each file that checks a pattern.
add_library(tovrin_test_patterns STATIC ${PROJECT_SOURCE_DIR}/kit/tests/support/text_pattern.cpp)
target_include_directories(tovrin_test_patterns PUBLIC ${PROJECT_SOURCE_DIR}/kit/tests)
target_link_libraries(tovrin_test_patterns PRIVATE Threads::Threads tovrin_warnings)

function(tovrin_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 suite "CONCURRENT" "" "LONG")
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${TOVRIN_COMMAND_TEST})
  set(labels "")
  if(suite_CONCURRENT)
    set(labels LABELS concurrent)
    add_dependencies(tovrin_concurrency_tests ${target})
  endif()
  if(NOT suite_LONG)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30
      PROPERTIES TIMEOUT ${TOVRIN_TEST_TIMEOUT} ${labels})
    return()
  endif()
  # Discovered in two groups, as the limit is a property given to every test a discovery finds.
  list(JOIN suite_LONG ":" long)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30 TEST_FILTER "-${long}"
    PROPERTIES TIMEOUT ${TOVRIN_TEST_TIMEOUT} ${labels})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30 TEST_FILTER "${long}"
    PROPERTIES TIMEOUT ${TOVRIN_LONG_TEST_TIMEOUT} ${labels})
endfunction()

# A test registered some other way would have no time limit: this one names any such.
tovrin_add_command_test(NAME tests.time_limits EXIT 0 OUTPUT "^every test has a time limit\n$"
  COMMAND ${CMAKE_COMMAND} -D CTEST=${CMAKE_CTEST_COMMAND} -D BUILD_DIR=${PROJECT_BINARY_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/check_time_limits.cmake)
