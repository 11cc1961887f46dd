// Which window system the windows go to, chosen before Qt connects to one.
//
// In a Wayland session whose compositor draws no title bars for Wayland programs (it offers no
// xdg-decoration; GNOME's compositor is one), Qt draws its own: they cut the captions of the
// narrow windows and show buttons the windows ask not to have, and message boxes land beside
// their window rather than over it. There the program prefers the session's X server (XWayland),
// where the compositor draws the same title bars as for every other X program and puts boxes over
// their window. A compositor that draws title bars itself (KDE's, sway...) keeps the program on
// Wayland, and a platform the user names (QT_QPA_PLATFORM, -platform) always wins.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace velq::platform::detail {

// What the environment and the command line say about the session.
struct SessionFacts {
    std::string qtPlatform;        // QT_QPA_PLATFORM
    bool platformArgument = false; // -platform on the command line
    std::string display;           // DISPLAY: an X server, XWayland in a Wayland session
    std::string waylandDisplay;    // WAYLAND_DISPLAY
    std::string waylandSocket;     // WAYLAND_SOCKET: a connection handed over by the launcher
    std::string sessionType;       // XDG_SESSION_TYPE
    std::string runtimeDir;        // XDG_RUNTIME_DIR
};

SessionFacts currentSessionFacts(int argc, char **argv);

// Where a Wayland client finds the compositor: WAYLAND_DISPLAY (wayland-0 when it is unset), as
// a path of its own when absolute, otherwise in XDG_RUNTIME_DIR. Empty when there is none.
std::string waylandSocketPath(const SessionFacts &facts);

using DecorationQuery = std::function<std::optional<bool>(const std::string &socketPath)>;

// The value for QT_QPA_PLATFORM that prefers X ("xcb;wayland", Wayland still taken when the X
// server cannot be reached), or empty to leave Qt's own choice.
std::string preferredQtPlatform(const SessionFacts &facts, const DecorationQuery &drawsDecorations);

// Sets QT_QPA_PLATFORM for the QApplication about to be made, when X is preferred.
void chooseWindowSystem(int argc, char **argv);

} // namespace velq::platform::detail
