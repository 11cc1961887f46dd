#include "alerts.h"

#include "qt/keyboardreturn.h"
#include "qt/qtstrings.h"

#include <QApplication>
#include <QMessageBox>

namespace velq::platform {

namespace {
QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void DesktopAlerts::messageBox(std::string_view text, MessageIcon icon, std::string_view title)
{
    const detail::KeyboardReturn keyboardReturn;
    QMessageBox box(toQt(icon), detail::toQString(title), detail::toQString(text), QMessageBox::Ok,
                    keyboardReturn.opener());
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

void DesktopAlerts::beep()
{
    QApplication::beep();
}

} // namespace velq::platform
