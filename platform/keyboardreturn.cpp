#include "keyboardreturn.h"

#include <QApplication>

namespace velq::platform::detail {

KeyboardReturn::KeyboardReturn() : m_opener(QApplication::activeWindow()) {}

KeyboardReturn::~KeyboardReturn()
{
    // A window that the closing box's command hid or closed meanwhile stays as it is.
    if (m_opener && m_opener->isVisible())
        m_opener->activateWindow();
}

} // namespace velq::platform::detail
