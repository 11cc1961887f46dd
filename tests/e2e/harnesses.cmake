# Each session script with a velq that ends as soon as it starts: a session that reports no
# failure then would report none when velq never showed a window either. Each must fail its first
# wait with exit status 1 and say that velq ended (77, a tool not installed, skips that session).
#   cmake -DPYTHON=python3 -DSESSIONS=path/to/tests/e2e -DVELQ=/bin/true -DARTIFACTS=scratch/folder
#         -P harnesses.cmake
function(expect_failure script)
  execute_process(
    COMMAND ${PYTHON} ${SESSIONS}/${script} ${VELQ} ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(result STREQUAL "77")
    message(STATUS "${script} ${ARGN}: skipped, ${out}")
  elseif(NOT result STREQUAL "1" OR NOT out MATCHES "(^|\n)FAILED: velq ended unexpectedly with status 0\n")
    message(SEND_ERROR "${script} ${ARGN}: status ${result} with a velq that never stayed, "
                       "output [${out}], standard error [${err}]")
  else()
    message(STATUS "${script} ${ARGN}: fails as it should")
  endif()
endfunction()

# The screen grab tool given is never reached.
expect_failure(usersessiontest.py ${VELQ} ${ARTIFACTS})
expect_failure(accessibilitytest.py ${VELQ} ${ARTIFACTS})
expect_failure(keyboardtest.py ${VELQ} ${ARTIFACTS})
expect_failure(keyboardtest.py ${VELQ} ${ARTIFACTS} --no-window-manager)
expect_failure(inputmethodtest.py ${VELQ} ${ARTIFACTS})
expect_failure(waylandsessiontest.py ${ARTIFACTS})
expect_failure(screenreadertest.py ${VELQ} ${ARTIFACTS})
