#include "multilinetextbox.h"

#include "qtstrings.h"

#include <QPlainTextEdit>
#include <QVariant>

namespace velq::platform {

namespace {
constexpr const char *textProperty = "text";

QPlainTextEdit *editOf(QWidget *widget)
{
    return static_cast<QPlainTextEdit *>(widget);
}
} // namespace

MultiLineTextBox::MultiLineTextBox(Window &window, std::string_view name, Rect place)
    : Control(new QPlainTextEdit(clientOf(window)), name, place)
{
    QPlainTextEdit *edit = editOf(m_widget);
    edit->setReadOnly(true);
    // Read-only alone would leave only the mouse to select with; the keyboard moves a caret too.
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setFocusPolicy(Qt::StrongFocus);
    // Tab leaves a box the user cannot type into.
    edit->setTabChangesFocus(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setProperty(textProperty, QString());
}

std::string MultiLineTextBox::text() const
{
    return fromQString(m_widget->property(textProperty).toString());
}

void MultiLineTextBox::setText(std::string_view text)
{
    const QString exact = toQString(text);
    m_widget->setProperty(textProperty, exact);
    // The document keeps paragraphs, not line ends: a CR LF pair or a lone CR would otherwise
    // show as a stray mark or vanish, and what the box reads back would differ from the file.
    QString shown = exact;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    editOf(m_widget)->setPlainText(shown);
}

} // namespace velq::platform
