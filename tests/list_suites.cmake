# Run after a test program is linked: lists its suites and writes one ctest test per suite
# (one per case for the suites of TEST_OWN_PROCESS_SUITES), so that cases of a suite share a
# process and the run's time follows the work, not the number of cases.
#
# Arguments: TEST_EXECUTABLE, TEST_PREFIX, TEST_LABEL, TEST_WORKING_DIR, TEST_TIMEOUT,
# TEST_OWN_PROCESS_SUITES, TEST_LONG_SUITES (three times the timeout), TEST_LONGEST_SUITES
# (sixteen times, and the label "long"), TEST_FILE.

cmake_minimum_required(VERSION 3.25)

# Listing runs no test: what the program holds at exit then is nobody's leak.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()

# Suite lines start in the first column and end with a dot; case lines are indented. Either may
# carry a comment with the type or value parameter, which goes.
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(REGEX REPLACE "[ \t\r]+$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${suite}" key)
    list(APPEND suites "${suite}")
    set(cases_${key})
  elseif(line MATCHES "^ +([^ ]+)$" AND NOT suite STREQUAL "")
    list(APPEND cases_${key} "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(script "")
macro(add_one name filter)
  set(timeout ${TEST_TIMEOUT})
  set(labels ${TEST_LABEL})
  if(bare IN_LIST TEST_LONG_SUITES)
    math(EXPR timeout "${TEST_TIMEOUT} * 3")
  endif()
  if(bare IN_LIST TEST_LONGEST_SUITES)
    math(EXPR timeout "${TEST_TIMEOUT} * 16")
    set(labels "${TEST_LABEL};long")
  endif()
  string(APPEND script
    "add_test([==[${TEST_PREFIX}${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${TEST_PREFIX}${name}]==] PROPERTIES"
    " WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==] TIMEOUT ${timeout} LABELS \"${labels}\")\n")
endmacro()
foreach(suite IN LISTS suites)
  if(suite MATCHES "(^|/)DISABLED_")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${suite}" key)
  string(REGEX REPLACE "^.*/" "" bare "${suite}")
  if(bare IN_LIST TEST_OWN_PROCESS_SUITES)
    foreach(case IN LISTS cases_${key})
      if(NOT case MATCHES "^DISABLED_")
        add_one("${suite}.${case}" "${suite}.${case}")
      endif()
    endforeach()
  else()
    add_one("${suite}" "${suite}.*")
  endif()
endforeach()

# Written only when changed, so that ctest's view of the tests keeps its time stamp.
set(previous "")
if(EXISTS "${TEST_FILE}")
  file(READ "${TEST_FILE}" previous)
endif()
if(NOT previous STREQUAL script)
  file(WRITE "${TEST_FILE}" "${script}")
endif()
