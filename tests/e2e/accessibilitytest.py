#!/usr/bin/env python3
"""velq's windows as a screen reader sees them: each control's role, name and actions read
through AT-SPI on a private X server and D-Bus session, then a whole conversion without the
mouse: a tile opened and the Convert picture pressed through their AT-SPI Press actions.

    accessibilitytest.py VELQ SCREENGRAB ARTIFACTS_DIR

Exits 0 when the tree is as expected, 1 with what differed, 77 when a tool it needs is missing.
"""

import sys

from atspisession import (EDITS, AccessibilityBus, action_names, application, control, edit_text,
                          frame, missing_accessibility_tools, press, text_of, use_system_python)
from velqui import (CATEGORIES, MAIN_MENU, SPLASH, copy_output, exit_from_main_menu, skip_splash,
                    step)
from xsession import Failure, XSession, missing_tools

HELP = " VELQ   Help"
VELOCITY = CATEGORIES["Velocity"][0]

TILES = [("Distance", "distance"), ("Mass", "mass"), ("Volume", "volume"), ("Area", "area"),
         ("Temperature", "temperature"), ("Velocity", "velocity")]

# Window, control name, role, actions, description (None: not checked). The tiles and the Convert
# picture take no keyboard focus, so they offer Press alone. Continue offers nothing while it is
# still disabled, in the first seconds.
CONTROLS = [
    (SPLASH, "Continue -->", "push button", None, None),
] + [
    (MAIN_MENU, "%s conversions" % name, "push button", ["Press"],
     "Opens the %s conversions window" % lower) for name, lower in TILES
] + [
    (VELOCITY, "Input", "text", ["SetFocus"], "The number to convert"),
    (VELOCITY, "Convert from", "combo box", ["ShowMenu", "Press"], "The unit of the input"),
    (VELOCITY, "Convert to", "combo box", ["ShowMenu", "Press"], "The unit of the output"),
    (VELOCITY, "Convert", "push button", ["Press"],
     "Converts the input from the upper unit to the lower unit"),
    (VELOCITY, "Output", "text", [], "The converted number"),
    (HELP, "Help text", "text", ["SetFocus"], "The read-me file of the program"),
    (HELP, "Close", "push button", ["Press", "SetFocus"], None),
]

def check_window(session, app, caption):
    window = frame(session, app, caption)
    if window.getRoleName() != "frame":
        raise Failure('the window "%s" has the role %s, not frame'
                      % (caption, window.getRoleName()))
    failures = []
    for title, name, role, actions, description in CONTROLS:
        if title != caption:
            continue
        found = control(session, window, name)
        seen = (found.getRoleName(), action_names(found) if actions is not None else None)
        if seen != (role, actions):
            failures.append('"%s": %s %s, expected %s %s' % (name, seen[0], seen[1], role, actions))
        if description is not None and found.description != description:
            failures.append('"%s": description %r' % (name, found.description))
    if failures:
        raise Failure('on "%s": %s' % (caption, "; ".join(failures)))
    step('"%s": a frame; its controls as the table says' % caption)
    return window


def refuses_edits(accessible, name):
    before = text_of(accessible)
    for edit, _ in EDITS:
        edit_text(accessible, edit)
        if text_of(accessible) != before:
            raise Failure('%s took "%s" and now reads %r' % (edit, name, text_of(accessible)))
    step('"%s" refused %s' % (name, ", ".join(edit for edit, _ in EDITS)))


def velocity_without_the_mouse(session, app, main_menu):
    import pyatspi

    press(control(session, main_menu, "Velocity conversions"))
    session.wait_active(VELOCITY)
    window = check_window(session, app, VELOCITY)

    output = control(session, window, "Output")
    states = output.getState()
    # Qt's bridge adds "editable" to every line edit; "read-only" and not "sensitive" is what
    # tells a screen reader that the text can be read but not changed.
    if not states.contains(pyatspi.STATE_READ_ONLY) or states.contains(pyatspi.STATE_SENSITIVE):
        raise Failure("the output box is not reported read-only: %s" % states.getStates())
    if text_of(output) != "(Output Comes Here)":
        raise Failure("the output box reads %r" % text_of(output))
    for name in ("Convert from", "Convert to"):
        if control(session, window, name).getState().contains(pyatspi.STATE_FOCUSABLE) is False:
            raise Failure('"%s" cannot take the focus' % name)
    convert = control(session, window, "Convert")
    if convert.getState().contains(pyatspi.STATE_FOCUSABLE):
        raise Failure("the Convert picture says it takes the keyboard focus")

    step("type 55 and both units, then press Convert through its AT-SPI action")
    session.type("55")
    session.key("Tab")
    session.type("Mile(s)/Hour")
    session.key("Tab")
    session.type("Kilometer(s)/Hour")
    press(convert)
    session.wait_for("the output box to read 88.51392", lambda: text_of(output) == "88.51392")

    step("the read-only output box through AT-SPI's editable text: every edit refused, and Copy "
         "copies the result")
    if "EditableText" in " ".join(output.get_interfaces()):
        raise Failure("the output box offers editable text: %s" % output.get_interfaces())
    session.set_clipboard("nothing copied yet")
    session.wait_clipboard("nothing copied yet")
    refuses_edits(output, "Output")
    copy_output(session, "Velocity")
    session.wait_clipboard("88.51392")
    session.key("alt+m")
    session.wait_active(MAIN_MENU)


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    use_system_python()
    program, grab_tool, artifacts = sys.argv[1:]
    missing = missing_tools() + missing_accessibility_tools()
    if missing:
        print("skipped: not installed: %s (scripts/setup-deps test)" % " ".join(missing))
        return 77

    try:
        with XSession(artifacts) as session, AccessibilityBus(session):
            session.grab_tool = grab_tool
            session.start_program(program)
            app = application(session)
            check_window(session, app, SPLASH)
            skip_splash(session)
            main_menu = check_window(session, app, MAIN_MENU)
            velocity_without_the_mouse(session, app, main_menu)

            session.key("alt+h")
            session.wait_active(HELP)
            help_window = check_window(session, app, HELP)
            refuses_edits(control(session, help_window, "Help text"), "Help text")
            press(control(session, help_window, "Close"))
            session.wait_active(MAIN_MENU)

            exit_from_main_menu(session)
    except Failure:
        return 1
    step("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
