#include "helpwindow.h"

#include "platform/readmefile.h"

namespace velq::windows {

HelpWindow::HelpWindow(const platform::ProgramFolder &folder)
    : m_folder(folder), m_window({.name = "frmHelp",
                                  .caption = " VELQ   Help",
                                  .client = {5970, 4140},
                                  .border = platform::Border::None,
                                  .background = platform::colours::black,
                                  .showInTaskbar = false,
                                  .fitTextToBoxes = true}),
      m_text(m_window, "txtHelp", {120, 120, 5775, 3615}),
      m_closeButton(m_window, "cmdOK", {2520, 3840, 735, 255}, "&Close")
{
    platform::Control::setTabOrder({&m_text, &m_closeButton});
    m_text.setAccessibleText("Help text", "The read-me file of the program");
    m_closeButton.onClick([this] { close(); });
    // Without a title bar there is no close button, but the window system can still ask (Alt+F4):
    // that means Close.
    m_window.onCloseRequest([this] { close(); });
    m_window.onLoad([this] { load(); });
}

void HelpWindow::load()
{
    m_window.centre();
    // Creates the file empty when it is missing; a file that cannot be read says why in the box.
    m_text.setText(platform::readReadMeText(m_folder.file("ReadMe.txt")));
    m_text.setFocus();
}

void HelpWindow::showModal()
{
    m_window.showModal();
}

void HelpWindow::close()
{
    m_window.close();
}

} // namespace velq::windows
