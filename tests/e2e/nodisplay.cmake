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

# The X display is blamed, with what Qt's X layer said, only when X is what failed; any other
# platform is named as it was asked for, with everything Qt said and the platforms it has.
set(x "\\(Qt: qt\\.qpa\\.xcb: could not connect to display")
expect("no display set" 1 "" ""
  "${start}no display is set \\(DISPLAY and WAYLAND_DISPLAY are empty\\) ${x}\\)${advice}\n")
expect("a display nobody serves" 1 "DISPLAY=:7391" ""
  "${start}the display :7391 cannot be reached ${x} :7391\\)${advice}\n")
expect("a display nobody serves, asked for by -display" 1 "" "-display;:7392"
  "${start}the display :7392 cannot be reached ${x} :7392\\)${advice}\n")
expect("a Wayland display set, Qt's X platform asked for" 1 "WAYLAND_DISPLAY=wayland-7391" ""
  "${start}no X display is set \\(DISPLAY is empty\\) ${x}\\)${advice}\n")
# The platforms Qt has, as it lists them: names and commas, none of them empty, xcb among them.
set(plugins "; Available platform plugins are: ([a-z0-9-]+, )*xcb(, [a-z0-9-]+)*\\.")
expect("a platform that is not installed, with a display set" 1
  "DISPLAY=:7391;QT_QPA_PLATFORM=nonexistent" ""
  "${start}the platform \"nonexistent\" cannot start \\(Qt: qt\\.qpa\\.plugin: Could not find the Qt platform plugin \"nonexistent\" in \"\"${plugins}\\)\n")
expect("a platform that is not installed, asked for by --platform" 1 "DISPLAY=:7391"
  "--platform;nonexistent"
  "${start}the platform \"nonexistent\" cannot start \\(Qt: qt\\.qpa\\.plugin: Could not find the Qt platform plugin \"nonexistent\" in \"\"${plugins}\\)\n")
expect("Wayland without a compositor, with a display set" 1
  "DISPLAY=:7391;QT_QPA_PLATFORM=wayland" ""
  "${start}the platform \"wayland\" cannot start \\(Qt: Failed to create wl_display \\(No such file or directory\\); qt\\.qpa\\.plugin: Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found\\.${plugins}\\)\n")

# Without a screen there are no last words: only what Qt said as it started.
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" work_dir_pattern "${WORK_DIR}")
set(no_screens "no screens available, assuming 24-bit color")
expect("linuxfb without a framebuffer" 1 "QT_QPA_PLATFORM=linuxfb:fb=${WORK_DIR}/no-fb" ""
  "${start}the platform \"linuxfb\" started without a screen \\(Qt: Failed to open framebuffer ${work_dir_pattern}/no-fb \\(No such file or directory\\); linuxfb: Failed to initialize screen; ${no_screens}\\)\n")
expect("a platform that starts without a screen" 1 ""
  "-platform;offscreen:configfile=${WORK_DIR}/no-screens.json"
  "${start}the platform \"offscreen\" started without a screen \\(Qt: ${no_screens}\\)\n")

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
# "--" alone is no option either: an operand, as after the end of options.
expect("a lone --" 2 "" "${offscreen};--"
  "velq: takes no arguments, got \"--\" \\(see velq --help\\)\n")
# What the user typed shows its control characters escaped: the terminal shows them, not obeys.
string(ASCII 27 escape)
string(ASCII 7 bell)
expect("an unknown option holding an escape sequence" 2 "" "${offscreen};--${escape}[2J"
  "velq: unknown option \"--\\\\u001b\\[2J\" \\(see velq --help\\)\n")
expect("an operand holding a bell and a line break" 2 "" "${offscreen};a${bell}\nb"
  "velq: takes no arguments, got \"a\\\\u0007\\\\nb\" \\(see velq --help\\)\n")

# What Qt said while it started, when it then started a platform after all (the second in the
# list), is said again with its category, in the form QT_MESSAGE_PATTERN asks for.
set(x_then_offscreen "QT_QPA_PLATFORM=xcb\\;offscreen")
set(usage "velq: unknown option \"--foo\" \\(see velq --help\\)\n")
expect("Qt's words from its start, said again" 2 "${x_then_offscreen}" "--foo"
  "qt\\.qpa\\.xcb: could not connect to display *\nqt\\.qpa\\.plugin: Could not load the Qt platform plugin \"xcb\"[^\n]*\n${usage}")
expect("Qt's words from its start, in the form QT_MESSAGE_PATTERN asks for" 2
  "${x_then_offscreen};QT_MESSAGE_PATTERN=%{type} <%{category}> %{message}" "--foo"
  "warning <qt\\.qpa\\.xcb> could not connect to display *\n[a-z]+ <qt\\.qpa\\.plugin> Could not load[^\n]*\n${usage}")

# --help (or -h) and --version alone are answered on standard output, with no display at all.
function(expect_answer what arguments stdout)
  execute_process(
    COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${VELQ} ${arguments}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT result STREQUAL "0" OR NOT err STREQUAL "" OR NOT out MATCHES "^${stdout}$")
    message(SEND_ERROR "${what}: status ${result}, standard output [${out}], standard error [${err}]")
  else()
    message(STATUS "${what}: answered")
  endif()
endfunction()
set(help "Usage: velq \\[--help \\| --version\\]\n\n.*2 on a usage error\\.\n")
expect_answer("--help" "--help" "${help}")
expect_answer("-h" "-h" "${help}")
expect_answer("--version" "--version" "velq [0-9]+\\.[0-9]+[^\n ]*\n")
