// frmHelp: the read-me file that ships beside the program, in a locked text box.
#pragma once

#include "platform/controls.h"
#include "platform/multilinetextbox.h"
#include "platform/programfolder.h"
#include "platform/window.h"

namespace velq::windows {

class HelpWindow {
public:
    explicit HelpWindow(const platform::ProgramFolder &folder);

    // Loads the file afresh and returns when the window has been closed; no other window takes
    // input meanwhile. A window is shown once: each Help command builds a new one.
    void showModal();

private:
    void load();
    void close();

    platform::ProgramFolder m_folder;
    platform::Window m_window;
    platform::MultiLineTextBox m_text; // txtHelp
    platform::Button m_closeButton;    // cmdOK
};

} // namespace velq::windows
