// Gives the keyboard back to the window that opened a message box or the help window once it
// closes. A window manager usually does that; without one (kiosk sessions, some remote desktops)
// the X focus falls to the root window and the window beneath would never get its keys back.
#pragma once

#include <QPointer>
#include <QWidget>

namespace velq::platform::detail {

class KeyboardReturn {
public:
    KeyboardReturn();
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn &) = delete;
    KeyboardReturn &operator=(const KeyboardReturn &) = delete;

    // The window that opened the box: the active one; when the window system has given none of
    // the program's windows the keyboard (a command run from a screen reader while another
    // program has it), the program's one shown window.
    QWidget *opener() const { return m_opener; }
    // Makes a window that is no dialog (the help window) belong to the opener, as a message box
    // belongs to the window it is made for: the window manager or compositor places it with its
    // opener and keeps it above. Without it, Qt makes a window of its kind on X belong to the
    // program's hidden group leader window instead, which window managers place as a window of
    // its own (weston's puts it in the screen's corner).
    void attach(QWidget &window) const;

private:
    QPointer<QWidget> m_opener;
};

} // namespace velq::platform::detail
