// The platform's menus: when a command chosen in a menu runs.
#include "platform/menubar.h"
#include "guitestsupport.h"
#include "platform/window.h"

#include <QMenu>
#include <QWindow>
#include <QtTest>

using namespace velq;
using namespace velq::platform;
using velq::testing::testWindow;

class MenuBarTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    // On Wayland a menu that closes leaves the keyboard with no surface of the program for a
    // moment, and a compositor may refuse the clipboard to a program without it (KDE's does): a
    // command chosen in a menu runs once its window has the keyboard again. Here another window
    // holds the keyboard when the menu closes and the command is chosen, as QMenu does both on
    // a key or a click, and gives the keyboard back later. Run on weston (menubartest_wayland).
    void aCommandChosenInAMenuRunsOnceItsWindowHasTheKeyboard()
    {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QSKIP("the keyboard's way back after a menu is a Wayland compositor's");
        Window window(testWindow());
        MenuBar bar(window);
        int runs = 0;
        QWindow *keyboardAtRun = nullptr;
        bar.addMenu("mnuActions", "&Actions").addItem("mnuCopy", "Cop&y").onClick([&] {
            ++runs;
            keyboardAtRun = QGuiApplication::focusWindow();
        });
        window.show();
        QWidget *top = testing::topLevel("frmTest");
        QVERIFY(QTest::qWaitForWindowActive(top));
        QWidget other;
        other.resize(200, 100);
        other.show();
        QVERIFY(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == other.windowHandle(); }));

        Q_EMIT top->findChild<QMenu *>("mnuActions")->aboutToHide();
        top->findChild<QAction *>("mnuCopy")->trigger();
        other.hide();
        QVERIFY(QTest::qWaitFor([&] { return runs > 0; }));
        QCOMPARE(keyboardAtRun, top->windowHandle());
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(MenuBarTest)
#include "menubartest.moc"
