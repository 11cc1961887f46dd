#!/usr/bin/env python3
"""velq from the keyboard, by real X key presses under a private Xvfb server, with a window
manager or without one (kiosk sessions, some remote desktops): Return and keypad Enter press the
focused push button, a message box or the help window belongs to the window that opened it
(WM_TRANSIENT_FOR) and the keyboard comes back to that window when it closes, Escape after an
access key leaves the menu bar, only the focused box shows its selection, the keypad's decimal
key types the point under the German layout, and what its dead keys and the compose key finish
meets the input box's rules. The pointer is kept off every window, so no key reaches velq by the
pointer's place.

    keyboardtest.py VELQ SCREENGRAB ARTIFACTS_DIR [--no-window-manager]

Exits 0 when the session went as expected, 1 with what it was waiting for when not, 77 when a tool
it needs is not installed.
"""

import collections
import os
import shutil
import sys
import time

from velqui import (CATEGORIES, CONVERT_PICTURE, ERROR_BOX, HELP, MAIN_MENU, SPLASH,
                    back_to_main_menu, click_on_client, copy_output, dismiss, exit_from_main_menu,
                    open_category, session_main, step)
from xsession import CATEGORY_CLIENT_HEIGHT, Failure, XSession, missing_tools

MASS = CATEGORIES["Mass"][0]
INPUT_BOX = (8, 24, 153, 21)  # on a category window's client area, in pixels
SPLASH_RUNS_OUT = 12.0  # seconds after the start-up window shows, a little before it hands over


def pointer_away(session):
    session.run(["xdotool", "mousemove", "0", "0"])


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    # "P6\n<width> <height>\n255\n" then the pixels.
    fields = data.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4][:width * height * 3]
    return [tuple(pixels[i:i + 3]) for i in range(0, len(pixels), 3)]


def input_box_colours(session, window):
    g = session.geometry(window)
    bar = g["HEIGHT"] - CATEGORY_CLIENT_HEIGHT
    x, y, width, height = INPUT_BOX
    path = os.path.join(session.scratch, "input.ppm")
    session.grab(path, (g["X"] + x + 2, g["Y"] + bar + y + 2, width - 4, height - 4))
    return collections.Counter(read_ppm(path))


def splash_and_main_menu(session):
    step("start-up window: Tab to Continue once it is enabled, press it with Return")
    session.wait_active(SPLASH)
    shown = time.monotonic()

    def pressed_through():
        if session.visible_windows(MAIN_MENU):
            return True
        session.key("Tab", "Return")
        return False
    session.wait_for("Return on Continue to open the main menu", pressed_through)
    # Continue is enabled after about 4 s; the start-up window hands over by itself after about
    # 13.5 s, which is no proof that Return pressed anything.
    if time.monotonic() - shown > SPLASH_RUNS_OUT:
        raise Failure("the main menu came only when the start-up window ran out, not on Return")
    session.wait_active(MAIN_MENU)

    step("About boxes by Ctrl+P and Ctrl+U: each closes back to the main menu, which keeps "
         "the keys")
    session.key("ctrl+p")
    dismiss(session, "About VELQ", MAIN_MENU, "Return")
    session.key("ctrl+u")
    dismiss(session, "About Author", MAIN_MENU, "KP_Enter")

    step("help from the main menu: Tab to Close, keypad Enter; Ctrl+P works again after it")
    session.key("alt+h")
    dismiss(session, HELP, MAIN_MENU, "Tab", "KP_Enter")
    session.key("ctrl+p")
    dismiss(session, "About VELQ", MAIN_MENU, "Escape")


