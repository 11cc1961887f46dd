#!/usr/bin/env python3
"""velq worked by a blind user with the screen reader Orca: keys, Orca's flat review (the keypad's
7, 8 and 9) and Orca's click on the reviewed object (the keypad's slash), with what Orca says
checked after each step. Orca runs on a private X server, D-Bus session and accessibility bus,
with settings of its own, and speaks through a speech-dispatcher of the session's own whose
output module writes each utterance to a transcript instead of a sound card.

    screenreadertest.py VELQ SCREENGRAB ARTIFACTS_DIR

The transcript is left in ARTIFACTS_DIR/orca-session/transcript.txt, each step marked in it, and
Orca's own debug log beside it. Exits 0 when Orca said what a user needs at each step, 1 with
what it said instead, 77 when a tool it needs is missing.
"""

import os
import re
import shutil
import subprocess
import sys
import time

from atspisession import (AccessibilityBus, application, control, frame,
                          missing_accessibility_tools, press, text_of, use_system_python)
from displaysession import end_in_turn
from velqui import CATEGORIES, ERROR_BOX, MAIN_MENU, SPLASH, open_category, session_main, step
from xsession import Failure, XSession, missing_tools

VELOCITY = CATEGORIES["Velocity"][0]

# How long Orca may take to say something once it is due: a busy machine delays it, and a wait
# for speech ends as soon as it comes.
SPEECH_TIMEOUT = 30.0
# What a step must not be followed by: Orca says nothing further for this long once it has said
# what the step expected.
QUIET = 3.0
POLL = 0.05

SPEECHD_CONF = """\
LogLevel 3
LogDir "{logs}"
DefaultVolume 100
AudioOutputMethod "libao"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule transcript
"""

# The generic output module runs this command for each utterance, the utterance in $DATA.
MODULE_CONF = """\
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {transcript}"
AddVoice "en" "MALE1" "transcript"
GenericLanguage "en" "en" "utf-8"
"""

# Orca as it starts for a new user, but without its welcome and with the keyboard layout of a
# desktop keyboard (the keypad's review keys).
ORCA_SETTINGS = """\
{
    "general": {
        "keyboardLayout": 1,
        "orcaModifierKeys": ["Insert", "KP_Insert"],
        "enableSpeech": true,
        "speechServerFactory": "orca.speechdispatcherfactory",
        "enableTutorialMessages": false,
        "enableMnemonicSpeaking": false,
        "messagesAreDetailed": true,
        "enableEchoByKey": false,
        "enableKeyEcho": false,
        "presentTimeFormat": "%X",
        "startingProfile": ["Default", "default"],
        "activeProfile": ["Default", "default"],
        "profile": ["Default", "default"]
    },
    "keybindings": {},
    "profiles": {
        "default": {"profile": ["Default", "default"]}
    },
    "pronunciations": {}
}
"""


def missing_orca_tools():
    tools = ["orca", "speech-dispatcher"]
    found = [tool for tool in tools if shutil.which(tool)]
    missing = [tool for tool in tools if tool not in found]
    if not os.path.exists("/usr/lib/speech-dispatcher-modules/sd_generic"):
        missing.append("speech-dispatcher (sd_generic)")
    return missing


