#!/usr/bin/env python3
"""velq as a native Wayland program, on a private weston compositor: driven through AT-SPI (the
tiles, the Convert picture, the boxes' buttons, the menu items, editable text), by key presses
through weston's keyboard and through the Wayland clipboard (wl-copy, wl-paste). Every category
converts once; refused conversions bring up Error boxes, which are dismissed; paste, copy, clear,
Help and both About boxes are used; Exit ends the program with status 0.

Each box and the help window must belong to the window that opened it (xdg_toplevel.set_parent,
read from velq's own protocol log) and the keyboard must come back to that window after it. And
left to itself, with an X server at hand as XWayland is, velq goes to X: weston draws no title
bars for Wayland programs. A picture of the screen is kept for each step.

    waylandsessiontest.py VELQ ARTIFACTS_DIR

Exits 0 when the session went as expected, 1 with what it was waiting for when not, 77 when a tool
it needs is not installed.
"""

import os
import re
import subprocess
import sys

from atspisession import (AccessibilityBus, application, control,
                          missing_accessibility_tools, press, text_of, use_system_python)
from displaysession import Failure
from velqui import (CATEGORIES, CONVERSIONS, ERROR_BOX, HELP, MAIN_MENU, SPLASH,
                    ended_with_success, session_main, step)
from westonsession import WestonSession, missing_tools
from xsession import title_pattern

VELOCITY = CATEGORIES["Velocity"][0]


class ProtocolLog:
    """The windows velq made and the window each was given as its parent, read from the log that
    libwayland writes under WAYLAND_DEBUG=client."""

    CREATED = re.compile(r"-> xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\)")
    TITLE = re.compile(r'-> xdg_toplevel@(\d+)\.set_title\("(.*)"\)$')
    PARENT = re.compile(r"-> xdg_toplevel@(\d+)\.set_parent\((?:xdg_toplevel@(\d+)|nil)\)")

    def __init__(self, session):
        self.session = session

    def toplevels(self):
        """[title, parent's title or None] of each window, oldest first."""
        made, live = [], {}
        for line in self.session.program_output().splitlines():
            created = self.CREATED.search(line)
            if created:
                live[created.group(1)] = [None, None]
                made.append(live[created.group(1)])
                continue
            titled = self.TITLE.search(line)
            if titled and titled.group(1) in live:
                live[titled.group(1)][0] = titled.group(2)
                continue
            parented = self.PARENT.search(line)
            if parented and parented.group(1) in live:
                parent = live.get(parented.group(2))
                live[parented.group(1)][1] = parent[0] if parent else None
        return made

    def check_parent(self, title, parent):
        found = [entry for entry in self.toplevels() if entry[0] == title]
        if not found:
            raise Failure('no window "%s" in the protocol log' % title)
        if found[-1][1] != parent:
            raise Failure('"%s" belongs to %s, not to "%s"'
                          % (title, '"%s"' % found[-1][1] if found[-1][1] else "no window",
                             parent))


class Run:
    """The session's moves, each step's picture, and the checks made after every box."""

    def __init__(self, session, app, artifacts):
        self.session = session
        self.app = app
        self.log = ProtocolLog(session)
        self.pictures = os.path.join(artifacts, "wayland-session")
        self.count = 0
        os.makedirs(self.pictures, exist_ok=True)
        for name in os.listdir(self.pictures):
            os.remove(os.path.join(self.pictures, name))

    def picture(self, name):
        self.count += 1
        self.session.screenshot(os.path.join(self.pictures, "%02d-%s.png" % (self.count, name)))

    def frame(self, caption, state="showing"):
        """The window of this caption once it is shown ("showing") or has the keyboard
        ("active")."""
        import pyatspi
        wanted = {"showing": pyatspi.STATE_SHOWING, "active": pyatspi.STATE_ACTIVE}[state]

        def found():
            self.session.check_program_running()
            for window in self.app:
                if window is not None and window.name == caption:
                    states = window.getState()
                    if states.contains(pyatspi.STATE_SHOWING) and states.contains(wanted):
                        return window
            return None
        return self.session.wait_for('the window "%s" to be %s' % (caption, state), found)

    def wait_gone(self, caption):
        import pyatspi

        def gone():
            return not any(window is not None and window.name == caption
                           and window.getState().contains(pyatspi.STATE_SHOWING)
                           for window in self.app)
        self.session.wait_for('the window "%s" to go away' % caption, gone)

    def press_into_box(self, accessible):
        """The Press action of a menu item whose command opens a box. Qt answers the call only
        when the command is done, that is once the box has been closed, so the call is not
        waited for."""
        from gi.repository import GLib
        try:
            press(accessible)
        except GLib.Error as error:
            if "reply" not in str(error):
                raise

    def menu_keys(self, window, keys):
        """Access keys, each once the menu the key before it opened is shown: a Wayland menu
        takes a round trip to the compositor before it shows, and keys sent sooner are lost."""
        import pyatspi
        for key, opens in keys:
            self.session.key(key)
            if opens:
                item = control(self.session, window, opens)
                self.session.wait_for('the menu "%s" to show' % opens, lambda: any(
                    child is not None and child.getState().contains(pyatspi.STATE_SHOWING)
                    for child in item))

    def box(self, title, opener, name):
        """A box of this title, shown and belonging to the window that opened it."""
        box = self.frame(title)
        self.log.check_parent(title, opener)
        self.picture(name)
        return box

    def dismiss(self, box, title, opener):
        press(control(self.session, box, "OK"))
        self.wait_gone(title)
        self.frame(opener, "active")

    def wait_text(self, accessible, expected, what):
        self.session.wait_value("%s to read %r" % (what, expected), lambda: text_of(accessible),
                                expected, "reads")


