// Whether a window, or a widget on it, takes what reaches it now: nothing while a message box or
// the help window is open over it, and nothing once it has been left, so that a command, a close
// request or an assistive tool's action still on its way then does nothing. Used by the platform
// layer only.
#pragma once

class QWidget;

namespace velq::platform::detail {

// Whether a message box or the help window is open over the window.
bool beneathModalWindow(const QWidget &window);

// Whether the window's menu commands and close requests run: only while it is shown and not
// beneath a message box or the help window. A window that has been left (hidden or closed) takes
// none, so a command or close request still on its way when it was left does nothing.
bool takesCommands(const QWidget &window);

// Whether the mouse and the keyboard could reach the widget now: shown, enabled, and not beneath
// a message box or the help window. What an assistive tool asks of a widget that takes no input
// does nothing.
bool takesInput(const QWidget *widget);

} // namespace velq::platform::detail
