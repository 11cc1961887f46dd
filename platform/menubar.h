// A window's menu bar: submenus, command items, separator lines, access keys (the letter after &)
// and Ctrl shortcuts.
#pragma once

#include <functional>
#include <string_view>

class QAction;
class QMenu;
class QMenuBar;

namespace velq::platform {

class Window;

class MenuItem {
public:
    // The handler runs when the command is chosen; on Wayland, one chosen in an open menu runs
    // once the window has the keyboard back from the menu.
    void onClick(std::function<void()> handler);

private:
    friend class Menu;
    friend class MenuBar;
    explicit MenuItem(QAction *action) : m_action(action) {}

    QAction *m_action; // owned by its menu
};

class Menu {
public:
    Menu addMenu(std::string_view name, std::string_view caption);
    // ctrlLetter 'P' gives the shortcut Ctrl+P; 0 gives none.
    MenuItem addItem(std::string_view name, std::string_view caption, char ctrlLetter = 0);
    void addSeparator(std::string_view name);

private:
    friend class MenuBar;
    explicit Menu(QMenu *menu) : m_menu(menu) {}

    QMenu *m_menu; // owned by the menu bar
};

// Lives on its window for the window's life; it takes no room from the controls' area.
class MenuBar {
public:
    explicit MenuBar(Window &window);

    Menu addMenu(std::string_view name, std::string_view caption);
    // A command on the bar itself, without a submenu.
    MenuItem addItem(std::string_view name, std::string_view caption);

private:
    QMenuBar *m_bar; // owned by the window
};

} // namespace velq::platform