def platform_left_to_velq(session, program):
    """With an X server at hand, as XWayland is in a Wayland session, and no platform named,
    velq's windows go to X: weston offers no server-side decorations."""
    step("velq left to itself, with an X server beside weston: its windows go to X")
    env = {key: value for key, value in session.env.items() if key != "QT_QPA_PLATFORM"}
    env["DISPLAY"] = session.x_display
    session.start_program([program], env=env)

    def start_up_window_on_x():
        session.check_program_running()
        return session.run(["xdotool", "search", "--name", title_pattern(SPLASH)],
                           env=dict(env), check=False).stdout.strip()
    try:
        session.wait_for("velq's start-up window on the X server", start_up_window_on_x)
    finally:
        session.program.kill()
        session.program.wait()


def categories(run, main_menu):
    session = run.session
    # Distance is filled in through AT-SPI's editable text alone; the others are typed.
    for category, number, source, target, expected in CONVERSIONS:
        caption = CATEGORIES[category][0]
        step("%s: open its tile, convert %s %s to %s" % (category, number, source, target))
        press(control(session, main_menu, "%s conversions" % category))
        window = run.frame(caption, "active")
        run.wait_gone(MAIN_MENU)
        if category == "Distance":
            # A voice-control tool's way: the texts set through AT-SPI, no key pressed.
            control(session, window, "Input").queryEditableText().setTextContents(number)
            for name, unit in (("Convert from", source), ("Convert to", target)):
                combo = control(session, window, name)
                edit = next(child for child in combo if child is not None
                            and child.getRoleName() == "text")
                edit.queryEditableText().setTextContents(unit)
        else:
            session.type(number)
            session.key("Tab")
            session.type(source)
            session.key("Tab")
            session.type(target)
        press(control(session, window, "Convert"))
        run.wait_text(control(session, window, "Output"), expected, "the output box")
        run.picture(category.lower())
        if category == "Velocity":
            boxes_and_clipboard(run, window)
        press(control(session, window, "Main Menu"))
        main_menu = run.frame(MAIN_MENU, "active")
        run.wait_gone(caption)
    return main_menu


