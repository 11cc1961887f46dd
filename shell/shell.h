// The program's windows and the ways between them.
#pragma once

#include "platform/alerts.h"
#include "platform/programfolder.h"
#include "windows/categorywindow.h"
#include "windows/mainmenu.h"
#include "windows/navigator.h"
#include "windows/splashwindow.h"

#include <memory>

namespace velq::shell {

class Shell final : public windows::Navigator, public windows::MainMenuCommands {
public:
    // splashPace: tests run the start-up sequence faster than life.
    Shell(platform::Alerts &alerts, platform::ProgramFolder folder,
          windows::SplashPace splashPace = windows::SplashPace::nominal());
    ~Shell() override;

    // The splash window, the first window of the program; it hands over to the main menu.
    void start();

    // windows::MainMenuCommands
    void openCategory(engine::Category category) override;
    void showHelp() override;
    void showAboutProgram() override;
    void showAboutAuthor() override;

    // windows::Navigator
    void returnToMainMenu() override;

private:
    void handOverFromSplash();
    windows::MainMenu &mainMenu();

    platform::Alerts &m_alerts;
    platform::ProgramFolder m_folder;
    windows::SplashPace m_splashPace;
    // Built at the first hand-over from the splash, so that the splash appears without waiting
    // for the tiles and menus of a window that is not shown yet.
    std::unique_ptr<windows::MainMenu> m_mainMenu;
    std::unique_ptr<windows::SplashWindow> m_splash;
    // At most one category window exists: the main menu is hidden while one is shown.
    std::unique_ptr<windows::CategoryWindow> m_categoryWindow;
};

} // namespace velq::shell
