"""A private X session for driving velq as a user would: Xvfb, a window manager (or none, as in
kiosk sessions), xdotool, xclip.

Used by the end-to-end test and by scripts/take-screenshots. Every wait polls a condition
against a deadline, so a slow machine only makes a run longer, and a failed wait says what it
was waiting for and leaves a picture of the screen behind.
"""

import os
import re
import shlex
import shutil
import subprocess
import tempfile
import time

TOOLS = ("Xvfb", "openbox", "wmctrl", "xdotool", "xclip", "xprop", "xwininfo")

# Generous: the machines that run this are shared and often busy building.
DEFAULT_TIMEOUT = 30.0
POLL_INTERVAL = 0.05

# Client areas in pixels (15 twips to a pixel); whatever a window is taller than this is its
# menu bar, whose height depends on the font.
MAIN_MENU_CLIENT_HEIGHT = 362
CATEGORY_CLIENT_HEIGHT = 141


class Failure(Exception):
    pass


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


def title_pattern(title):
    """An anchored POSIX regular expression (what xdotool search takes) for one exact title."""
    return "^" + re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", title) + "$"


class XSession:
    def __init__(self, artifacts=None, screen="1024x768x24", window_manager=True):
        self.artifacts = artifacts
        self.screen = screen
        self.window_manager = window_manager
        self.scratch = tempfile.mkdtemp(prefix="velq-x-")
        self.grab_tool = None
        self.program = None
        self.program_log = None
        self._servers = []
        self.env = None

    def __enter__(self):
        try:
            self._start_servers()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, error, trace):
        if isinstance(error, Failure):
            self.report_failure(str(error))
        self.close()
        return False

    def _start_servers(self):
        display_file = os.path.join(self.scratch, "display")
        with open(display_file, "w") as out, open(os.path.join(self.scratch, "xvfb.log"), "w") as log:
            # -displayfd picks a free display and writes its number once clients can connect.
            # -noreset: an X server resets when its last client leaves, and closes the
            # connections still being set up. Without a window manager that happened whenever
            # velq connected while a tool such as xdotool, so far the only client, went away:
            # velq found the display unreachable.
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", self.screen,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(out.fileno(),), stdout=log, stderr=subprocess.STDOUT)
        self._servers.append(xvfb)
        number = self.wait_for("Xvfb to accept clients",
                               lambda: self._read_display(display_file, xvfb), timeout=20)

        runtime = os.path.join(self.scratch, "runtime")
        os.mkdir(runtime, 0o700)
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "WAYLAND", "XDG_"))}
        env.update(DISPLAY=":" + number, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(self.scratch, "config"),
                   XDG_CACHE_HOME=os.path.join(self.scratch, "cache"),
                   QT_QPA_PLATFORM="xcb")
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

    @staticmethod
    def _read_display(path, xvfb):
        if xvfb.poll() is not None:
            raise Failure("Xvfb ended with status %d" % xvfb.returncode)
        with open(path) as f:
            text = f.read()
        return text.strip() if text.endswith("\n") else None

    def close(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        for server in reversed(self._servers):
            if server.poll() is None:
                server.terminate()
                try:
                    server.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    server.kill()
                    server.wait()
        self._servers = []
        if self.program_log:
            self.program_log.close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def run(self, args, check=True, timeout=DEFAULT_TIMEOUT, **kwargs):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True,
                                timeout=timeout, **kwargs)
        if check and result.returncode != 0:
            raise Failure("%s failed with status %d: %s"
                          % (" ".join(args), result.returncode, result.stderr.strip()))
        return result

    def wait_for(self, what, condition, timeout=DEFAULT_TIMEOUT):
        """Polls condition until it returns something true, and returns that."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise Failure("timed out after %.0f s waiting for %s" % (timeout, what))
            time.sleep(POLL_INTERVAL)

    def start_program(self, program):
        self.program_log = open(os.path.join(self.scratch, "program.log"), "w+")
        self.program = subprocess.Popen([program], env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=self.program_log, stderr=subprocess.STDOUT)

    def wait_program_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("timed out after %.0f s waiting for velq to end" % timeout) from None

    def _check_program_running(self):
        if self.program and self.program.poll() is not None:
            raise Failure("velq ended unexpectedly with status %d" % self.program.returncode)

    def visible_windows(self, title):
        self._check_program_running()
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

    def key(self, *keys):
        """Real key presses (XTEST) to whichever window has the focus."""
        self._check_program_running()
        self.run(["xdotool", "key", "--delay", "40"] + list(keys))

    def type(self, text):
        self._check_program_running()
        self.run(["xdotool", "type", "--delay", "40", text])

    def click(self, window, x, y):
        """A left click at a point given relative to the window's top left corner."""
        self._check_program_running()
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

    def wait_clipboard(self, expected, timeout=DEFAULT_TIMEOUT):
        last = [None]

        def holds_expected():
            last[0] = self.clipboard_text()
            return last[0] == expected
        try:
            self.wait_for("the clipboard to hold %r" % expected, holds_expected, timeout)
        except Failure as failure:
            raise Failure("%s; it holds %r" % (failure, last[0])) from None

    def report_failure(self, message):
        print("FAILED: " + message)
        if self.env is None:
            return
        listing = self.run(["wmctrl", "-l"], check=False).stdout
        print("windows the window manager knows:\n" + (listing or "  (none)\n"), end="")
        print("active window: %s" % self.active_window())
        if self.program_log:
            self.program_log.seek(0)
            output = self.program_log.read()
            if output:
                print("velq said:\n" + output, end="")
        if self.artifacts and self.grab_tool:
            os.makedirs(self.artifacts, exist_ok=True)
            path = os.path.join(self.artifacts, "failure.png")
            try:
                self.grab(path)
                print("screen at the failure: " + path)
            except (Failure, subprocess.TimeoutExpired) as error:
                print("no picture of the screen: %s" % error)