def boxes_and_clipboard(run, window):
    session = run.session
    output = control(session, window, "Output")
    input_box = control(session, window, "Input")

    step('type "/" into the input box: refused with an Error box, dismissed by Escape')
    session.key("shift+Tab", "shift+Tab")
    session.type("/")
    run.box(ERROR_BOX, VELOCITY, "slash-refused")
    session.key("Escape")
    run.wait_gone(ERROR_BOX)
    run.frame(VELOCITY, "active")
    run.wait_text(input_box, "55", "the input box")

    step("paste a negative number, convert it, copy the result")
    paste(run, window, "-5")
    press(control(session, window, "Convert"))
    run.wait_text(output, "-8.04672", "the output box")
    # Copy by its access keys: a compositor takes the clipboard only with the mark of a key
    # press or click newer than the last owner's, which an AT-SPI action does not bring.
    run.menu_keys(window, [("alt+a", "Actions"), ("o", "Clipboard"), ("y", None)])
    session.wait_clipboard("-8.04672")
    run.frame(VELOCITY, "active")
    run.picture("pasted-and-copied")

    step("paste a number too large for a double: the conversion is refused, dismissed by OK")
    paste(run, window, "1e400")
    press(control(session, window, "Convert"))
    box = run.box(ERROR_BOX, VELOCITY, "too-large-refused")
    run.dismiss(box, ERROR_BOX, VELOCITY)
    run.wait_text(output, "-8.04672", "the output box")

    step("Clear Boxes empties both boxes")
    press(control(session, window, "Clear Boxes"))
    run.wait_text(output, "", "the output box")
    run.wait_text(input_box, "", "the input box")

    step("Help opens over Velocity, Close brings the keyboard back")
    run.press_into_box(control(session, window, "Help"))
    help_window = run.box(HELP, VELOCITY, "help")
    run.frame(HELP, "active")
    press(control(session, help_window, "Close"))
    run.wait_gone(HELP)
    run.frame(VELOCITY, "active")

    step("a box opened while another program has the keyboard still belongs to Velocity")
    other = subprocess.Popen(["weston-flower"], env=session.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    try:
        session.wait_for("weston-flower to take the keyboard",
                         lambda: not window_is_active(run, VELOCITY))
        run.press_into_box(control(session, window, "Clear Boxes"))
        box = run.box(ERROR_BOX, VELOCITY, "box-without-the-keyboard")
        press(control(session, box, "OK"))
        run.wait_gone(ERROR_BOX)
    finally:
        other.kill()
        other.wait()
    run.frame(VELOCITY, "active")


def paste(run, window, text):
    """Another program puts text on the clipboard; Paste through its menu item."""
    run.session.set_clipboard(text)
    run.session.wait_clipboard(text)
    # wl-copy and wl-paste take the keyboard for a moment to reach the clipboard, and velq
    # learns what the clipboard holds when the keyboard comes back.
    run.frame(VELOCITY, "active")
    press(control(run.session, window, "Paste to Input Box"))
    run.wait_text(control(run.session, window, "Input"), text, "the input box")


def window_is_active(run, caption):
    import pyatspi
    return any(window is not None and window.name == caption
               and window.getState().contains(pyatspi.STATE_ACTIVE) for window in run.app)


def about_boxes(run, main_menu):
    for item, title in (("Program", "About VELQ"), ("Author", "About Author")):
        step('About > %s: "%s" over the main menu, dismissed by OK' % (item, title))
        run.press_into_box(control(run.session, main_menu, item))
        box = run.box(title, MAIN_MENU, "about-" + item.lower())
        run.dismiss(box, title, MAIN_MENU)


def session_on_wayland(session, program, run_factory):
    step("start velq on Wayland, named by QT_QPA_PLATFORM though an X server is at hand")
    env = dict(session.env, DISPLAY=session.x_display, WAYLAND_DEBUG="client")
    session.start_program([program], env=env)
    app = application(session)
    run = run_factory(app)
    run.frame(SPLASH)
    run.picture("splash")
    continue_button = control(session, run.frame(SPLASH), "Continue")

    def pressed_through():
        if window_is_active(run, MAIN_MENU):
            return True
        from gi.repository import GLib
        try:
            press(continue_button)
        except (Failure, GLib.Error):
            pass  # disabled for the first seconds, gone once it has been pressed
        return False
    session.wait_for("Continue to open the main menu", pressed_through)
    if session.run(["xdotool", "search", "--name", "VELQ"],
                   env=dict(env), check=False).stdout.strip():
        raise Failure("velq opened an X window although QT_QPA_PLATFORM names Wayland")
    main_menu = run.frame(MAIN_MENU, "active")
    run.picture("main-menu")

    main_menu = categories(run, main_menu)
    about_boxes(run, main_menu)

    step("Exit from the main menu: status 0")
    press(control(session, main_menu, "Exit"))
    ended_with_success(session)


def wayland_session(program, artifacts):
    with WestonSession(artifacts) as session:
        platform_left_to_velq(session, program)
        with AccessibilityBus(session):
            session_on_wayland(session, program, lambda app: Run(session, app, artifacts))


def main():
    use_system_python()
    return session_main(__doc__, sys.argv[1:], 2,
                        missing_tools() + missing_accessibility_tools(), wayland_session)


if __name__ == "__main__":
    sys.exit(main())
