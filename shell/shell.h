// The program's windows and the ways between them.
#pragma once

#include "mainmenu.h"
#include "platform/alerts.h"
#include "platform/programfolder.h"
#include "windows/categorywindow.h"
#include "windows/navigator.h"

#include <memory>

namespace velq::shell {

class Shell final : public windows::Navigator, public MainMenuCommands {
public:
    Shell(platform::Alerts &alerts, platform::ProgramFolder folder);
    ~Shell() override;

    // The first window of the program.
    void start();

    // MainMenuCommands
    void openCategory(engine::Category category) override;
    void showHelp() override;
    void showAboutProgram() override;
    void showAboutAuthor() override;

    // windows::Navigator
    void returnToMainMenu() override;

private:
    platform::Alerts &m_alerts;
    platform::ProgramFolder m_folder;
    MainMenu m_mainMenu;
    // At most one category window exists: the main menu is hidden while one is shown.
    std::unique_ptr<windows::CategoryWindow> m_categoryWindow;
};

} // namespace velq::shell
