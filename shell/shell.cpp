#include "shell.h"

#include "platform/application.h"

namespace velq::shell {

Shell::Shell(platform::Alerts &alerts, platform::ProgramFolder folder)
    : m_alerts(alerts), m_folder(std::move(folder)), m_mainMenu(*this, m_folder)
{
}

Shell::~Shell() = default;

void Shell::start()
{
    // The splash window frmBegin will come first and hand over to the main menu.
    m_mainMenu.show();
}

void Shell::openCategory(engine::Category category)
{
    m_categoryWindow = std::make_unique<windows::CategoryWindow>(
        windows::categoryWindowSpec(category), windows::WindowServices{m_alerts, *this, m_folder});
    m_categoryWindow->show();
}

void Shell::returnToMainMenu()
{
    m_mainMenu.show();
    m_categoryWindow->hide();
    // The request comes from one of the window's own handlers, so it is destroyed only once that
    // handler has finished; the next opening builds the window afresh.
    platform::post(
        [closing = std::shared_ptr<windows::CategoryWindow>(std::move(m_categoryWindow))] {});
}

// The help window frmHelp.
void Shell::showHelp() {}

// The About boxes.
void Shell::showAboutProgram() {}
void Shell::showAboutAuthor() {}

} // namespace velq::shell