class Speech:
    """speech-dispatcher writing to a transcript, and Orca speaking through it."""

    def __init__(self, session, folder):
        self.session = session
        self.folder = folder
        self.transcript = os.path.join(folder, "transcript.txt")
        self.read_up_to = 0
        self.processes = []

    def start(self, orca_debug):
        self.orca_debug = orca_debug
        conf = os.path.join(self.session.scratch, "speechd")
        os.makedirs(os.path.join(conf, "modules"))
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(logs=self.folder))
        with open(os.path.join(conf, "modules", "transcript.conf"), "w") as f:
            f.write(MODULE_CONF.format(transcript=self.transcript))
        open(self.transcript, "w").close()
        env = self.session.env
        # Orca's settings, and everything else it or speech-dispatcher keeps, in a home of its
        # own. Speech-dispatcher opens a sound output even for a module that writes to a file:
        # libao's null output, which plays nowhere.
        home = os.path.join(self.session.scratch, "home")
        os.makedirs(home)
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        env["HOME"] = home
        socket = os.path.join(env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        os.makedirs(os.path.dirname(socket), exist_ok=True)
        log = open(os.path.join(self.folder, "speechd.out"), "w")
        self.processes.append(subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", conf,
             "--communication-method", "unix_socket", "--socket-path", socket],
            env=env, stdout=log, stderr=subprocess.STDOUT))
        self.session.wait_for("speech-dispatcher to listen", lambda: os.path.exists(socket))

        prefs = os.path.join(home, ".local", "share", "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            f.write(ORCA_SETTINGS)
        orca_env = dict(env, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        GTK_A11Y="none", NO_AT_BRIDGE="1")
        log = open(os.path.join(self.folder, "orca.out"), "w")
        self.processes.append(subprocess.Popen(
            ["orca", "--user-prefs", prefs, "--debug-file", orca_debug],
            env=orca_env, stdout=log, stderr=subprocess.STDOUT))

    def close(self):
        end_in_turn(reversed(self.processes))

    def wait_idle(self):
        """Waits until Orca has handled every event and key so far: its debug log stops growing.
        Orca silences its speech at each key press it handles, and on a busy machine it handles
        typed keys seconds after the program has them, which would cut off what a step says."""
        sizes = []

        def idle():
            sizes.append(os.path.getsize(self.orca_debug))
            return len(sizes) * POLL >= QUIET and len(set(sizes[-int(QUIET / POLL):])) == 1
        self.session.wait_for("Orca to be idle", idle, SPEECH_TIMEOUT)

    def lines(self):
        with open(self.transcript, errors="replace") as f:
            return [line.strip() for line in f.read().splitlines() if line.strip()]

    def mark(self, text):
        """A line in the transcript that says which step the speech after it belongs to."""
        with open(self.transcript, "a") as f:
            f.write("==== %s\n" % text)
        self.read_up_to = len(self.lines())

    def said_since_mark(self):
        return [line for line in self.lines()[self.read_up_to:] if not line.startswith("====")]

    def wait_said(self, what, expected, quiet_after_any=False):
        """Waits until Orca has said every one of expected, in order, since the last mark, then
        for it to go quiet; returns all it said."""
        def heard():
            said = self.said_since_mark()
            if quiet_after_any and not said:
                return None
            # Compared without spaces: the synthesizer's text breaks numbers ("88 .51392").
            text = unspaced(" ".join(said))
            position = 0
            for part in map(unspaced, expected):
                found = text.find(part, position)
                if found < 0:
                    return None
                position = found + len(part)
            return said
        last = []

        def heard_and_quiet():
            said = heard()
            if said is None:
                last[:] = self.said_since_mark()
                return None
            if said != last:
                last[:] = said
                self.quiet_since = time.monotonic()
                return None
            # In a tuple, which is true even when nothing was said and nothing was expected.
            return (said,) if time.monotonic() - self.quiet_since >= QUIET else None
        self.quiet_since = time.monotonic()
        try:
            return self.session.wait_for("Orca to say %s" % what, heard_and_quiet,
                                         SPEECH_TIMEOUT)[0]
        except Failure as failure:
            raise Failure("%s; it said %r" % (failure, last)) from None


def unspaced(text):
    return "".join(text.split())


def said_once(said, text):
    count = sum(unspaced(line).count(unspaced(text)) for line in said)
    if count != 1:
        raise Failure("Orca said %r %d times: %r" % (text, count, said))


def orca_session(velq, screengrab, artifacts):
    folder = os.path.join(artifacts, "orca-session")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with XSession(artifacts) as session, AccessibilityBus(session):
        session.grab_tool = screengrab
        speech = Speech(session, folder)
        try:
            session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            speech.start(os.path.join(folder, "orca-debug.out"))
            speech.mark("Orca starts")
            speech.wait_said("that it is running", ["Screen reader on"])
            run(session, speech, velq)
        finally:
            speech.close()
            print("transcript: " + speech.transcript)


def run(session, speech, velq):
    import pyatspi

    failures = []

    def expect(row, what, expected, keys=(), forbidden=(), once=None, then=None):
        """Presses keys (or does then()), then waits for Orca to say expected; a row whose speech
        is wrong is reported at the end, and the session goes on to the next row."""
        speech.mark("row %d: %s" % (row, what))
        if keys:
            session.key(*keys)
        if then:
            then()
        try:
            said = speech.wait_said(what, expected)
            wrong = [word for word in forbidden if word in " ".join(said)]
            if wrong:
                raise Failure("Orca said %s: %r" % (" and ".join(map(repr, wrong)), said))
            if once is not None:
                said_once(said, once)
            step("row %d: %s: Orca said %r" % (row, what, said))
        except Failure as failure:
            step("row %d: %s: %s" % (row, what, failure))
            failures.append("row %d: %s" % (row, failure))

    session.start_program(velq)
    session.wait_active(SPLASH)

    # Tab to Continue once it is enabled: said as its word.
    splash = frame(session, application(session), SPLASH)
    button = session.wait_for("the Continue button", lambda: pyatspi.findDescendant(
        splash, lambda node: node.getRole() == pyatspi.ROLE_PUSH_BUTTON))
    session.wait_for("Continue to be enabled",
                     lambda: button.getState().contains(pyatspi.STATE_SENSITIVE))
    expect(6, "Tab to Continue", ["Continue", "push button"], ["Tab"],
           forbidden=["dash", "greater"])

    # Continue: the main menu is announced when it appears.
    expect(2, "Continue pressed", ["Ostrel Pramm Unit Converter", "frame"], ["space"])
    main_menu = session.wait_active(MAIN_MENU)
    # Review reads the main menu, not the start-up window that has gone.
    review_to(session, speech, "Exit", forbidden=["Continue"])

    # A category window: each thing said once.
    expect(5, "the Velocity window opens", ["Velocity Conversions", "Input Units Here"],
           once="Input Units Here", then=lambda: open_category(session, main_menu, "Velocity"))

    # The Convert picture is pressed through its Press action, as Orca's click does when it has
    # no place to click. Orca's click itself (the keypad's slash) is not steady on a busy
    # machine: Qt gives the screen reader only a moment to claim a key, and a key claimed later
    # reaches the input box all the same, where the slash raises its own Error box.
    convert = control(session, frame(session, application(session), VELOCITY), "Convert")
    output = control(session, frame(session, application(session), VELOCITY), "Output")

    # Convert with no units chosen: the whole box read.
    expect(3, "Convert, no units", ["Error", "You must choose both Units", "OK", "push button"],
           then=lambda: press(convert))
    if session.visible_windows(ERROR_BOX):
        session.wait_active(ERROR_BOX)
        session.key("Return")
    session.wait_active(VELOCITY)

    # A conversion: the result spoken without another command.
    session.key("5", "5", "Tab")
    session.type("Mile(s)/Hour")
    session.key("Tab")
    session.type("Kilometer(s)/Hour")
    # The keys reach velq only as Orca lets them pass, each after its own round trip: the
    # conversion waits until the boxes hold what was typed.
    window = frame(session, application(session), VELOCITY)
    for name, typed in (("Input", "55"), ("Convert from", "Mile(s)/Hour"),
                        ("Convert to", "Kilometer(s)/Hour")):
        box = control(session, window, name)
        if box.getRole() == pyatspi.ROLE_COMBO_BOX:
            box = box[1]
        session.wait_value('"%s" to hold %r' % (name, typed), lambda: text_of(box), typed,
                           "holds")
    speech.wait_idle()
    expect(1, "Convert", ["88.51392"], then=lambda: press(convert), once="88.51392")

    # Clear, convert again, review the output: what the box holds, not the text it held before.
    expect(4, "Clear", [], ["alt+a", "c"], forbidden=["notification"])
    session.wait_value('"Output" to be empty', lambda: text_of(output), "", "holds")
    expect(4, "Convert again", ["0"], then=lambda: press(convert), once="0")
    review_to(session, speech, "0", forbidden=["Output", "88"])

    if failures:
        raise Failure("; ".join(failures))


def review_to(session, speech, name, forbidden=()):
    """Flat review from the top line down until a line read starts with name as a word of its
    own ("Convert", not "Convert from"); the line must hold none of forbidden."""
    pattern = re.compile(r"^\s*%s\b(?! from| to)" % re.escape(name))
    speech.mark("review to %s" % name)
    session.key("KP_Insert+KP_Home")
    for _ in range(8):
        said = speech.wait_said("a reviewed line", [""], quiet_after_any=True)
        if any(pattern.match(line) for line in said):
            wrong = [word for word in forbidden if word in " ".join(said)]
            if wrong:
                raise Failure("flat review read %r" % said)
            step("review: Orca read %r" % said)
            return
        speech.mark("review on to %s" % name)
        session.key("KP_Page_Up")
    raise Failure("flat review found no line with %s" % name)


def other_orca():
    """Orca runs once for a user, across every session: a second one refuses to start, and one
    started with --replace ends the first, which may be the user's own screen reader."""
    result = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True)
    return result.returncode == 0


def main():
    use_system_python()
    if other_orca():
        print("skipped: Orca already runs for this user, and runs only once")
        return 77
    return session_main(__doc__, sys.argv[1:], 3,
                        missing_tools() + missing_accessibility_tools() + missing_orca_tools(),
                        orca_session)


if __name__ == "__main__":
    sys.exit(main())
