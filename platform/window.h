// A top-level window: created, loaded once, shown (modeless or modal), hidden, destroyed.
#pragma once

#include "geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace velq::platform {

namespace detail {
class WindowParts;
}

// Sizable: the user may make the window larger, never smaller than it was laid out in.
enum class Border { None, FixedSingle, Sizable };

struct WindowOptions {
    std::string name;    // the object name tests and accessibility tools look for
    std::string caption; // kept letter for letter, blanks included
    Size client;         // the area below the menu bar, which the controls are laid out in
    Border border = Border::Sizable;
    Colour background = colours::darkGrey;
    bool showInTaskbar = true;
    // A window with boxes to type or read in asks for its face to be made smaller, once its Load
    // has filled them, until every box shows its texts whole (and again when the style changes).
    // A window without one keeps the windows' face as it is and never measures: measuring loads
    // the fonts before the window first shows rather than when it is first painted, which would
    // hold back the first window up.
    bool fitTextToBoxes = false;
};

// Destroying the Window object destroys the window and every control on it. Never destroy it from
// inside one of its own handlers: hand it to platform::destroyLater() instead.
class Window {
public:
    explicit Window(const WindowOptions &options);
    ~Window();
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    // Runs once, just before the first show.
    void onLoad(std::function<void()> handler);
    // A close request from the window system (close button, Alt+F4) never closes the window by
    // itself: the handler runs instead, right after the request, and decides. Without a handler
    // the request is refused.
    // A window is left once: once hidden or closed it runs neither this handler nor its menu
    // commands, so a request or command still on its way when it was left does nothing.
    void onCloseRequest(std::function<void()> handler);

    void show();
    // Returns when the window has been closed; no other window takes input meanwhile.
    void showModal();
    void hide();
    // Closes the window for good; the program ends when no other window is shown.
    void close();
    bool isVisible() const;

    // left = (screen width - window width) / 2, top likewise; the window keeps that place.
    void centre();
    // A missing or unreadable file leaves the window without an icon of its own.
    void setIcon(const std::string &path);

private:
    // The controls, the menu bar and the timers on the window reach its widget this way alone.
    friend class detail::WindowParts;
    // The window's widget itself, which the Window alone owns: a private implementation, so that
    // the contract names no Qt class (platform/qt/windowparts.h tells it from a handle).
    class Impl;

    void load();

    std::unique_ptr<Impl> m_widget;
    std::function<void()> m_onLoad;
    bool m_loaded = false;
};

} // namespace velq::platform
