"""velq as assistive technology sees it, through AT-SPI: a private D-Bus session bus for one X
session, the accessibility bus that at-spi2-core starts behind it, and pyatspi to read the tree
and press buttons the way a screen reader or a voice-control tool does.

pyatspi is a Debian package built for Debian's own python3; call use_system_python() first.
"""

import os
import shutil
import sys

from displaysession import Failure, SessionBus

SYSTEM_PYTHON = "/usr/bin/python3"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def use_system_python():
    """Runs this script again under Debian's python3 when the one running it lacks pyatspi."""
    try:
        import pyatspi  # noqa: F401
        return
    except ImportError:
        pass
    if (os.path.exists(SYSTEM_PYTHON) and not os.environ.get("VELQ_SYSTEM_PYTHON")
            and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON)):
        os.environ["VELQ_SYSTEM_PYTHON"] = "1"
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)


def missing_accessibility_tools():
    missing = [tool for tool in ("dbus-daemon", "dbus-send") if shutil.which(tool) is None]
    if not os.path.exists(BUS_LAUNCHER):
        missing.append("at-spi2-core")
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        missing.append("python3-pyatspi")
    return missing


class AccessibilityBus(SessionBus):
    """Starts a session bus for the session's programs and switches accessibility on there, as a
    screen reader does when it starts: velq's bridge then connects by itself."""

    def __enter__(self):
        super().__enter__()
        address = self.session.env["DBUS_SESSION_BUS_ADDRESS"]
        # pyatspi finds the bus through this process's environment; a Wayland session has no
        # X display to look on.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        if "DISPLAY" in self.session.env:
            os.environ["DISPLAY"] = self.session.env["DISPLAY"]
        else:
            os.environ.pop("DISPLAY", None)
        self.session.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                          "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                          "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"])
        return self


def application(session, name="velq"):
    import pyatspi

    def found():
        # A velq that has ended is never coming.
        session.check_program_running()
        desktop = pyatspi.Registry.getDesktop(0)
        return next((app for app in desktop if app is not None and app.name == name), None)
    return session.wait_for("velq on the accessibility bus", found)


def frame(session, app, caption):
    """The shown top-level window of this caption."""
    import pyatspi

    def found():
        for window in app:
            if (window is not None and window.name == caption
                    and window.getState().contains(pyatspi.STATE_SHOWING)):
                return window
        return None
    return session.wait_for('the window "%s" on the accessibility bus' % caption, found)


def descendant(node, name):
    """The first control of this accessible name below node, depth first."""
    for child in node:
        if child is None:
            continue
        if child.name == name:
            return child
        found = descendant(child, name)
        if found is not None:
            return found
    return None


def control(session, window, name):
    return session.wait_for('a control named "%s"' % name, lambda: descendant(window, name))


def action_names(accessible):
    try:
        actions = accessible.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(i) for i in range(actions.nActions)]


def press(accessible):
    """The Press action, as a screen reader or voice control runs it."""
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if "Press" not in names:
        raise Failure('"%s" has no Press action, only %s' % (accessible.name, names))
    actions.doAction(names.index("Press"))


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


# Every way AT-SPI offers to change a text, called on the box whether or not it says it offers
# editing, as a tool that does not check would call it.
EDITS = [
    ("SetTextContents", lambda editable, box: editable.set_text_contents(box, "12")),
    ("InsertText", lambda editable, box: editable.insert_text(box, 1, "12", 2)),
    ("DeleteText", lambda editable, box: editable.delete_text(box, 0, 3)),
    ("CutText", lambda editable, box: editable.cut_text(box, 0, 3)),
    ("PasteText", lambda editable, box: editable.paste_text(box, 0)),
]


def edit_text(accessible, edit):
    """Makes one of the EDITS; an error answer counts as refused, like an unchanged text."""
    from gi.repository import Atspi, GLib

    try:
        dict(EDITS)[edit](Atspi.EditableText, accessible)
    except GLib.Error:
        pass
