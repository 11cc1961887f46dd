// How the platform reaches the Qt objects of a window's parts: a Window's client area and menu
// bar, and the widgets, menus and commands behind the contract's handles.
#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace velq::platform {
class ActionHandle;
class MenuBarHandle;
class MenuHandle;
class WidgetHandle;
class Window;
} // namespace velq::platform

namespace velq::platform::detail {

// The controls and the timers on a window are made on its client area, and its menu bar goes
// above that area. A class rather than free functions, so that window.h can let it in by its
// name alone.
class WindowParts {
public:
    // The area below the menu bar, which the controls are laid out in.
    static QWidget *clientArea(Window &window);
    // The window owns the bar from then on.
    static void setMenuBar(Window &window, QMenuBar *bar);
};

// A control, the menu bar, a menu and a menu item are handles to Qt objects their window owns:
// each keeps a pointer to a type that the contract declares by name only and that is the Qt
// object's own address, so that the contract names no Qt class. A handle needs no allocation of
// its own and copies like the pointer it is, as Menu and MenuItem are returned by value; a Window
// and a Timer, which own their Qt object, hold it as their private Impl instead. Only the
// conversion there and back is ever made, and a widget of a class of the platform's own is handed
// over as the QWidget it is.
inline WidgetHandle *handleOf(QWidget *widget)
{
    return reinterpret_cast<WidgetHandle *>(widget);
}
inline QWidget *qtObject(WidgetHandle *handle)
{
    return reinterpret_cast<QWidget *>(handle);
}

inline MenuBarHandle *handleOf(QMenuBar *bar)
{
    return reinterpret_cast<MenuBarHandle *>(bar);
}
inline QMenuBar *qtObject(MenuBarHandle *handle)
{
    return reinterpret_cast<QMenuBar *>(handle);
}

inline MenuHandle *handleOf(QMenu *menu)
{
    return reinterpret_cast<MenuHandle *>(menu);
}
inline QMenu *qtObject(MenuHandle *handle)
{
    return reinterpret_cast<QMenu *>(handle);
}

inline ActionHandle *handleOf(QAction *action)
{
    return reinterpret_cast<ActionHandle *>(action);
}
inline QAction *qtObject(ActionHandle *handle)
{
    return reinterpret_cast<QAction *>(handle);
}

} // namespace velq::platform::detail
