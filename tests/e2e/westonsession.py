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
import tempfile
import time

from xsession import DEFAULT_TIMEOUT, POLL_INTERVAL, Failure

TOOLS = ("weston", "weston-screenshooter", "weston-debug", "Xvfb", "xdotool", "wl-copy",
         "wl-paste")
WIDTH, HEIGHT = 1280, 1024

# No on-screen keyboard: weston would show one over the windows whenever a text box has the focus.
WESTON_CONFIG = "[input-method]\npath=\n"


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


class WestonSession:
    def __init__(self, artifacts=None, scale=1):
        self.artifacts = artifacts
        self.scale = scale
        self.scratch = tempfile.mkdtemp(prefix="velq-wayland-")
        self.program = None
        self.program_log = None
        self.host_display = None
        self.env = None
        self._servers = []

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
        xvfb_log = os.path.join(self.scratch, "xvfb.log")
        with open(display_file, "w") as out, open(xvfb_log, "w") as log:
            # -displayfd picks a free display and writes its number once clients can connect.
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0",
                 "%dx%dx24" % (WIDTH, HEIGHT), "-nolisten", "tcp"],
                pass_fds=(out.fileno(),), stdout=log, stderr=subprocess.STDOUT)
        self._servers.append(xvfb)
        self.host_display = ":" + self.wait_for(
            "Xvfb to accept clients", lambda: self._read_display(display_file, xvfb), timeout=20)

        runtime = os.path.join(self.scratch, "runtime")
        os.mkdir(runtime, 0o700)
        config = os.path.join(self.scratch, "weston.ini")
        with open(config, "w") as f:
            f.write(WESTON_CONFIG)
        # A name of its own: other sessions may run beside this one.
        socket = "velq-%d-%s" % (os.getpid(), secrets.token_hex(4))
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "WAYLAND", "XDG_")) and key != "DISPLAY"}
        env.update(XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(self.scratch, "config"),
                   XDG_CACHE_HOME=os.path.join(self.scratch, "cache"))
        weston_env = dict(env, DISPLAY=self.host_display)
        # --debug lets weston-screenshooter take pictures; without it the tool waits for good.
        with open(os.path.join(self.scratch, "weston.log"), "w") as log:
            weston = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=" + socket,
                 "--width=%d" % WIDTH, "--height=%d" % HEIGHT, "--scale=%d" % self.scale,
                 "--config=" + config, "--debug", "--idle-time=0"],
                env=weston_env, stdout=log, stderr=subprocess.STDOUT)
        self._servers.append(weston)
        env.update(WAYLAND_DISPLAY=socket, XDG_SESSION_TYPE="wayland", QT_QPA_PLATFORM="wayland")
        self.env = env

        def answers():
            if weston.poll() is not None:
                raise Failure("weston ended with status %d (see weston.log)" % weston.returncode)
            return self.run(["weston-debug", "--list"], check=False).returncode == 0
        self.wait_for("weston to answer (weston-debug --list)", answers, timeout=20)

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
        # weston first: wl-copy, still serving its text, ends with the connection.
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

    def run(self, args, check=True, timeout=DEFAULT_TIMEOUT, env=None, **kwargs):
        result = subprocess.run(args, env=env or self.env, capture_output=True, text=True,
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

    def start_program(self, args, env=None):
        if self.program_log:
            self.program_log.close()
        self.program_log = open(os.path.join(self.scratch, "program.log"), "w+")
        self.program = subprocess.Popen(args, env=env or self.env, stdin=subprocess.DEVNULL,
                                        stdout=self.program_log, stderr=subprocess.STDOUT)

    def wait_program_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("timed out after %.0f s waiting for velq to end" % timeout) from None

    def check_program_running(self):
        if self.program and self.program.poll() is not None:
            raise Failure("velq ended unexpectedly with status %d" % self.program.returncode)

    def program_output(self):
        self.program_log.flush()
        with open(self.program_log.name, errors="replace") as f:
            return f.read()

    def key(self, *keys):
        """Key presses on the keyboard weston reads, delivered to the window with the focus."""
        self.check_program_running()
        self.run(["xdotool", "key", "--delay", "40"] + list(keys),
                 env=dict(self.env, DISPLAY=self.host_display))

    def type(self, text):
        self.check_program_running()
        self.run(["xdotool", "type", "--delay", "40", text],
                 env=dict(self.env, DISPLAY=self.host_display))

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
        if self.program_log:
            lines = self.program_output().splitlines()
            # The protocol log, when there is one, would drown what velq itself said.
            said = [line for line in lines if not line.startswith("[")]
            if said:
                print("velq said:\n" + "\n".join(said[-40:]))
        if self.artifacts:
            path = os.path.join(self.artifacts, "failure.png")
            try:
                self.screenshot(path)
                print("screen at the failure: " + path)
            except (Failure, subprocess.TimeoutExpired) as error:
                print("no picture of the screen: %s" % error)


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