def mass(session):
    step("open Mass from its tile; the input box shows its selected text")
    window = open_category(session, session.wait_active(MAIN_MENU), "Mass")
    pointer_away(session)
    # The colour that covers most of the selected text's box is the selection's.
    highlight = session.wait_for(
        "the input box to show its selection",
        lambda: next((colour for colour, count in input_box_colours(session, window).most_common(3)
                      if colour != (255, 255, 255) and count > 300), None))

    step("Tab: the selection is no longer shown in the input box; Shift+Tab: it is back")
    session.key("Tab")
    session.wait_for("the input box to show no selection once left",
                     lambda: input_box_colours(session, window)[highlight] == 0)
    session.key("shift+Tab")
    session.wait_for("the input box to show its kept selection again",
                     lambda: input_box_colours(session, window)[highlight] > 300)

    step('"/" gives a message box; Return closes it, and the next digit reaches the input box')
    session.type("/")
    dismiss(session, ERROR_BOX, MASS, "Return")
    session.type("2")

    step("Alt+A opens Actions, Escape leaves the menu bar: the next digit reaches the input box")
    session.key("alt+a")
    session.wait_for("the Actions menu to open", lambda: len(session.run(
        ["xdotool", "search", "--onlyvisible", "--class", "velq"]).stdout.split()) > 1)
    session.key("Escape")
    # Without a window manager a key typed while the menu is still closing can be lost before it
    # reaches any of velq's widgets (keyboardaccesstest covers what velq itself can do about
    # such keys); what is checked here is where the next key goes.
    session.wait_for("the Actions menu to close", lambda: len(session.run(
        ["xdotool", "search", "--onlyvisible", "--class", "velq"]).stdout.split()) == 1)
    session.type("5")

    step("help from the category window: Tab to Close, Return; the next digit reaches the box")
    session.key("alt+h")
    dismiss(session, HELP, MASS, "Tab", "Return")
    session.type("0")

    step("250 kilograms in grams, converted and copied: every digit arrived")
    session.key("Tab")
    session.type("Kilogram(s)")
    session.key("Tab")
    session.type("Gram(s)")
    click_on_client(session, window, CONVERT_PICTURE)
    pointer_away(session)
    session.set_clipboard("nothing copied yet")
    session.wait_clipboard("nothing copied yet")
    copy_output(session, "Mass")
    session.wait_clipboard("250000")

    keypad_decimal_key(session, window)
    composed_characters(session, window)

    back_to_main_menu(session, "Mass")


def keypad_decimal_key(session, window):
    step("German layout: the keypad's decimal key types the point whether it sends KP_Separator "
         "or KP_Decimal; the main comma is refused")
    session.run(["setxkbmap", "de"])
    try:
        session.key("alt+a", "c")  # Clear Boxes; the input box has the keyboard
        # A comma that got in, or a keypad key refused, would each give another number.
        session.key("1", "KP_Separator", "2", "comma", "5", "KP_Decimal", "5")
        click_on_client(session, window, CONVERT_PICTURE)
        pointer_away(session)
        copy_output(session, "Mass")
        session.wait_clipboard("1250")  # "1.25.5" kilograms, read up to the second point
    finally:
        session.run(["setxkbmap", "us"])


def composed_characters(session, window):
    step("German layout with a compose key: the characters dead keys and the compose key finish "
         "are refused as typed ones are; only the digits get in")
    session.run(["setxkbmap", "de", "-option", "compose:ralt"])
    try:
        session.key("alt+a", "c")
        # ^ 2 gives ², ´ a gives á, ^ and a space give ^, Compose 1 2 gives ½. One that got in
        # would stop the reading of the number before the 5.
        session.key("7", "dead_circumflex", "2", "dead_acute", "a", "dead_circumflex", "space",
                    "Multi_key", "1", "2", "5")
        click_on_client(session, window, CONVERT_PICTURE)
        pointer_away(session)
        copy_output(session, "Mass")
        session.wait_clipboard("75000")
    finally:
        session.run(["setxkbmap", "us", "-option", ""])


def keyboard_session(program, grab_tool, artifacts, window_manager):
    step("with a window manager" if window_manager else "without a window manager")
    with XSession(artifacts, window_manager=window_manager) as session:
        # The compose key's sequences are those of the language; a UTF-8 one has them all.
        session.env.setdefault("LANG", "C.UTF-8")
        session.grab_tool = grab_tool
        session.start_program(program)
        pointer_away(session)
        splash_and_main_menu(session)
        mass(session)
        exit_from_main_menu(session)


def main():
    arguments = sys.argv[1:]
    window_manager = "--no-window-manager" not in arguments
    arguments = [a for a in arguments if a != "--no-window-manager"]
    missing = missing_tools() + [tool for tool in ("setxkbmap",) if shutil.which(tool) is None]
    return session_main(__doc__, arguments, 3, missing,
                        lambda *paths: keyboard_session(*paths, window_manager))


if __name__ == "__main__":
    sys.exit(main())
