#include "keyboardreturn.h"

#include <QApplication>
#include <QWindow>

namespace velq::platform::detail {

namespace {

QWidget *openingWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // The program shows one window at a time besides its boxes; with two, no guess is made.
    QWidget *shown = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || widget->windowType() == Qt::Popup ||
            widget->windowType() == Qt::ToolTip)
            continue;
        if (shown)
            return nullptr;
        shown = widget;
    }
    return shown;
}

} // namespace

KeyboardReturn::KeyboardReturn() : m_opener(openingWindow()) {}

KeyboardReturn::~KeyboardReturn()
{
    // A window that the closing box's command hid or closed meanwhile stays as it is.
    if (m_opener && m_opener->isVisible())
        m_opener->activateWindow();
}

void KeyboardReturn::attach(QWidget &window) const
{
    if (!m_opener || m_opener == &window)
        return;
    // Gives both their native windows, which hold the relation.
    window.winId();
    m_opener->winId();
    window.windowHandle()->setTransientParent(m_opener->windowHandle());
}

} // namespace velq::platform::detail
