// One category window opened as the main menu opens it, with recorded message boxes and beeps,
// for the tests of its input box and its commands.
#pragma once

#include "guitestsupport.h"
#include "windows/categorywindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace velq::testing {

class NoNavigation final : public windows::Navigator {
public:
    void returnToMainMenu() override {}
    void showHelp() override {}
};

struct CategoryWindowFixture {
    explicit CategoryWindowFixture(engine::Category category)
        : spec(windows::categoryWindowSpec(category)),
          window(spec, {alerts, navigator, platform::ProgramFolder(folder.path())})
    {
        window.show();
        top = topLevel(QString::fromUtf8(spec.name.data(), qsizetype(spec.name.size())));
        // A bare X server activates no window by itself; offscreen this is already so.
        top->activateWindow();
        ready = QTest::qWaitForWindowActive(top) &&
                QTest::qWaitFor([this] { return QApplication::focusWidget() == txtEnter(); });
        alerts.look = [this] { return state(txtEnter()); };
    }

    QLineEdit *txtEnter() const { return top->findChild<QLineEdit *>("txtEnter"); }
    QLineEdit *txtOutput() const { return top->findChild<QLineEdit *>("txtOutput"); }
    QComboBox *combo(const char *name) const { return top->findChild<QComboBox *>(name); }
    QAction *action(const char *name) const { return top->findChild<QAction *>(name); }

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

    const windows::CategoryWindowSpec &spec;
    RecordingAlerts alerts;
    NoNavigation navigator;
    PictureFolder folder;
    windows::CategoryWindow window;
    QWidget *top = nullptr;
    bool ready = false;
};

// Sends one key where the keyboard is, an open menu included: a single character as typed ("1",
// ".", "/"), otherwise a key sequence by name ("Ctrl+V", "Shift+Ins", "Return", "Shift+Tab").
inline void press(const QString &key)
{
    QWidget *target = nullptr; // Qt Test then picks the open menu or the focus window
    if (key.size() == 1) {
        QTest::keyClick(target, key.at(0).toLatin1());
        return;
    }
    const QKeyCombination combination = QKeySequence::fromString(key)[0];
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
}

} // namespace velq::testing
