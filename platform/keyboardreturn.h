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

    QWidget *opener() const { return m_opener; }

private:
    QPointer<QWidget> m_opener;
};

} // namespace velq::platform::detail
