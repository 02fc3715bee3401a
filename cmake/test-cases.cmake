# How the tests beyond GoogleTest's are added.
#
# dunax_script_cases(RESULT INTERPRETER SCRIPT [FILE...])
#   Sets RESULT to the case names that `INTERPRETER SCRIPT --list` prints,
#   one a line; CMake configures again when SCRIPT or a FILE it reads changes.
#
# dunax_missing_tool_test(NAME LABEL TEXT)
#   A test that says TEXT and fails, so that a check left out for want of a
#   tool shows in the test run rather than passing in silence.
#
# dunax_wine_tests(TEST...)
#   In the Windows build, the tests run inside the wine session of the
#   build's prefix (the fixture wine_session of tests/windows); elsewhere
#   nothing. DUNAX_WINE_SESSION holds the same as test properties, for
#   tests that are listed when CTest runs.
function(dunax_script_cases result interpreter script)
  execute_process(COMMAND ${interpreter} ${script} --list
                  OUTPUT_VARIABLE names OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" names "${names}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script} ${ARGN})
  set(${result} ${names} PARENT_SCOPE)
endfunction()

function(dunax_missing_tool_test name label text)
  # The echo succeeds; the test is marked to fail so that the gap shows.
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "${text}")
  set_tests_properties(${name} PROPERTIES LABELS ${label} WILL_FAIL TRUE TIMEOUT 10)
endfunction()

if(WIN32)
  set(DUNAX_WINE_SESSION FIXTURES_REQUIRED wine_session)
else()
  set(DUNAX_WINE_SESSION)
endif()

function(dunax_wine_tests)
  if(DUNAX_WINE_SESSION)
    set_tests_properties(${ARGN} PROPERTIES ${DUNAX_WINE_SESSION})
  endif()
endfunction()
