#include "lineedit.h"

#include "accessibility.h"
#include "keycodes.h"

#include "platform/controls.h"

#include <QApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QPointer>

namespace velq::platform::detail {

LineEdit::LineEdit(QWidget *parent) : QLineEdit(parent)
{
    setAccessibleKind(this, AccessibleKind::LineEdit);
    updateSelectionColours();
}

void LineEdit::setTextByProgram(const QString &text)
{
    m_left.reset();
    setText(text);
}

bool LineEdit::event(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange && !m_settingSelectionColours)
        updateSelectionColours();
    // A line edit claims Ctrl+V, Ctrl+C... before any shortcut; while a key handler is set,
    // every key that types a character goes to that handler and nowhere else.
    if (event->type() == QEvent::ShortcutOverride && onKeyPress &&
        characterCode(*static_cast<QKeyEvent *>(event)) != 0) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void LineEdit::keyPressEvent(QKeyEvent *event)
{
    if (!onKeyPress) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int typed = characterCode(*event);
    if (typed == 0) {
        // Keys that type nothing keep their editing and focus behaviour; a text that would
        // slip past the handler is not inserted.
        if (insertsText(*event))
            event->ignore();
        else
            QLineEdit::keyPressEvent(event);
        return;
    }
    // A key that types more than one character (a layout's multi-character key, or presses
    // joined by the platform) has each of them meet the handler.
    if (event->text().toUcs4().size() > 1 && !isKeypadDecimalPoint(*event)) {
        typeCharacters(event->text());
        event->accept();
        return;
    }
    int code = typed;
    onKeyPress(code);
    // Ctrl+H stands for Backspace, as the code says, though the line edit has no such key. A
    // keypad decimal key that prints a comma has its point inserted rather than its comma.
    if (code == keyBackspace)
        backspace();
    else if (code == typed && !isKeypadDecimalPoint(*event))
        QLineEdit::keyPressEvent(event);
    else if (code != 0)
        insertCharacter(code);
    event->accept();
}

// What an input method commits (a dead key's or the compose key's character, a character
// entered by its code, whatever an input method on X or Wayland sends) meets the handler one
// character at a time, exactly as if each were typed; only its uncommitted text, which the
// box shows underlined and never holds, passes as it comes.
void LineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!onKeyPress || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString committed = event->commitString();
    QInputMethodEvent uncommitted(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&uncommitted);
    // Text the commit replaces is selected, for the first character let in to replace, as
    // a typed one replaces a selection.
    if (event->replacementLength() > 0)
        setSelection(cursorPosition() + event->replacementStart(), event->replacementLength());
    typeCharacters(committed);
    event->accept();
}

// Text dropped on the box from elsewhere is typed into it, character by character, at the
// place it is dropped on; moving the box's own text within it types nothing new.
void LineEdit::dropEvent(QDropEvent *event)
{
    if (!onKeyPress || event->source() == this || !event->mimeData()->hasText() || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    typeCharacters(event->mimeData()->text());
    // Copied, never moved: the program it came from keeps its text whatever the rules refused.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// The box keeps caret and selection across focus changes, as the windows expect; Qt would
// select all on Tab and deselect on leaving (even after the leaving, by a posted event), so
// they are noted on the way out and brought back on the way in while the text is the same.
void LineEdit::focusInEvent(QFocusEvent *event)
{
    Place place = current();
    if (m_left && m_left->text == text())
        place = *m_left;
    m_left.reset();
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason)
        restore(place);
    // A message box, a menu or another program taking the keyboard for a while and giving it
    // back is no focus entry: the box stayed its window's focus control meanwhile. The first
    // focus of a new window is one, whatever its reason.
    const bool entry = !m_holdsWindowFocus;
    m_holdsWindowFocus = true;
    updateSelectionColours();
    if (entry && onGotFocus)
        changeSelectionAsFocusArrives(this, onGotFocus);
}

void LineEdit::focusOutEvent(QFocusEvent *event)
{
    const Place place = current();
    QLineEdit::focusOutEvent(event);
    restore(place);
    m_left = place;
    m_holdsWindowFocus = event->reason() == Qt::ActiveWindowFocusReason ||
                         event->reason() == Qt::PopupFocusReason ||
                         event->reason() == Qt::MenuBarFocusReason;
    updateSelectionColours();
}

// Each character goes to the handler as its code, then is inserted, replaced or dropped as
// the handler leaves the code. The handler may show a message box, during which the box may
// go with its window.
void LineEdit::typeCharacters(const QString &text)
{
    const QPointer<LineEdit> alive(this);
    for (const char32_t character : text.toUcs4()) {
        int code = static_cast<int>(character);
        onKeyPress(code);
        if (!alive)
            return;
        if (code == keyBackspace)
            backspace();
        else if (code != 0)
            insertCharacter(code);
    }
}

void LineEdit::insertCharacter(int code)
{
    const auto character = static_cast<char32_t>(code);
    insert(QString::fromUcs4(&character, 1));
}

// The selection survives the focus leaving, but only the box that holds its window's focus
// shows it: another box draws its selected text in its plain colours, so that one field at a
// time looks selected.
void LineEdit::updateSelectionColours()
{
    const bool shown = hasFocus() || m_holdsWindowFocus;
    const QPalette standard = QApplication::palette(this);
    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Highlight,
                         shown ? standard.color(group, QPalette::Highlight)
                               : colours.color(group, QPalette::Base));
        colours.setColor(group, QPalette::HighlightedText,
                         shown ? standard.color(group, QPalette::HighlightedText)
                               : colours.color(group, QPalette::Text));
    }
    if (colours == palette())
        return;
    m_settingSelectionColours = true;
    setPalette(colours);
    m_settingSelectionColours = false;
}

LineEdit::Place LineEdit::current() const
{
    return {text(), cursorPosition(), selectionStart(), selectionLength()};
}

void LineEdit::restore(const Place &place)
{
    if (place.start < 0 || place.length == 0) {
        setCursorPosition(place.cursor);
    } else if (place.cursor == place.start) {
        setSelection(place.start + place.length, -place.length);
    } else {
        setSelection(place.start, place.length);
    }
}

} // namespace velq::platform::detail
