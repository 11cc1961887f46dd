// frmIndex, the main menu: six picture tiles, one per category, and the Exit, Help and About menus.
#pragma once

#include "assets/shippedpictures.h"
#include "engine/category.h"
#include "platform/controls.h"
#include "platform/menubar.h"
#include "platform/programfolder.h"
#include "platform/window.h"

#include <string_view>
#include <vector>

namespace velq::windows {

// The picture tile that opens a category's window.
struct MainMenuTile {
    engine::Category category;
    std::string_view name;
    int left; // twips; the picture's size is its own
    int top;
    assets::Picture picture;
};

const MainMenuTile &mainMenuTile(engine::Category category);

// The commands that lead out of the main menu.
class MainMenuCommands {
public:
    virtual ~MainMenuCommands() = default;

    // Shows the category's window; the main menu hides itself afterwards.
    virtual void openCategory(engine::Category category) = 0;
    virtual void showHelp() = 0;
    virtual void showAboutProgram() = 0;
    virtual void showAboutAuthor() = 0;
};

class MainMenu {
public:
    MainMenu(MainMenuCommands &commands, const platform::ProgramFolder &folder);

    void show(); // runs the Load the first time; later shows keep the window's place
    void hide();
    void exit(); // the program ends with the last window

private:
    void load();

    MainMenuCommands &m_commands;
    platform::ProgramFolder m_folder;
    platform::Window m_window;
    std::vector<platform::Picture> m_tiles;
    platform::MenuBar m_menuBar;
};

} // namespace velq::windows
