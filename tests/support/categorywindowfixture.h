// One category window opened as the main menu opens it, with recorded message boxes and beeps,
// for the tests of its input box and its commands.
#pragma once

#include "guitestsupport.h"
#include "windows/categorywindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest>

namespace velq::testing {

// Counts the ways out of the window instead of taking them.
class RecordingNavigator final : public windows::Navigator {
public:
    void returnToMainMenu() override { ++mainMenu; }
    void showHelp() override { ++help; }
    int mainMenu = 0;
    int help = 0;
};

struct CategoryWindowFixture {
    explicit CategoryWindowFixture(engine::Category category, PictureFolder::Contents contents =
                                                                  PictureFolder::Contents::Pictures)
        : kind(windows::categoryWindowKind(category)), folder(contents),
          window(kind, {alerts, navigator, platform::ProgramFolder(folder.path())})
    {
        window.show();
        top = topLevel(QString::fromUtf8(kind.name.data(), qsizetype(kind.name.size())));
        // A bare X server activates no window by itself; offscreen this is already so.
        top->activateWindow();
        ready = QTest::qWaitForWindowActive(top) &&
                QTest::qWaitFor([this] { return QApplication::focusWidget() == inputBox(); });
        alerts.look = [this] { return state(inputBox()); };
    }

    template <typename T = QWidget> T *child(const char *name) const
    {
        return top->findChild<T *>(name);
    }
    QLineEdit *inputBox() const { return testing::inputBox(top); }
    QLineEdit *outputBox() const { return testing::outputBox(top); }
    QComboBox *fromList() const { return testing::fromList(top); }
    QComboBox *toList() const { return testing::toList(top); }
    QWidget *convertPicture() const { return testing::convertPicture(top); }
    QAction *action(const char *name) const { return child<QAction>(name); }

    // The text with the selection in brackets, or with the caret as '|' when nothing is selected;
    // the bare text while the box does not have the focus.
    static QString state(const QLineEdit *box)
    {
        QString text = box->text();
        if (!box->hasFocus())
            return text;
        if (box->hasSelectedText()) {
            const int start = box->selectionStart();
            return text.insert(start + int(box->selectedText().size()), ']').insert(start, '[');
        }
        return text.insert(box->cursorPosition(), '|');
    }

    // What the alerts recorded since the last call: "beep", or a box as its text and the input
    // box's state while it was up ("text @state"), marked where it is not the usual exclamation
    // box titled "Error".
    QStringList takeAlerts()
    {
        QStringList taken;
        for (const AlertEvent &event : alerts.events) {
            if (event.kind == AlertEvent::Kind::Beep) {
                taken << QStringLiteral("beep");
                continue;
            }
            QString box = QString::fromStdString(event.text) + " @" + event.seen;
            if (event.icon == platform::MessageIcon::Critical)
                box += QStringLiteral(" (critical)");
            if (event.icon == platform::MessageIcon::Information)
                box += QStringLiteral(" (information)");
            if (event.title != "Error")
                box += " (titled " + QString::fromStdString(event.title) + ')';
            taken << box;
        }
        alerts.events.clear();
        return taken;
    }

    const windows::CategoryWindowKind &kind;
    RecordingAlerts alerts;
    RecordingNavigator navigator;
    PictureFolder folder;
    windows::CategoryWindow window;
    QWidget *top = nullptr;
    bool ready = false;
};

// Chooses the unit from the list, or types a text that is not in it, as the user would.
inline void choose(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else
        combo->setEditText(text);
}

// Keys that Qt Test cannot name, as X servers and Wayland compositors report them: the keypad's
// decimal key under the layouts that print a point, a comma or a momayyez on it, and the
// momayyez of the main keyboard. Some layouts give the keypad key a plain character, which only
// its key code (91) tells from the main keyboard's.
struct NamedKey {
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    quint32 keyCode;
};

inline const NamedKey namedKeys[] = {
    {"KP_Decimal", Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."), 91},
    {"KP_Separator", Qt::Key_Comma, Qt::KeypadModifier, QStringLiteral(","), 91},
    {"keypad key: comma", Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","), 91},
    {"keypad key: momayyez", 0x066b, Qt::NoModifier, QStringLiteral(u"\u066b"), 91},
    {"momayyez", 0x066b, Qt::ShiftModifier, QStringLiteral(u"\u066b"), 12},
};

// Sends one key where the keyboard is, an open menu included: a single character as typed ("1",
// ".", "/"), a named key above, otherwise a key sequence by name ("Ctrl+V", "Shift+Ins",
// "Return", "Shift+Tab", "Num+5" on the keypad). Text that reaches the focused box by other
// ways than a key is named by its way: "committed: ²" as an input method commits it (a dead key,
// the compose key, an entry by code), "dropped: 1/2" dragged from another program and dropped
// at the box's right end, "one key: 5x" as one key press that types several characters, "tool
// inserts: 12" at the caret and "tool sets: 12" as the whole text, as an assistive tool edits
// through the box's accessible text.
inline void press(const QString &key)
{
    QWidget *focus = QApplication::focusWidget();
    if (key.startsWith(QLatin1String("tool inserts: "))) {
        QAccessible::queryAccessibleInterface(focus)->editableTextInterface()->insertText(
            static_cast<QLineEdit *>(focus)->cursorPosition(), key.sliced(14));
        return;
    }
    if (key.startsWith(QLatin1String("tool sets: "))) {
        QAccessible::queryAccessibleInterface(focus)->setText(QAccessible::Value, key.sliced(11));
        return;
    }
    if (key.startsWith(QLatin1String("committed: "))) {
        QInputMethodEvent event;
        event.setCommitString(key.sliced(11));
        QApplication::sendEvent(focus, &event);
        return;
    }
    if (key.startsWith(QLatin1String("dropped: "))) {
        QMimeData data;
        data.setText(key.sliced(9));
        const QPoint rightEnd(focus->width() - 3, focus->height() / 2);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        // A drop goes only where the drag was taken in on its way.
        QDragEnterEvent enter(rightEnd, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(focus, &enter);
        QDropEvent drop(rightEnd, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(focus, &drop);
        return;
    }
    if (key.startsWith(QLatin1String("one key: "))) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, key.sliced(9));
            QApplication::sendEvent(focus, &event);
        }
        return;
    }
    for (const NamedKey &named : namedKeys) {
        if (key != QLatin1String(named.name))
            continue;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, named.key, named.modifiers, named.keyCode, 0, 0, named.text);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        }
        return;
    }
    QWidget *target = nullptr; // Qt Test then picks the open menu or the focus window
    if (key.size() == 1) {
        QTest::keyClick(target, key.at(0).toLatin1());
        return;
    }
    const QKeyCombination combination = QKeySequence::fromString(key)[0];
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
}

} // namespace velq::testing
