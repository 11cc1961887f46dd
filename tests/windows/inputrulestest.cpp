// The input box of the category windows as the user types into it: the key filter of the five
// standard windows and of the area window, keys that Qt would treat as its own shortcuts, the
// length limit, and the selection on focus entry.
#include "categorywindowfixture.h"
#include "platform/alerts.h"
#include "platform/controls.h"
#include "platform/menubar.h"
#include "platform/window.h"

#include <QClipboard>
#include <QMenu>

using namespace velq;
using engine::Category;
using testing::CategoryWindowFixture;
using testing::press;

Q_DECLARE_METATYPE(engine::Category)

namespace {
const QString initial = "[(Input Units Here)]";
const QString slash = R"(This Program does not identify the "/" symbol. Please enter 1/2 as .5)";
const QString twoPoints = R"(You cannot enter two "." symbols!)";
const QString onTheClipboard = "789";

// Types the keys one by one and notes, for each, what was heard and shown and how the input box
// looks afterwards: "key: alerts => box".
QStringList typeAndLog(CategoryWindowFixture &w, const QStringList &keys)
{
    QStringList log;
    for (const QString &key : keys) {
        press(key);
        const QStringList alerts = w.takeAlerts();
        log << key + (alerts.isEmpty() ? QString() : ": " + alerts.join(", ")) + " => " +
                   CategoryWindowFixture::state(w.inputBox());
    }
    return log;
}
} // namespace

class InputRulesTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    void typedKeysFollowTheFilterOfTheirWindow_data()
    {
        QTest::addColumn<Category>("category");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("log");

        QTest::newRow("standard window takes digits and any number of points")
            << Category::Temperature << QStringList{"1", ".", "2", ".", "3"}
            << QStringList{"1 => 1|", ". => 1.|", "2 => 1.2|", ". => 1.2.|", "3 => 1.2.3|"};
        QTest::newRow("minus sign beeps and keeps the selection")
            << Category::Velocity << QStringList{"-", "5"}
            << QStringList{"-: beep => " + initial, "5 => 5|"};
        QTest::newRow("slash is explained without a beep")
            << Category::Distance << QStringList{"1", "/", "2"}
            << QStringList{"1 => 1|", "/: " + slash + " @1| => 1|", "2 => 12|"};
        QTest::newRow("letters, signs, comma and space beep")
            << Category::Volume << QStringList{"7", "a", "A", "+", ",", " ", "="}
            << QStringList{"7 => 7|",       "a: beep => 7|",    "A: beep => 7|", "+: beep => 7|",
                           ",: beep => 7|", "\x20: beep => 7|", "=: beep => 7|"};
        QTest::newRow("mass window filters as the standard ones")
            << Category::Mass << QStringList{"x", "/", "1", ".", "."}
            << QStringList{"x: beep => " + initial,
                           "/: " + slash + " @" + initial + " => " + initial, "1 => 1|", ". => 1.|",
                           ". => 1..|"};
        QTest::newRow("area window refuses a second point: beep, then the box")
            << Category::Area << QStringList{"1", ".", "5", ".", "2"}
            << QStringList{"1 => 1|", ". => 1.|", "5 => 1.5|",
                           ".: beep, " + twoPoints + " @1.5| => 1.5|", "2 => 1.52|"};
        QTest::newRow("area window refuses a point that would replace the selected one")
            << Category::Area << QStringList{"1", ".", "5", "Shift+Tab", "Tab", "."}
            << QStringList{"1 => 1|",      ". => 1.|",
                           "5 => 1.5|",    "Shift+Tab => 1.5",
                           "Tab => [1.5]", ".: beep, " + twoPoints + " @[1.5] => [1.5]"};
        QTest::newRow("keypad's decimal key types a point, whatever its layout prints on it")
            << Category::Velocity
            << QStringList{"KP_Separator",        "5", "KP_Decimal", "2", "keypad key: comma",
                           "keypad key: momayyez"}
            << QStringList{"KP_Separator => .|",          "5 => .5|",
                           "KP_Decimal => .5.|",          "2 => .5.2|",
                           "keypad key: comma => .5.2.|", "keypad key: momayyez => .5.2..|"};
        // Where the key number is not the usual one (a remote desktop's keyboard), Qt's keypad
        // mark alone tells the key.
        QTest::newRow("a keypad comma known by the keypad mark alone types a point")
            << Category::Velocity << QStringList{"5", "Num+,"}
            << QStringList{"5 => 5|", "Num+, => 5.|"};
        QTest::newRow("other keypad keys, the main comma and the main momayyez keep their rules")
            << Category::Distance << QStringList{"Num+7", ",", "momayyez", "Num+-", "Num+/"}
            << QStringList{"Num+7 => 7|", ",: beep => 7|", "momayyez: beep => 7|",
                           "Num+-: beep => 7|", "Num+/: " + slash + " @7| => 7|"};
        QTest::newRow("area window refuses a second point from the keypad too")
            << Category::Area
            << QStringList{"1", "KP_Separator", "5", "KP_Decimal", "keypad key: comma"}
            << QStringList{"1 => 1|", "KP_Separator => 1.|", "5 => 1.5|",
                           "KP_Decimal: beep, " + twoPoints + " @1.5| => 1.5|",
                           "keypad key: comma: beep, " + twoPoints + " @1.5| => 1.5|"};
        // A dead key, the compose key or an input method hands the box a finished character
        // rather than a key; a drop hands it a text. Each character meets the same rules.
        QTest::newRow("what an input method commits meets the rules character by character")
            << Category::Velocity
            << QStringList{"7",
                           "committed: \u00b2",
                           "committed: \u00bd",
                           "committed: \u00e1",
                           "committed: ^",
                           "committed: -",
                           "committed: \u200b",
                           "committed: \U0001d7d9",
                           "committed: /",
                           "committed: 5",
                           "committed: 1/2x"}
            << QStringList{"7 => 7|",
                           "committed: \u00b2: beep => 7|",
                           "committed: \u00bd: beep => 7|",
                           "committed: \u00e1: beep => 7|",
                           "committed: ^: beep => 7|",
                           "committed: -: beep => 7|",
                           "committed: \u200b: beep => 7|",
                           "committed: \U0001d7d9: beep => 7|",
                           "committed: /: " + slash + " @7| => 7|",
                           "committed: 5 => 75|",
                           "committed: 1/2x: " + slash + " @751|, beep => 7512|"};
        QTest::newRow("area window refuses a second point however it comes")
            << Category::Area
            << QStringList{"1", "committed: .", "committed: 5.", "dropped: .2", "one key: .3"}
            << QStringList{"1 => 1|", "committed: . => 1.|",
                           "committed: 5.: beep, " + twoPoints + " @1.5| => 1.5|",
                           "dropped: .2: beep, " + twoPoints + " @1.5| => 1.52|",
                           "one key: .3: beep, " + twoPoints + " @1.52| => 1.523|"};
        QTest::newRow("dropped text and a key typing several characters meet the rules")
            << Category::Mass << QStringList{"4", "dropped: 2/3 m", "one key: 9e"}
            << QStringList{"4 => 4|", "dropped: 2/3 m: " + slash + " @42|, beep, beep => 423|",
                           "one key: 9e: beep => 4239|"};
        QTest::newRow("an assistive tool's edits meet the rules as if typed")
            << Category::Temperature << QStringList{"7", "tool inserts: 1/2x", "tool sets: 3-4"}
            << QStringList{"7 => 7|", "tool inserts: 1/2x: " + slash + " @71|, beep => 712|",
                           "tool sets: 3-4: beep => 34|"};
        QTest::newRow("area window takes a first point over the untouched text")
            << Category::Area << QStringList{"."} << QStringList{". => .|"};
        QTest::newRow("area window explains the slash and beeps at letters")
            << Category::Area << QStringList{"/", "e"}
            << QStringList{"/: " + slash + " @" + initial + " => " + initial,
                           "e: beep => " + initial};
        QTest::newRow("Enter, keypad Enter and Escape beep and convert nothing")
            << Category::Velocity << QStringList{"5", "Return", "Enter", "Esc"}
            << QStringList{"5 => 5|", "Return: beep => 5|", "Enter: beep => 5|", "Esc: beep => 5|"};
        QTest::newRow("clipboard shortcuts beep and neither paste, copy nor cut")
            << Category::Temperature
            << QStringList{"Ctrl+V", "Ctrl+C", "Ctrl+X", "Shift+Ins", "Ctrl+Ins", "Shift+Del"}
            << QStringList{"Ctrl+V: beep => " + initial,   "Ctrl+C: beep => " + initial,
                           "Ctrl+X: beep => " + initial,   "Shift+Ins: beep => " + initial,
                           "Ctrl+Ins: beep => " + initial, "Shift+Del: beep => " + initial};
        if (QGuiApplication::platformName() == "xcb") {
            QTest::newRow("X11 paste keys beep and paste nothing")
                << Category::Mass << QStringList{"Ctrl+Shift+Ins", "F18"}
                << QStringList{"Ctrl+Shift+Ins: beep => " + initial, "F18: beep => " + initial};
        }
        // Ctrl+D, E, K and U edit the line on X11, Ctrl+A, Z and Y everywhere.
        QTest::newRow("editing shortcuts beep and change nothing")
            << Category::Area
            << QStringList{"1",
                           "2",
                           "3",
                           "Left",
                           "Ctrl+A",
                           "Ctrl+Z",
                           "Ctrl+Y",
                           "Ctrl+Shift+Z",
                           "Ctrl+Backspace",
                           "Ctrl+D",
                           "Ctrl+E",
                           "Ctrl+K",
                           "Ctrl+U",
                           "Ctrl+W",
                           "Ctrl+H"}
            << QStringList{"1 => 1|",
                           "2 => 12|",
                           "3 => 123|",
                           "Left => 12|3",
                           "Ctrl+A: beep => 12|3",
                           "Ctrl+Z: beep => 12|3",
                           "Ctrl+Y: beep => 12|3",
                           "Ctrl+Shift+Z: beep => 12|3",
                           "Ctrl+Backspace: beep => 12|3",
                           "Ctrl+D: beep => 12|3",
                           "Ctrl+E: beep => 12|3",
                           "Ctrl+K: beep => 12|3",
                           "Ctrl+U: beep => 12|3",
                           "Ctrl+W: beep => 12|3",
                           "Ctrl+H => 1|3"}; // the backspace code, passed on
        QTest::newRow("keys that type nothing move, select and delete as usual")
            << Category::Velocity
            << QStringList{"1",     "2",          "3",         "Home",      "Del",  "Shift+End",
                           "Right", "Shift+Left", "Backspace", "Ctrl+Left", "Alt+Q"}
            << QStringList{"1 => 1|",         "2 => 12|",           "3 => 123|",
                           "Home => |123",    "Del => |23",         "Shift+End => [23]",
                           "Right => 23|",    "Shift+Left => 2[3]", "Backspace => 2|",
                           "Ctrl+Left => |2", "Alt+Q => |2"};
        QTest::newRow("temperature window selects on every Tab entry")
            << Category::Temperature << QStringList{"1", "2", "Left", "Tab", "Shift+Tab"}
            << QStringList{"1 => 1|", "2 => 12|", "Left => 1|2", "Tab => 12", "Shift+Tab => [12]"};
        QTest::newRow("mass window leaves the caret where it was on a later Tab entry")
            << Category::Mass << QStringList{"1", "2", "Left", "Tab", "Shift+Tab"}
            << QStringList{"1 => 1|", "2 => 12|", "Left => 1|2", "Tab => 12", "Shift+Tab => 1|2"};
        QTest::newRow("mass window keeps the selection of its Load over a Tab round trip")
            << Category::Mass << QStringList{"Tab", "Shift+Tab"}
            << QStringList{"Tab => (Input Units Here)", "Shift+Tab => " + initial};
    }
    void typedKeysFollowTheFilterOfTheirWindow()
    {
        QFETCH(Category, category);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, log);
        CategoryWindowFixture w(category);
        QVERIFY(w.ready);
        QCOMPARE(CategoryWindowFixture::state(w.inputBox()), initial);
        QApplication::clipboard()->setText(onTheClipboard);

        QCOMPARE(typeAndLog(w, keys), log);

        // The filter never converts and never touches the clipboard.
        QCOMPARE(w.outputBox()->text(), QString("(Output Comes Here)"));
        QCOMPARE(QApplication::clipboard()->text(), onTheClipboard);
    }

    void lengthLimitStopsDigitsSilentlyWhileTheFilterStillBeepsAtLetters_data()
    {
        QTest::addColumn<Category>("category");
        QTest::newRow("frmVelocity") << Category::Velocity;
        QTest::newRow("frmArea") << Category::Area;
    }
    void lengthLimitStopsDigitsSilentlyWhileTheFilterStillBeepsAtLetters()
    {
        QFETCH(Category, category);
        CategoryWindowFixture w(category);
        QVERIFY(w.ready);
        QTest::keyClicks(w.inputBox(), "12345678901234567890");
        QCOMPARE(w.takeAlerts(), QStringList());
        const QString full = "12345678901234567890|";
        QCOMPARE(typeAndLog(w, {"1", ".", "KP_Separator", "a", "/"}),
                 QStringList({"1 => " + full, ". => " + full, "KP_Separator => " + full,
                              "a: beep => " + full, "/: " + slash + " @" + full + " => " + full}));
    }

    // A modal box over the window, or a menu opened and closed, takes the keyboard away for a
    // while: the box is still its window's focus control, and its selection stays as it was.
    void keyboardComingBackFromABoxOrAMenuIsNoFocusEntry()
    {
        CategoryWindowFixture w(Category::Temperature);
        QVERIFY(w.ready);
        QTest::keyClicks(w.inputBox(), "12");
        press("Left");
        // This box is expected: the guard closes it, and is started afresh for the rest.
        platform::DesktopAlerts().messageBox("A box", platform::MessageIcon::Exclamation, "Error");
        QCOMPARE(m_guard.stop(), QStringList("Error: A box"));
        m_guard.start();
        w.top->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.top));
        QTRY_COMPARE(QApplication::focusWidget(), w.inputBox());
        QCOMPARE(CategoryWindowFixture::state(w.inputBox()), QString("1|2"));

        auto *actions = w.top->findChild<QMenu *>("mnuActions");
        press("Alt+A");
        QTRY_VERIFY(actions->isVisible());
        // One Escape closes the menu and leaves the menu bar (a second would reach the box,
        // which beeps at Escape).
        press("Esc");
        QTRY_VERIFY(!actions->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), w.inputBox());
        QCOMPARE(CategoryWindowFixture::state(w.inputBox()), QString("1|2"));
        QCOMPARE(w.takeAlerts(), QStringList());
    }

    // The line edit claims Ctrl+letter keys as its own shortcuts before the window's; with a key
    // handler set they are the handler's alone, while Alt+letter still reaches the menus.
    void keyHandlerTakesCtrlKeysBeforeTheWindowShortcutsButLeavesAltToTheMenus()
    {
        platform::Window window({.name = "frmKeys", .caption = "Keys", .client = {4875, 2115}});
        platform::TextBox box(window, "txtEnter", {120, 360, 2295, 315});
        platform::MenuBar bar(window);
        platform::Menu menu = bar.addMenu("mnuActions", "&Actions");
        int shortcutFired = 0;
        menu.addItem("mnuPaste", "&Paste", 'V').onClick([&] { ++shortcutFired; });
        std::vector<int> seen;
        box.onKeyPress([&](int &keyAscii) {
            seen.push_back(keyAscii);
            keyAscii = 0;
        });
        window.show();
        QWidget *top = testing::topLevel("frmKeys");
        top->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(top));
        box.setFocus();
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString("txtEnter"));

        for (const char *key : {"Ctrl+V", "Shift+Ins", "Ctrl+Ins", "Shift+Del", "Ctrl+Backspace"})
            press(QString::fromLatin1(key));
        QCOMPARE(seen, std::vector<int>({22, 22, 3, 24, 127}));
        QCOMPARE(shortcutFired, 0);

        press("Alt+A");
        QTRY_VERIFY(top->findChild<QMenu *>("mnuActions")->isVisible());
        press("P");
        QTRY_COMPARE(shortcutFired, 1);
        QCOMPARE(seen.size(), std::size_t(5));
    }
};

QTEST_MAIN(InputRulesTest)
#include "inputrulestest.moc"
