"""What a private X session and a private Wayland session share: a private Xvfb server, the
servers' start and stop, the program under test and its log, commands run against the session,
waits, key presses and the report of a failed wait.

Every wait polls a condition against a deadline, so a slow machine only makes a run longer, and
a failed wait says what it was waiting for and leaves a picture of the screen behind.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

# Generous: the machines that run this are shared and often busy building.
DEFAULT_TIMEOUT = 30.0
POLL_INTERVAL = 0.05


class Failure(Exception):
    pass


def missing(tools):
    return [tool for tool in tools if shutil.which(tool) is None]


class SessionBus:
    """A D-Bus session bus of the session's own for the programs started after it, ended with
    every service it started."""

    def __init__(self, session):
        self.session = session
        self.daemon = None

    def __enter__(self):
        log = open(os.path.join(self.session.scratch, "dbus.log"), "w")
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=self.session.env,
            stdout=subprocess.PIPE, stderr=log, text=True, start_new_session=True)
        address = self.daemon.stdout.readline().strip()
        if not address:
            self.close()
            raise Failure("dbus-daemon gave no address (see dbus.log)")
        self.session.env["DBUS_SESSION_BUS_ADDRESS"] = address
        return self

    def __exit__(self, kind, error, trace):
        self.close()
        return False

    def close(self):
        end_process_group(self.daemon)


def end_in_turn(processes):
    """Asks each process still running to end, and kills one that has not ended 10 s later."""
    for process in processes:
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def end_process_group(process):
    """Ends a process started in a session of its own, with every process it started."""
    if process and process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        process.wait(timeout=10)


class DisplaySession:
    """Starts its servers on entering (_start_servers) and ends them, the program and the scratch
    folder on leaving; a Failure that ends the session is reported first, with what the screen
    showed. A session says what else it knows of its windows (_report_windows) and how it takes
    a picture of the whole screen (_picture_screen)."""

    def __init__(self, artifacts, prefix):
        self.artifacts = artifacts
        self.scratch = tempfile.mkdtemp(prefix=prefix)
        self.program = None
        self.program_log = None
        # The private Xvfb server's display (":N"), which takes the key presses.
        self.x_display = None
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
        raise NotImplementedError

    def _start_xvfb(self, screen, *options):
        """Starts Xvfb with a screen of this size ("WxHxDEPTH") and sets x_display."""
        display_file = os.path.join(self.scratch, "display")
        xvfb_log = os.path.join(self.scratch, "xvfb.log")
        with open(display_file, "w") as out, open(xvfb_log, "w") as log:
            # -displayfd picks a free display and writes its number once clients can connect.
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", screen,
                 "-nolisten", "tcp"] + list(options),
                pass_fds=(out.fileno(),), stdout=log, stderr=subprocess.STDOUT)
        self._servers.append(xvfb)
        self.x_display = ":" + self.wait_for(
            "Xvfb to accept clients", lambda: self._read_display(display_file, xvfb), timeout=20)

    @staticmethod
    def _read_display(path, xvfb):
        if xvfb.poll() is not None:
            raise Failure("Xvfb ended with status %d" % xvfb.returncode)
        with open(path) as f:
            text = f.read()
        return text.strip() if text.endswith("\n") else None

    def _private_env(self):
        """This process's environment without the desktop it runs in: a runtime, configuration
        and cache folder of the session's own, and no display, platform or Qt setting."""
        runtime = os.path.join(self.scratch, "runtime")
        os.mkdir(runtime, 0o700)
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "WAYLAND", "XDG_")) and key != "DISPLAY"}
        env.update(XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(self.scratch, "config"),
                   XDG_CACHE_HOME=os.path.join(self.scratch, "cache"))
        return env

    def close(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        # The last started first: weston before the Xvfb it shows on, and wl-copy, still serving
        # its text, ends with weston's connection.
        end_in_turn(reversed(self._servers))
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
        """Real key presses (XTEST) on the private X server, delivered to the window with the
        focus: on X directly, under weston through the keyboard weston reads from it."""
        self.check_program_running()
        self.run(["xdotool", "key", "--delay", "40"] + list(keys),
                 env=dict(self.env, DISPLAY=self.x_display))

    def type(self, text):
        self.check_program_running()
        self.run(["xdotool", "type", "--delay", "40", text],
                 env=dict(self.env, DISPLAY=self.x_display))

    def clipboard_text(self):
        raise NotImplementedError

    def wait_value(self, what, read, expected, verb, timeout=DEFAULT_TIMEOUT):
        """Polls read() until it returns expected; a failed wait says what it returned last
        ("...; it <verb> 'x'")."""
        last = [None]

        def reads_expected():
            last[0] = read()
            return last[0] == expected
        try:
            self.wait_for(what, reads_expected, timeout)
        except Failure as failure:
            raise Failure("%s; it %s %r" % (failure, verb, last[0])) from None

    def wait_clipboard(self, expected, timeout=DEFAULT_TIMEOUT):
        self.wait_value("the clipboard to hold %r" % expected, self.clipboard_text, expected,
                        "holds", timeout)

    def _report_windows(self):
        pass

    def _program_said(self, lines):
        """What of velq's output a failure report shows."""
        return lines

    def _picture_screen(self, path):
        raise NotImplementedError

    def report_failure(self, message):
        print("FAILED: " + message)
        if self.env is None:
            return
        self._report_windows()
        if self.program_log:
            said = self._program_said(self.program_output().splitlines())
            if said:
                print("velq said:\n" + "\n".join(said))
        if self.artifacts:
            os.makedirs(self.artifacts, exist_ok=True)
            path = os.path.join(self.artifacts, "failure.png")
            try:
                self._picture_screen(path)
                print("screen at the failure: " + path)
            except (Failure, subprocess.TimeoutExpired) as error:
                print("no picture of the screen: %s" % error)
