# velq started where no window opens: no display, a platform that starts without a screen, a
# command line it does not take once Qt has taken its own options out. One line on standard error
# that says why, exit status 1 (2 for the command line), and no window system's abort or crash.
#   cmake -DVELQ=path/to/velq -DWORK_DIR=scratch/folder -P nodisplay.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
# An empty runtime folder of its own: no Wayland compositor to be found there.
file(MAKE_DIRECTORY "${WORK_DIR}/runtime")
file(CHMOD "${WORK_DIR}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
# The offscreen platform told to start with no screen, as linuxfb does without a framebuffer.
file(WRITE "${WORK_DIR}/no-screens.json" "{\"screens\": []}\n")

set(advice "; start it in a desktop session, or under a virtual display: xvfb-run velq")

# expect(WHAT STATUS ENVIRONMENT ARGUMENTS STDERR): STDERR is a regular expression for all of
# standard error; standard output stays empty.
function(expect what status environment arguments stderr)
  execute_process(
    # env, which execs the program: a crash shows as the signal, not as env's status.
    COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
            -u QT_MESSAGE_PATTERN -u QT_LOGGING_RULES -u QT_DEBUG_PLUGINS
            XDG_RUNTIME_DIR=${WORK_DIR}/runtime ${environment} ${VELQ} ${arguments}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT result STREQUAL status OR NOT out STREQUAL "" OR NOT err MATCHES "^${stderr}$")
    message(SEND_ERROR "${what}: status ${result}, standard output [${out}], standard error [${err}]")
  else()
    message(STATUS "${what}: ${err}")
  endif()
endfunction()

set(start "velq: cannot open its windows: ")

expect("no display set" 1 "" ""
  "${start}no display is set \\(DISPLAY and WAYLAND_DISPLAY are empty\\)${advice}\n")
expect("a display nobody serves" 1 "DISPLAY=:7391" ""
  "${start}the display :7391 cannot be reached${advice}\n")
expect("linuxfb without a framebuffer" 1 "QT_QPA_PLATFORM=linuxfb:fb=${WORK_DIR}/no-fb" ""
  "${start}the platform \"linuxfb\" started without a screen \\(Qt: [^\n]*/no-fb [^\n]*\\)\n")
expect("a platform that starts without a screen" 1 ""
  "-platform;offscreen:configfile=${WORK_DIR}/no-screens.json"
  "${start}the platform \"offscreen\" started without a screen \\(Qt: [^\n]*\\)\n")

# Qt's options go to Qt, whatever their place; what is left over is velq's, and it has none but
# --help and --version, alone.
set(offscreen "-platform;offscreen")
expect("an unknown option" 2 "" "${offscreen};--foo"
  "velq: unknown option \"--foo\" \\(see velq --help\\)\n")
expect("a misspelt option after Qt's" 2 "QT_QPA_PLATFORM=offscreen" "-style;fusion;--verison"
  "velq: unknown option \"--verison\" \\(see velq --help\\)\n")
expect("--help with an operand" 2 "" "--help;extra;${offscreen}"
  "velq: --help takes no arguments \\(see velq --help\\)\n")
expect("an operand" 2 "" "${offscreen};extra"
  "velq: takes no arguments, got \"extra\" \\(see velq --help\\)\n")
