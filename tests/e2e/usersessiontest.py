#!/usr/bin/env python3
"""velq used as a person uses it, through real X key presses, mouse clicks and the X clipboard
shared with another program, under a private Xvfb server with a window manager.

    usersessiontest.py VELQ SCREENGRAB ARTIFACTS_DIR

Exits 0 when the session went as expected, 1 with what it was waiting for when not (and a
picture of the screen in ARTIFACTS_DIR), 77 when a tool it needs is not installed.
"""

import sys

from velqui import (CATEGORIES, CONVERT_PICTURE, ERROR_BOX, MAIN_MENU, TO_ARROW, back_to_main_menu,
                    click_on_client, copy_output, dismiss, exit_from_main_menu, open_category,
                    paste_input, session_main, skip_splash, step)
from xsession import XSession, missing_tools


def velocity(session, main_menu):
    title = CATEGORIES["Velocity"][0]
    step("open Velocity from its tile")
    window = open_category(session, main_menu, "Velocity")

    step('type 5/ into the input box: "/" is refused with a message box, dismissed by Escape')
    session.type("5/")
    dismiss(session, ERROR_BOX, title, "Escape")
    # End, as the box may select its text when the focus comes back; "55" if the "/" was dropped.
    session.key("End")
    session.type("5")

    step('type the "from" unit, and convert with the "to" unit still unchosen: a message box')
    session.key("Tab")
    session.type("Mile(s)/Hour")
    click_on_client(session, window, CONVERT_PICTURE)
    dismiss(session, ERROR_BOX, title, "Return")

    step('choose the "to" unit from the list: open it with the mouse, pick with the keyboard')
    click_on_client(session, window, TO_ARROW)
    session.key("Home", "Return")

    step("convert, copy the output through the Actions menu and read the X clipboard")
    session.set_clipboard("nothing copied yet")
    session.wait_clipboard("nothing copied yet")
    click_on_client(session, window, CONVERT_PICTURE)
    copy_output(session, "Velocity")
    session.wait_clipboard("88.51392")

    step("paste a negative number that another program put on the clipboard, convert, copy")
    session.set_clipboard("-5")
    session.wait_clipboard("-5")
    paste_input(session, "Velocity")
    click_on_client(session, window, CONVERT_PICTURE)
    copy_output(session, "Velocity")
    session.wait_clipboard("-8.04672")

    step("back to the main menu")
    return back_to_main_menu(session, "Velocity")


def temperature(session, main_menu):
    step("open Temperature, type the number and both unit names, convert and copy")
    window = open_category(session, main_menu, "Temperature")
    session.type("212")
    session.key("Tab")
    session.type("Fahrenheight")
    session.key("Tab")
    session.type("Celsius")
    click_on_client(session, window, CONVERT_PICTURE)
    copy_output(session, "Temperature")
    session.wait_clipboard("100")
    return back_to_main_menu(session, "Temperature")


def closed_twice(session, main_menu):
    step("open Mass and have the window manager ask it to close twice at once")
    window = open_category(session, main_menu, "Mass")
    # Both requests name the Mass window, so the second cannot reach the main menu (where a
    # close request means Exit): it finds a window already left.
    session.run(["sh", "-c", 'wmctrl -i -c "$1"; wmctrl -i -c "$1"', "close-twice", window])
    main_menu = session.wait_active(MAIN_MENU)
    session.wait_gone(CATEGORIES["Mass"][0])
    # Still running, and the way on is as ever.
    open_category(session, main_menu, "Mass")
    return back_to_main_menu(session, "Mass")


def user_session(program, grab_tool, artifacts):
    with XSession(artifacts) as session:
        session.grab_tool = grab_tool
        step("start velq and skip the splash with Continue")
        session.start_program(program)
        main_menu = skip_splash(session)
        main_menu = velocity(session, main_menu)
        main_menu = temperature(session, main_menu)
        main_menu = closed_twice(session, main_menu)
        step("Exit from the main menu")
        exit_from_main_menu(session)


def main():
    return session_main(__doc__, sys.argv[1:], 3, missing_tools(), user_session)


if __name__ == "__main__":
    sys.exit(main())
