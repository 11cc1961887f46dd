#include "shell.h"

#include "platform/application.h"
#include "windows/abouttext.h"
#include "windows/helpwindow.h"

namespace velq::shell {

Shell::Shell(platform::Alerts &alerts, platform::ProgramFolder folder,
             windows::SplashPace splashPace)
    : m_alerts(alerts), m_folder(std::move(folder)), m_splashPace(splashPace)
{
}

Shell::~Shell() = default;

void Shell::start()
{
    m_splash = std::make_unique<windows::SplashWindow>(
        m_folder, [this] { handOverFromSplash(); }, m_splashPace);
    m_splash->show();
}

void Shell::handOverFromSplash()
{
    // The main menu first, so that the program never stands without a shown window.
    mainMenu().show();
    m_splash->hide();
    // The hand-over comes from one of the splash window's own handlers (a tick or Continue).
    platform::destroyLater(std::move(m_splash));
}

windows::MainMenu &Shell::mainMenu()
{
    if (!m_mainMenu)
        m_mainMenu = std::make_unique<windows::MainMenu>(*this, m_folder);
    return *m_mainMenu;
}

void Shell::openCategory(engine::Category category)
{
    // One category window at a time: a second tile click on its way while the first window
    // opens finds the main menu already left.
    if (m_categoryWindow)
        return;
    m_categoryWindow = std::make_unique<windows::CategoryWindow>(
        windows::categoryWindowKind(category), windows::WindowServices{m_alerts, *this, m_folder});
    m_categoryWindow->show();
}

void Shell::returnToMainMenu()
{
    mainMenu().show();
    m_categoryWindow->hide();
    // The request comes from one of the window's own handlers; the next opening builds the window
    // afresh.
    platform::destroyLater(std::move(m_categoryWindow));
}

void Shell::showHelp()
{
    windows::HelpWindow help(m_folder);
    help.showModal();
}

void Shell::showAboutProgram()
{
    m_alerts.messageBox(windows::aboutProgramText(), platform::MessageIcon::Information,
                        windows::aboutProgramTitle);
}

void Shell::showAboutAuthor()
{
    m_alerts.messageBox(windows::aboutAuthorText(), platform::MessageIcon::Information,
                        windows::aboutAuthorTitle);
}

} // namespace velq::shell
