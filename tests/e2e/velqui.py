"""Where things are on velq's windows, the few moves a user makes over and over, and the tail
every session script's main() shares."""

import sys
import time

from xsession import CATEGORY_CLIENT_HEIGHT, MAIN_MENU_CLIENT_HEIGHT, Failure

STARTED = time.monotonic()


def step(text):
    """One line of the session's progress, with the time since it started."""
    print("-- %5.1f s  %s" % (time.monotonic() - STARTED, text), flush=True)


SPLASH = "VELQ   Ostrel Pramm Unit Converter"
MAIN_MENU = "VELQ   (Ostrel Pramm Unit Converter)"
ERROR_BOX = "Error"
HELP = " VELQ   Help"

# Category: (caption, centre of its tile on the main menu's client area, key of its Clipboard
# submenu). Pixels at 15 twips to a pixel.
CATEGORIES = {
    "Distance": (" VELQ   Distance Conversions", (139, 67), "o"),
    "Mass": (" VELQ   Mass Conversions", (139, 155), "b"),
    "Volume": ("VELQ   Volume Conversions", (139, 243), "o"),
    "Area": ("VELQ   Area Conversions", (395, 67), "o"),
    "Temperature": ("VELQ   Temperature Conversions", (395, 155), "o"),
    "Velocity": ("VELQ   Velocity Conversions", (395, 243), "o"),
}

# On a category window's client area: the convert picture, and the drop-down arrows of the
# "from" and "to" combo boxes (a few pixels in from their right edges).
CONVERT_PICTURE = (165, 71)
FROM_ARROW = (305, 34)
TO_ARROW = (305, 106)

# Category, input, from unit, to unit, and the output the conversion shows: one conversion in
# each category, each of them to another unit.
CONVERSIONS = [
    ("Distance", "26.2", "Mile(s)", "Kilometer(s)", "42.1648128"),
    ("Mass", "70", "Kilogram(s)", "Pound(s)", "154.322"),
    ("Volume", "2", "Liter(s)", "Quart(s)", "2.1173"),
    ("Area", "1", "Acre(s)", "Square Meter(s)", "4046.8564224"),
    ("Temperature", "98.6", "Fahrenheight", "Celsius", "37"),
    ("Velocity", "55", "Mile(s)/Hour", "Kilometer(s)/Hour", "88.51392"),
]


def skip_splash(session):
    """Presses Continue (Alt+C) until the main menu shows: it is disabled for the first seconds."""
    session.wait_active(SPLASH)

    def pressed_through():
        if session.visible_windows(MAIN_MENU):
            return True
        session.key("alt+c")
        return False
    session.wait_for("Continue to open the main menu", pressed_through)
    return session.wait_active(MAIN_MENU)


def open_category(session, main_menu, category):
    title, (x, y), _ = CATEGORIES[category]
    bar = session.menu_bar_height(main_menu, MAIN_MENU_CLIENT_HEIGHT)
    session.click(main_menu, x, bar + y)
    window = session.wait_active(title)
    session.wait_gone(MAIN_MENU)
    return window


def dismiss(session, title, back_to, *keys):
    """Closes the box or window of this title, which must belong to the window back_to that
    opened it (WM_TRANSIENT_FOR), by keys; the keyboard comes back to back_to."""
    box = session.wait_active(title)
    owner = session.transient_for(box)
    if owner not in session.visible_windows(back_to):
        name = session.run(["xdotool", "getwindowname", owner], check=False).stdout.strip()
        raise Failure('"%s" belongs to %s, not to "%s"'
                      % (title, "window %s (%r)" % (owner, name) if owner else "no window",
                         back_to))
    session.key(*keys)
    session.wait_gone(title)
    session.wait_active(back_to)


def click_on_client(session, window, point):
    bar = session.menu_bar_height(window, CATEGORY_CLIENT_HEIGHT)
    session.click(window, point[0], bar + point[1])


def copy_output(session, category):
    """Actions > Clipboard > Copy from Output Box, by access keys."""
    session.key("alt+a", CATEGORIES[category][2], "y")


def paste_input(session, category):
    session.key("alt+a", CATEGORIES[category][2], "p")


def back_to_main_menu(session, category):
    session.key("alt+m")
    main_menu = session.wait_active(MAIN_MENU)
    session.wait_gone(CATEGORIES[category][0])
    return main_menu


def exit_from_main_menu(session):
    """Exit (Alt+X) from the main menu: the program ends with status 0."""
    session.key("alt+x")
    ended_with_success(session)


def ended_with_success(session):
    status = session.wait_program_exit()
    if status != 0:
        raise Failure("velq ended with status %d instead of 0" % status)


def session_main(usage, arguments, count, missing, session):
    """The tail of every session script's main(): the usage and 2 unless there are count
    arguments, "skipped" and 77 (what ctest counts as skipped) when a tool is missing, and then
    session(*arguments): 1 when a wait failed (the session has said what and where), else 0."""
    if len(arguments) != count:
        print(usage.strip(), file=sys.stderr)
        return 2
    if missing:
        print("skipped: not installed: %s (scripts/setup-deps test)" % " ".join(missing))
        return 77
    try:
        session(*arguments)
    except Failure:
        return 1
    step("passed")
    return 0
