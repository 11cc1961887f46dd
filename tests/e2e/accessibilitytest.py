#!/usr/bin/env python3
"""velq's windows as a screen reader sees them: each control's role, name and actions read
through AT-SPI on a private X server and D-Bus session, then a whole conversion without the
mouse: a tile opened and the Convert picture pressed through their AT-SPI Press actions. The
read-only boxes refuse every edit, and while the Error box or the help window is open the window
beneath takes no action and no edit. Help pressed while another program has the keyboard still
belongs to the window it was pressed on.

    accessibilitytest.py VELQ SCREENGRAB ARTIFACTS_DIR

Exits 0 when the tree is as expected, 1 with what differed, 77 when a tool it needs is missing.
"""

import subprocess
import sys

from atspisession import (EDITS, AccessibilityBus, action_names, application, control, edit_text,
                          frame, missing_accessibility_tools, press, text_of, use_system_python)
from velqui import (CATEGORIES, ERROR_BOX, HELP, MAIN_MENU, SPLASH, copy_output,
                    exit_from_main_menu, session_main, skip_splash, step)
from xsession import Failure, XSession, missing_tools

VELOCITY = CATEGORIES["Velocity"][0]

TILES = [("Distance", "distance"), ("Mass", "mass"), ("Volume", "volume"), ("Area", "area"),
         ("Temperature", "temperature"), ("Velocity", "velocity")]

# Window, control name, role, actions, description (None: not checked). The tiles and the Convert
# picture take no keyboard focus, so they offer Press alone. Continue offers nothing while it is
# still disabled, in the first seconds.
CONTROLS = [
    (SPLASH, "Continue", "push button", None, None),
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


def do_every_action(accessible):
    actions = accessible.queryAction()
    for i in range(actions.nActions):
        actions.doAction(i)


def reaches_nothing_beneath(session, window, box):
    """While the box is open, every action and edit a tool makes on the window beneath leaves
    it as it was: no unit list drops down, no list entry or edit changes a unit or the input,
    and Main Menu does not leave the window."""
    import pyatspi
    from gi.repository import GLib

    boxes = [control(session, window, name) for name in ("Input", "Convert from", "Convert to")]

    def texts():
        return [text_of(boxes[0])] + [text_of(combo[1]) for combo in boxes[1:]]
    before = texts()
    for combo in boxes[1:]:
        actions = combo.queryAction()
        for i in range(actions.nActions):  # ShowMenu, Press
            actions.doAction(i)
            if combo.getState().contains(pyatspi.STATE_EXPANDED):
                raise Failure('%s on "%s" dropped its list down over the %s'
                              % (actions.getName(i), combo.name, box))
            for entry in combo[0]:
                if entry is not None:
                    do_every_action(entry)
        edit_text(combo[1], "SetTextContents")
    edit_text(boxes[0], "SetTextContents")
    press(control(session, window, "Main Menu"))
    try:
        after = texts()
    except (GLib.Error, NotImplementedError):
        raise Failure("the window beneath the %s is gone: Main Menu reached it" % box) from None
    if after != before:
        raise Failure("beneath the %s, the boxes changed from %s to %s" % (box, before, after))
    step("beneath the %s: the unit lists' ShowMenu and Press, their entries, edits of the boxes "
         "and Main Menu did nothing" % box)


def help_while_another_program_has_the_keyboard(session, app, window):
    """A screen reader's Press on Help while another program has the keyboard, so that no
    window of velq's is active: the help window still belongs to Velocity (WM_TRANSIENT_FOR), not
    to Qt's hidden group leader window."""
    from gi.repository import GLib

    step("Help pressed through AT-SPI while another program has the keyboard: it belongs to "
         "Velocity")
    other = subprocess.Popen(["xmessage", "another program"], env=session.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        session.wait_for("xmessage to take the keyboard", lambda: session.active_window()
                         not in session.visible_windows(VELOCITY) + [None])
        try:
            press(control(session, window, "Help"))
        except GLib.Error as error:
            # Qt answers the Press only once the command is done, when the window has closed.
            if "reply" not in str(error):
                raise
        help_window = session.wait_for("the help window to show",
                                       lambda: (session.visible_windows(HELP) or [None])[0])
        owner = session.transient_for(help_window)
        if owner not in session.visible_windows(VELOCITY):
            raise Failure("the help window belongs to window %s, not to Velocity" % owner)
        press(control(session, frame(session, app, HELP), "Close"))
        session.wait_gone(HELP)
    finally:
        other.kill()
        other.wait()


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

    step('"/" in the input box opens the Error box; the window beneath takes no assistive action')
    session.key("shift+Tab", "shift+Tab", "slash")
    session.wait_active(ERROR_BOX)
    reaches_nothing_beneath(session, window, "Error box")
    session.key("Return")
    session.wait_active(VELOCITY)
    step("the help window open over it: the same")
    session.key("alt+h")
    session.wait_active(HELP)
    reaches_nothing_beneath(session, window, "help window")
    press(control(session, frame(session, app, HELP), "Close"))
    session.wait_active(VELOCITY)

    help_while_another_program_has_the_keyboard(session, app, window)

    step("with no box open, ShowMenu drops the list down and Press takes it up again")
    from_units = control(session, window, "Convert from")
    actions = action_names(from_units)
    from_units.queryAction().doAction(actions.index("ShowMenu"))
    session.wait_for("the list to drop down",
                     lambda: from_units.getState().contains(pyatspi.STATE_EXPANDED))
    from_units.queryAction().doAction(actions.index("Press"))
    session.wait_for("the list to go up",
                     lambda: not from_units.getState().contains(pyatspi.STATE_EXPANDED))

    session.key("alt+m")
    session.wait_active(MAIN_MENU)


def screen_reader_session(program, grab_tool, artifacts):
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


def main():
    use_system_python()
    return session_main(__doc__, sys.argv[1:], 3,
                        missing_tools() + missing_accessibility_tools(), screen_reader_session)


if __name__ == "__main__":
    sys.exit(main())
