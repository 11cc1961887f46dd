#include "multilinetextbox.h"

#include "qt/qtstrings.h"
#include "qt/windowparts.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVariant>

namespace velq::platform {

namespace {
constexpr const char *textProperty = "text";

QPlainTextEdit *editOf(WidgetHandle *widget)
{
    return static_cast<QPlainTextEdit *>(detail::qtObject(widget));
}

// Laying out one paragraph costs more than in proportion to its length: a file of one line of
// megabytes would keep the box busy for minutes. Such a line is shown as paragraphs of at most
// this many characters, broken after a blank where there is one near the end, so that it reads
// like the box's own wrapping; the text itself is not changed.
constexpr qsizetype longestShownLine = 1000;
constexpr qsizetype blankSearch = 100;

QString withLongLinesBroken(const QString &text)
{
    QString shown;
    shown.reserve(text.size() + text.size() / longestShownLine + 1);
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        qsizetype start = lineStart;
        while (lineEnd - start > longestShownLine) {
            qsizetype end = start + longestShownLine;
            for (qsizetype j = end; j > end - blankSearch; --j) {
                if (text[j - 1] == QLatin1Char(' ') || text[j - 1] == QLatin1Char('\t')) {
                    end = j;
                    break;
                }
            }
            if (text[end - 1].isHighSurrogate())
                --end;
            shown += QStringView(text).sliced(start, end - start);
            shown += QLatin1Char('\n');
            start = end;
        }
        shown += QStringView(text).sliced(start, lineEnd - start);
        if (lineEnd < text.size())
            shown += QLatin1Char('\n');
        lineStart = lineEnd + 1;
    }
    return shown;
}

} // namespace

MultiLineTextBox::MultiLineTextBox(Window &window, std::string_view name, Rect place)
    : Control(detail::handleOf(new QPlainTextEdit(detail::WindowParts::clientArea(window))), name,
              place)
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
    // Assistive tools edit a box's text through its document, read-only or not; the box takes
    // each such edit back at once. Setting the text leaves nothing to take back.
    QTextDocument *document = edit->document();
    QObject::connect(document, &QTextDocument::contentsChanged, edit, [document] {
        if (document->isUndoAvailable())
            document->undo();
    });
}

std::string MultiLineTextBox::text() const
{
    return detail::fromQString(editOf(m_widget)->property(textProperty).toString());
}

void MultiLineTextBox::setText(std::string_view text)
{
    const QString exact = detail::toQString(text);
    editOf(m_widget)->setProperty(textProperty, exact);
    // The document keeps paragraphs, not line ends: a CR LF pair or a lone CR would otherwise
    // show as a stray mark or vanish, and what the box reads back would differ from the file.
    QString shown = exact;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    editOf(m_widget)->setPlainText(withLongLinesBroken(shown));
}

} // namespace velq::platform
