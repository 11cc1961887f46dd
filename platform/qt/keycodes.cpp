#include "keycodes.h"

#include "platform/controls.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QString>

#include <utility>

namespace velq::platform::detail {

namespace {
// The control code of an editing command that the line edit binds to a key other than Ctrl+letter,
// so that the key reaches the handler as the Ctrl+letter it stands for; 0 for none. The keys of
// the classic clipboard commands count on every platform, whatever else the platform's key scheme
// binds (Ctrl+Shift+Insert and the F-keys on X11, Alt+Backspace elsewhere).
int commandCode(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (key == Qt::Key_Insert && modifiers == Qt::ShiftModifier)
        return keyPaste;
    if (key == Qt::Key_Insert && modifiers == Qt::ControlModifier)
        return keyCopy;
    if (key == Qt::Key_Delete && modifiers == Qt::ShiftModifier)
        return keyCut;
    if (key == Qt::Key_Backspace && modifiers == Qt::ControlModifier)
        return keyDeleteWord;
    static constexpr std::pair<QKeySequence::StandardKey, int> commands[] = {
        {QKeySequence::Paste, keyPaste},
        {QKeySequence::Copy, keyCopy},
        {QKeySequence::Cut, keyCut},
        {QKeySequence::Undo, keyUndo},
        {QKeySequence::Redo, keyRedo},
        {QKeySequence::SelectAll, keySelectAll},
        {QKeySequence::DeleteStartOfWord, keyDeleteWord},
    };
    for (const auto &[command, code] : commands) {
        if (event.matches(command))
            return code;
    }
    return 0;
}

// The keypad's decimal key as X and Wayland number the keys (evdev's KEY_KPDOT, 83, plus 8).
// Qt marks a key as the keypad's only when the layout gives it a keypad symbol; some layouts
// give this key a plain comma or momayyez, which only its number tells from the main keyboard's.
constexpr quint32 keypadDecimalKeyCode = 91;
} // namespace

bool isKeypadDecimalPoint(const QKeyEvent &event)
{
    if (!(event.modifiers() & Qt::KeypadModifier) && event.nativeScanCode() != keypadDecimalKeyCode)
        return false;
    const QString text = event.text();
    return text == QLatin1String(".") || text == QLatin1String(",") ||
           text == QStringView(u"\u066b");
}

int characterCode(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const int key = event.key();
    const bool altOrMeta = modifiers & (Qt::AltModifier | Qt::MetaModifier);
    if ((modifiers & Qt::ControlModifier) && !altOrMeta && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    if (const int code = commandCode(event))
        return code;
    if (altOrMeta || (modifiers & Qt::ControlModifier))
        return 0;
    switch (key) {
    case Qt::Key_Backspace:
        return keyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keyEnter;
    case Qt::Key_Escape:
        return keyEscape;
    default:
        break;
    }
    if (isKeypadDecimalPoint(event))
        return '.';
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return 0;
    return text.at(0).unicode();
}

bool insertsText(const QKeyEvent &event)
{
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace velq::platform::detail
