// The window of one category: input box, two unit lists, the convert picture and the output box.
#pragma once

#include "categorywindowkind.h"
#include "navigator.h"
#include "platform/alerts.h"
#include "platform/controls.h"
#include "platform/menubar.h"
#include "platform/programfolder.h"
#include "platform/window.h"

namespace velq::windows {

// What the shell hands a category window when it opens one.
struct WindowServices {
    platform::Alerts &alerts;
    Navigator &navigator;
    platform::ProgramFolder folder;
};

class CategoryWindow {
public:
    CategoryWindow(const CategoryWindowKind &kind, WindowServices services);

    void show(); // runs the Load the first time
    void hide();

private:
    // The commands by what they do; their object names are those of buildMenu (mnuPaste...).
    struct Menu {
        platform::MenuItem paste;
        platform::MenuItem copy;
        platform::MenuItem clear;
        platform::MenuItem help;
        platform::MenuItem mainMenu;
    };
    static Menu buildMenu(platform::MenuBar &bar, const CategoryWindowKind &kind);

    void load();
    void convert();
    void mainMenu();
    void filterKey(int &keyAscii);
    void paste();
    void copy();
    void clear();
    void complain(std::string_view text);

    const CategoryWindowKind &m_kind;
    WindowServices m_services;

    platform::Window m_window;
    // The controls by what they are, each with its object name, which tests and screen readers
    // look for.
    platform::TextBox m_input;          // txtEnter
    platform::ComboBox m_fromUnit;      // cmbChoose
    platform::Picture m_convertPicture; // Image1
    platform::TextBox m_output;         // txtOutput
    platform::ComboBox m_toUnit;        // cmbChoose2
    platform::MenuBar m_menuBar;
    Menu m_menu;
};

} // namespace velq::windows
