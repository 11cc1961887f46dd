// A window's menu bar: submenus, command items, separator lines, access keys (the letter after &)
// and Ctrl shortcuts.
#pragma once

#include <functional>
#include <string_view>

namespace velq::platform {

class Window;
// Stand for the Qt objects of the bar, a menu and a command, which the window owns
// (platform/qt/windowparts.h).
class MenuBarHandle;
class MenuHandle;
class ActionHandle;

class MenuItem {
public:
    // The handler runs when the command is chosen; on Wayland, one chosen in an open menu runs
    // once the window has the keyboard back from the menu.
    void onClick(std::function<void()> handler);

private:
    friend class Menu;
    friend class MenuBar;
    explicit MenuItem(ActionHandle *action) : m_action(action) {}

    ActionHandle *m_action; // owned by its menu
};

class Menu {
public:
    Menu addMenu(std::string_view name, std::string_view caption);
    // ctrlLetter 'P' gives the shortcut Ctrl+P; 0 gives none.
    MenuItem addItem(std::string_view name, std::string_view caption, char ctrlLetter = 0);
    void addSeparator(std::string_view name);

private:
    friend class MenuBar;
    explicit Menu(MenuHandle *menu) : m_menu(menu) {}

    MenuHandle *m_menu; // owned by the menu bar
};

// Lives on its window for the window's life; it takes no room from the controls' area.
class MenuBar {
public:
    explicit MenuBar(Window &window);

    Menu addMenu(std::string_view name, std::string_view caption);
    // A command on the bar itself, without a submenu.
    MenuItem addItem(std::string_view name, std::string_view caption);

private:
    MenuBarHandle *m_bar; // owned by the window
};

} // namespace velq::platform
