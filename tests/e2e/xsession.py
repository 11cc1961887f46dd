"""A private X session for driving velq as a user would: Xvfb, a window manager (or none, as in
kiosk sessions), xdotool, xclip.

Used by the end-to-end tests and by scripts/take-screenshots. The waits, the key presses and
the report of a failed wait are those of every private session (displaysession.py).
"""

import os
import re
import shlex
import subprocess

from displaysession import DEFAULT_TIMEOUT, DisplaySession, Failure, missing

TOOLS = ("Xvfb", "openbox", "wmctrl", "xdotool", "xclip", "xprop", "xwininfo")

# Client areas in pixels (15 twips to a pixel); whatever a window is taller than this is its
# menu bar, whose height depends on the font.
MAIN_MENU_CLIENT_HEIGHT = 362
CATEGORY_CLIENT_HEIGHT = 141


def missing_tools():
    return missing(TOOLS)


def title_pattern(title):
    """An anchored POSIX regular expression (what xdotool search takes) for one exact title."""
    return "^" + re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", title) + "$"


class XSession(DisplaySession):
    def __init__(self, artifacts=None, screen="1024x768x24", window_manager=True):
        super().__init__(artifacts, "velq-x-")
        self.screen = screen
        self.window_manager = window_manager
        self.grab_tool = None

    def _start_servers(self):
        # -noreset: an X server resets when its last client leaves, and closes the connections
        # still being set up. Without a window manager that happened whenever velq connected
        # while a tool such as xdotool, so far the only client, went away: velq found the
        # display unreachable.
        self._start_xvfb(self.screen, "-noreset")
        env = self._private_env()
        env.update(DISPLAY=self.x_display, QT_QPA_PLATFORM="xcb")
        self.env = env
        if not self.window_manager:
            return

        # Without a window manager nothing activates a newly shown window, and key presses
        # would go wherever the pointer happens to be.
        # Openbox answers wmctrl -m before it has finished starting, and a window asked to show
        # in between was at times never mapped (velq's start-up window stayed unmapped, missing
        # from the client list, until it handed over). The command given with --startup runs
        # once it manages windows, just before it waits for events.
        running = os.path.join(self.scratch, "openbox-running")
        with open(os.path.join(self.scratch, "openbox.log"), "w") as log:
            self._servers.append(subprocess.Popen(
                ["openbox", "--sm-disable", "--startup", "touch " + shlex.quote(running)],
                env=env, stdout=log, stderr=subprocess.STDOUT))
        self.wait_for("the window manager to start (openbox --startup)",
                      lambda: os.path.exists(running))

    def start_program(self, program):
        super().start_program([program])

    def visible_windows(self, title):
        self.check_program_running()
        result = self.run(["xdotool", "search", "--onlyvisible", "--name", title_pattern(title)],
                          check=False)
        # xdotool matches without regard to case; the titles are compared exactly here.
        return [window for window in result.stdout.split()
                if self.run(["xdotool", "getwindowname", window], check=False).stdout
                == title + "\n"]

    def active_window(self):
        """The window the window manager calls active; without one, the window with the X focus."""
        command = "getactivewindow" if self.window_manager else "getwindowfocus"
        result = self.run(["xdotool", command], check=False)
        return result.stdout.strip() if result.returncode == 0 else None

    def wait_active(self, title, timeout=DEFAULT_TIMEOUT):
        """Waits until a window of this title is shown and has the keyboard focus."""
        def shown_and_active():
            active = self.active_window()
            return active if active in self.visible_windows(title) else None
        return self.wait_for('the window "%s" to be shown and active' % title, shown_and_active,
                             timeout)

    def wait_gone(self, title, timeout=DEFAULT_TIMEOUT):
        self.wait_for('the window "%s" to go away' % title,
                      lambda: not self.visible_windows(title), timeout)

    def transient_for(self, window):
        """The window that WM_TRANSIENT_FOR of this one names, as xdotool writes window ids,
        or None."""
        hint = self.run(["xprop", "-id", window, "WM_TRANSIENT_FOR"], check=False).stdout
        found = re.search(r"window id # (0x[0-9a-fA-F]+)", hint)
        return str(int(found.group(1), 16)) if found else None

    def click(self, window, x, y):
        """A left click at a point given relative to the window's top left corner."""
        self.check_program_running()
        g = self.geometry(window)
        # No --sync: it waits for the pointer to move, for long, when it is already there. The
        # server takes the move and the click in order anyway.
        self.run(["xdotool", "mousemove", str(g["X"] + x), str(g["Y"] + y), "click", "1"])

    def geometry(self, window):
        """Place on the screen and size of the window without its decorations."""
        # xwininfo, as xdotool's own answer is off by the decorations under a reparenting
        # window manager.
        info = self.run(["xwininfo", "-id", window]).stdout
        fields = {"X": "Absolute upper-left X", "Y": "Absolute upper-left Y",
                  "WIDTH": "Width", "HEIGHT": "Height"}
        return {key: int(re.search(r"^\s*%s:\s*(-?\d+)" % label, info, re.M).group(1))
                for key, label in fields.items()}

    def menu_bar_height(self, window, client_height):
        return self.geometry(window)["HEIGHT"] - client_height

    def frame_rect(self, window):
        """The window with the decorations the window manager draws round it."""
        g = self.geometry(window)
        extents = self.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"]).stdout
        numbers = [int(n) for n in re.findall(r"\d+", extents.split("=", 1)[-1])]
        left, right, top, bottom = numbers if len(numbers) == 4 else (0, 0, 0, 0)
        return (g["X"] - left, g["Y"] - top, g["WIDTH"] + left + right,
                g["HEIGHT"] + top + bottom)

    def grab(self, path, rect=None):
        if not self.grab_tool:
            raise Failure("no screen grab tool given")
        args = [self.grab_tool, path] + [str(n) for n in rect or ()]
        self.run(args)

    def clipboard_text(self):
        result = self.run(["xclip", "-o", "-selection", "clipboard"], check=False)
        return result.stdout if result.returncode == 0 else None

    def set_clipboard(self, text):
        # xclip stays behind to serve the text until another client owns the clipboard.
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text, text=True,
                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True, timeout=DEFAULT_TIMEOUT)

    def _report_windows(self):
        listing = self.run(["wmctrl", "-l"], check=False).stdout
        print("windows the window manager knows:\n" + (listing or "  (none)\n"), end="")
        print("active window: %s" % self.active_window())

    def _picture_screen(self, path):
        self.grab(path)
