# velq started where no display can be reached: one line on standard error that says so and how to
# start it under a virtual display, exit status 1, and no window system's abort.
#   cmake -DVELQ=path/to/velq -P nodisplay.cmake
set(cases
  "no display set|--unset=DISPLAY|no display is set \\(DISPLAY and WAYLAND_DISPLAY are empty\\)"
  "a display nobody serves|DISPLAY=:7391|the display :7391 cannot be reached")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 what)
  list(GET fields 1 display)
  list(GET fields 2 expected)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM ${display}
            ${VELQ}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  set(line "^velq: cannot open its windows: ${expected}; start it in a desktop session, or under a virtual display: xvfb-run velq\n$")
  if(NOT status EQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "${line}")
    message(FATAL_ERROR "${what}: status ${status}, standard output [${out}], standard error [${err}]")
  endif()
  message(STATUS "${what}: ${err}")
endforeach()
