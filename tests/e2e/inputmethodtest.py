#!/usr/bin/env python3
"""velq's input box under IBus, the input method GNOME runs, by real X key presses on a private
Xvfb server with openbox: what IBus commits (here by its code entry, Ctrl+Shift+U and the code)
meets the box's rules as a typed key does. A "/" gets its message, a minus sign is refused, the
area window's second point gets its message, and the number converted is the one the box shows.

    inputmethodtest.py VELQ SCREENGRAB ARTIFACTS_DIR

Exits 0 when the session went as expected, 1 with what it was waiting for when not, 77 when a tool
it needs is not installed.
"""

import os
import shutil
import subprocess
import sys

from displaysession import SessionBus, end_process_group
from velqui import (CATEGORIES, CONVERT_PICTURE, ERROR_BOX, back_to_main_menu, click_on_client,
                    copy_output, dismiss, exit_from_main_menu, open_category, session_main,
                    skip_splash, step)
from xsession import XSession, missing_tools

AREA = CATEGORIES["Area"][0]


class InputMethod(SessionBus):
    """IBus on a session bus of its own, with its plain US engine, for the programs started
    after it: they send it every key through Qt's IBus module."""

    def __init__(self, session):
        super().__init__(session)
        self.ibus = None

    def __enter__(self):
        super().__enter__()
        log = open(os.path.join(self.session.scratch, "ibus.log"), "w")
        # --single: no panel and no settings service, which a session without a desktop lacks.
        self.ibus = subprocess.Popen(["ibus-daemon", "--single", "--replace"],
                                     env=self.session.env, stdout=log,
                                     stderr=subprocess.STDOUT, start_new_session=True)
        self.session.wait_for("IBus to take its US engine", lambda: self.session.run(
            ["ibus", "engine", "xkb:us::eng"], check=False).returncode == 0)
        self.session.env["QT_IM_MODULE"] = "ibus"
        return self

    def close(self):
        end_process_group(self.ibus)
        super().close()


def enter_by_code(session, code):
    """IBus's code entry: Ctrl+Shift+U, the code in hexadecimal, then space to commit."""
    session.key("ctrl+shift+u", *code, "space")


def area_by_input_method(session, window):
    step('IBus commits "/": the box explains it, and takes nothing')
    session.key("alt+a", "c")  # Clear Text Boxes; the input box has the keyboard
    session.type("2")
    enter_by_code(session, "2f")
    dismiss(session, ERROR_BOX, AREA, "Return")

    step("IBus commits a minus sign: refused; a typed point goes in, a second one by IBus "
         "is explained and refused")
    enter_by_code(session, "2d")
    session.type(".")
    enter_by_code(session, "2e")
    dismiss(session, ERROR_BOX, AREA, "Return")
    session.type("5")

    step("the box holds 2.5, and that is what converts: 22.5 square feet")
    session.key("Tab")
    session.type("Square Yard(s)")
    session.key("Tab")
    session.type("Square Feet")
    click_on_client(session, window, CONVERT_PICTURE)
    session.run(["xdotool", "mousemove", "0", "0"])
    copy_output(session, "Area")
    session.wait_clipboard("22.5")
    back_to_main_menu(session, "Area")


def input_method_session(program, grab_tool, artifacts):
    with XSession(artifacts) as session, InputMethod(session):
        session.grab_tool = grab_tool
        session.start_program(program)
        window = open_category(session, skip_splash(session), "Area")
        area_by_input_method(session, window)
        exit_from_main_menu(session)


def main():
    missing = missing_tools() + [tool for tool in ("dbus-daemon", "ibus-daemon", "ibus")
                                 if shutil.which(tool) is None]
    return session_main(__doc__, sys.argv[1:], 3, missing, input_method_session)


if __name__ == "__main__":
    sys.exit(main())
