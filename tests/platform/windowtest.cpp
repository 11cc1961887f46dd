// The platform's window: its caption and frame, the controls laid out below the menu bar, Load
// once, the window system's close request as the leave command, and a modal run.
#include "platform/window.h"
#include "guitestsupport.h"
#include "platform/controls.h"
#include "platform/menubar.h"

#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace velq;
using namespace velq::platform;
using velq::testing::testWindow;

class WindowTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    void windowKeepsCaptionAndLaysControlsOutBelowTheMenuBar()
    {
        Window window(testWindow(Border::FixedSingle));
        MenuBar bar(window);
        bar.addItem("mnuMainMenu", "&Main Menu");
        window.show();
        QWidget *top = testing::topLevel("frmTest");
        QCOMPARE(top->windowTitle(), QString(" VELQ   Test"));
        const Qt::WindowFlags flags = top->windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QWidget *client = testing::clientAreaOf(top);
        const int menuHeight = top->findChild<QMenuBar *>()->height();
        QCOMPARE(client->geometry(), QRect(0, menuHeight, 325, 141));
        QCOMPARE(top->size(), QSize(325, 141 + menuHeight));
        QCOMPARE(top->minimumSize(), top->maximumSize()); // fixed border
    }

    void windowLoadsOnceBeforeItsFirstShow()
    {
        Window window(testWindow());
        int loads = 0;
        window.onLoad([&] {
            QVERIFY(!window.isVisible());
            ++loads;
        });
        window.show();
        window.hide();
        window.show();
        QCOMPARE(loads, 1);
    }

    void closeRequestRunsTheLeaveCommandInsteadOfClosing()
    {
        Window window(testWindow());
        int requests = 0;
        window.onCloseRequest([&] { ++requests; });
        window.show();
        QWidget *top = testing::topLevel("frmTest");
        QVERIFY(!testing::requestClose(top));
        QTRY_COMPARE(requests, 1);
        QVERIFY(window.isVisible());

        window.close();
        QVERIFY(!window.isVisible());
        QCOMPARE(requests, 1);
    }

    void closeRequestWithoutLeaveCommandIsRefused()
    {
        Window window(testWindow());
        window.show();
        QVERIFY(!testing::requestClose(testing::topLevel("frmTest")));
        QVERIFY(window.isVisible());
    }

    void showModalReturnsWhenTheWindowCloses()
    {
        Window window(testWindow());
        Button ok(window, "cmdOK", {2520, 1500, 735, 255}, "&Close");
        ok.onClick([&] { window.close(); });
        QTimer::singleShot(0, this, [] {
            QVERIFY(QApplication::activeModalWidget());
            QTest::mouseClick(testing::topLevel("frmTest")->findChild<QPushButton *>("cmdOK"),
                              Qt::LeftButton);
        });
        window.showModal();
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(WindowTest)
#include "windowtest.moc"
