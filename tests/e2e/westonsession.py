#!/usr/bin/env python3
"""A private Wayland session for velq: weston with its own runtime folder and socket, shown
through its X11 back end in a private Xvfb server that stands in for the screen, the keyboard and
the mouse. Key presses sent to that server (xdotool) reach the Wayland programs as a keyboard's
do; wl-copy and wl-paste use the Wayland clipboard; weston-screenshooter takes the whole output.

weston's headless back end needs no X server, but it offers no seat: no keyboard focus and no
clipboard (wl-copy: "Missing a seat"), and Qt 6.4 crashes opening a combo box's list there.

Run as a program, it starts a session, runs one command in it and ends the session:

    westonsession.py [--scale N] -- COMMAND [ARGUMENT...]

The command's status is returned; 77 when a tool the session needs is missing.
"""

import os
import secrets
import shutil
import subprocess
import sys

from displaysession import DEFAULT_TIMEOUT, DisplaySession, Failure, missing

TOOLS = ("weston", "weston-screenshooter", "weston-debug", "Xvfb", "xdotool", "wl-copy",
         "wl-paste")
WIDTH, HEIGHT = 1280, 1024

# No on-screen keyboard: weston would show one over the windows whenever a text box has the focus.
WESTON_CONFIG = "[input-method]\npath=\n"


def missing_tools():
    return missing(TOOLS)


class WestonSession(DisplaySession):
    def __init__(self, artifacts=None, scale=1):
        super().__init__(artifacts, "velq-wayland-")
        self.scale = scale

    def _start_servers(self):
        self._start_xvfb("%dx%dx24" % (WIDTH, HEIGHT))
        config = os.path.join(self.scratch, "weston.ini")
        with open(config, "w") as f:
            f.write(WESTON_CONFIG)
        # A name of its own: other sessions may run beside this one.
        socket = "velq-%d-%s" % (os.getpid(), secrets.token_hex(4))
        env = self._private_env()
        weston_env = dict(env, DISPLAY=self.x_display)
        # --debug lets weston-screenshooter take pictures; without it the tool waits for good.
        with open(os.path.join(self.scratch, "weston.log"), "w") as log:
            weston = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=" + socket,
                 "--width=%d" % WIDTH, "--height=%d" % HEIGHT, "--scale=%d" % self.scale,
                 "--config=" + config, "--debug", "--idle-time=0"],
                env=weston_env, stdout=log, stderr=subprocess.STDOUT)
        self._servers.append(weston)
        env.update(WAYLAND_DISPLAY=socket, XDG_SESSION_TYPE="wayland", QT_QPA_PLATFORM="wayland")
        if "ASAN_OPTIONS" in env:
            # Whole call stacks for the leak check, whose suppressions name the libraries a
            # Wayland program's allocations come from: what Mesa's EGL keeps from Qt's first
            # window, and what Qt's Wayland clipboard keeps of a copy by velq's own call.
            env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
        self.env = env

        def answers():
            if weston.poll() is not None:
                raise Failure("weston ended with status %d (see weston.log)" % weston.returncode)
            return self.run(["weston-debug", "--list"], check=False).returncode == 0
        self.wait_for("weston to answer (weston-debug --list)", answers, timeout=20)

    def screenshot(self, path):
        """The whole output, as weston-screenshooter writes it, saved as path."""
        shots = os.path.join(self.scratch, "shots")
        os.makedirs(shots, exist_ok=True)
        for name in os.listdir(shots):
            os.remove(os.path.join(shots, name))
        self.run(["weston-screenshooter"], cwd=shots)
        taken = [name for name in os.listdir(shots) if name.endswith(".png")]
        if len(taken) != 1:
            raise Failure("weston-screenshooter left %s" % (taken or "no picture"))
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        shutil.move(os.path.join(shots, taken[0]), path)

    def clipboard_text(self):
        result = self.run(["wl-paste", "--no-newline"], check=False)
        return result.stdout if result.returncode == 0 else None

    def set_clipboard(self, text):
        # wl-copy stays behind to serve the text until another client owns the clipboard.
        subprocess.run(["wl-copy", "--", text], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True, timeout=DEFAULT_TIMEOUT)

    def _program_said(self, lines):
        # The protocol log, when there is one, would drown what velq itself said.
        return [line for line in lines if not line.startswith("[")][-40:]

    def _picture_screen(self, path):
        self.screenshot(path)


def main(argv):
    scale = 1
    if argv[:1] == ["--scale"] and len(argv) > 1:
        scale = int(argv[1])
        argv = argv[2:]
    if argv[:1] != ["--"] or len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    missing = missing_tools()
    if missing:
        print("skipped: not installed: %s (scripts/setup-deps test)" % " ".join(missing))
        return 77
    try:
        with WestonSession(scale=scale) as session:
            return subprocess.run(argv[1:], env=session.env).returncode
    except Failure as failure:
        print("westonsession: %s" % failure, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
