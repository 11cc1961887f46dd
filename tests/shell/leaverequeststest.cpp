// How each window of the running program is left: the window system's close request (a window
// manager's close button, Alt+F4) acts as the window's own leave command, or is refused while that
// command is not available, so no window closes into a state the user cannot get out of; and a
// second request that arrives for a window already left (two Alt+F4 in one flush, a close request
// then Main Menu, a double click on Continue, a second tile clicked before the first one's window
// is up) does nothing.
#include "programfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

using namespace velq;
using engine::Category;
using testing::ProgramFixture;

namespace {

const QString programEnded = QStringLiteral("(the program ended)");

// Sends the requests in order: "close" as the window system sends it, "click" on `button`, a
// click on a main menu tile ("click imgMass") as the mouse gives it or its Press ("Press imgMass")
// as an assistive tool gives it, an access key ("Alt+M") as the keyboard types it, otherwise the
// named menu command as a click or an assistive tool's Press gives it. Keys and clicks on tiles
// are posted, a Press runs after the reply to the tool, and a close request is handled after its
// event, so those are all on their way before the program handles the first; a command runs at
// once, so a request after it finds the window already left but not yet destroyed.
void sendAll(QWidget *target, const QStringList &requests, const char *button = nullptr)
{
    for (const QString &request : requests) {
        if (request == "close") {
            testing::requestClose(target);
        } else if (request == "click") {
            target->findChild<QPushButton *>(button)->click();
        } else if (request.startsWith("click img")) {
            QWidget *tile = target->findChild<QWidget *>(request.section(' ', 1));
            const QPointF middle = QRectF(tile->rect()).center();
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    tile, new QMouseEvent(type, middle, tile->mapToGlobal(middle), Qt::LeftButton,
                                          type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                           : Qt::NoButton,
                                          Qt::NoModifier));
        } else if (request.startsWith("Press img")) {
            QAccessible::queryAccessibleInterface(
                target->findChild<QWidget *>(request.section(' ', 1)))
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        } else if (request.startsWith("Alt+")) {
            QWidget *focus = QApplication::focusWidget();
            QWidget *receiver = focus && focus->window() == target ? focus : target;
            const QChar letter = request.back();
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(receiver,
                                            new QKeyEvent(type, letter.unicode(), Qt::AltModifier,
                                                          QString(letter.toLower())));
        } else {
            ProgramFixture::action(target, qPrintable(request))->trigger();
        }
    }
}

// The visible window among those the program shows.
QString visibleWindow()
{
    for (const char *name : {"frmBegin", "frmIndex", "frmHelp", "frmMass", "frmArea"})
        if (const QWidget *window = testing::topLevel(name); window && window->isVisible())
            return name;
    return "(none)";
}

} // namespace

class LeaveRequestsTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    void eachWindowIsLeftOnceByItsLeaveCommandOrACloseRequest_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("after"); // the window that shows once the requests are handled
        // Continue is not available yet: the request is refused and the sequence goes on.
        QTest::newRow("splash during the title: close")
            << "splash during the title" << QStringList{"close"} << "frmBegin";
        QTest::newRow("splash: close") << "splash" << QStringList{"close"} << "frmIndex";
        QTest::newRow("splash: Continue, Continue")
            << "splash" << QStringList{"click", "click"} << "frmIndex";
        QTest::newRow("splash: close, Continue")
            << "splash" << QStringList{"close", "click"} << "frmIndex";
        QTest::newRow("splash: close, close")
            << "splash" << QStringList{"close", "close"} << "frmIndex";
        // Every way to leave a category window, and each pair of them: Main Menu as a command
        // or by its access key, the close request, the second on its way before the first is
        // handled (keys) or once the window is left (the others).
        QTest::newRow("category window: close") << "category" << QStringList{"close"} << "frmIndex";
        QTest::newRow("category window: Main Menu")
            << "category" << QStringList{"mnuMainMenu"} << "frmIndex";
        QTest::newRow("category window: Alt+M") << "category" << QStringList{"Alt+M"} << "frmIndex";
        QTest::newRow("category window: close, close")
            << "category" << QStringList{"close", "close"} << "frmIndex";
        QTest::newRow("category window: close, Main Menu")
            << "category" << QStringList{"close", "mnuMainMenu"} << "frmIndex";
        QTest::newRow("category window: close, Alt+M")
            << "category" << QStringList{"close", "Alt+M"} << "frmIndex";
        QTest::newRow("category window: Main Menu, close")
            << "category" << QStringList{"mnuMainMenu", "close"} << "frmIndex";
        QTest::newRow("category window: Alt+M, close")
            << "category" << QStringList{"Alt+M", "close"} << "frmIndex";
        QTest::newRow("category window: Main Menu, Main Menu")
            << "category" << QStringList{"mnuMainMenu", "mnuMainMenu"} << "frmIndex";
        QTest::newRow("category window: Alt+M, Alt+M")
            << "category" << QStringList{"Alt+M", "Alt+M"} << "frmIndex";
        QTest::newRow("category window: Main Menu, Alt+M")
            << "category" << QStringList{"mnuMainMenu", "Alt+M"} << "frmIndex";
        QTest::newRow("help: close") << "help" << QStringList{"close"} << "frmIndex";
        QTest::newRow("help: close, close")
            << "help" << QStringList{"close", "close"} << "frmIndex";
        QTest::newRow("help: Close, close")
            << "help" << QStringList{"click", "close"} << "frmIndex";
        QTest::newRow("main menu: close") << "main menu" << QStringList{"close"} << programEnded;
        QTest::newRow("main menu: Exit") << "main menu" << QStringList{"mnuExit"} << programEnded;
        QTest::newRow("main menu: Exit, Exit")
            << "main menu" << QStringList{"mnuExit", "mnuExit"} << programEnded;
        QTest::newRow("main menu: close, close")
            << "main menu" << QStringList{"close", "close"} << programEnded;
        QTest::newRow("main menu: close, Exit")
            << "main menu" << QStringList{"close", "mnuExit"} << programEnded;
        QTest::newRow("main menu: Alt+X, Alt+X")
            << "main menu" << QStringList{"Alt+X", "Alt+X"} << programEnded;
        // A tile leaves the main menu for its window: a second tile on its way opens nothing more.
        QTest::newRow("main menu: click Mass, click Area")
            << "main menu tiles" << QStringList{"click imgMass", "click imgArea"} << "frmMass";
        QTest::newRow("main menu: Press Mass, Press Area")
            << "main menu tiles" << QStringList{"Press imgMass", "Press imgArea"} << "frmMass";
        QTest::newRow("main menu: click Mass, Press Area")
            << "main menu tiles" << QStringList{"click imgMass", "Press imgArea"} << "frmMass";
    }
    void eachWindowIsLeftOnceByItsLeaveCommandOrACloseRequest()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, requests);
        QFETCH(QString, after);
        QTemporaryDir dir;
        const bool splash = window.startsWith("splash");
        // The splash is held before its samples so that Continue can be pressed in time.
        ProgramFixture program(dir.path().toStdString(),
                               splash ? windows::SplashPace{{1, 600000, 600000, 600000}}
                                      : windows::SplashPace::scaled(0.001));

        if (splash) {
            QWidget *frmBegin = testing::topLevel("frmBegin");
            auto *cmdContinue = frmBegin->findChild<QPushButton *>("cmdContinue");
            if (window == "splash during the title")
                QVERIFY(!cmdContinue->isEnabled());
            else
                QTRY_VERIFY_WITH_TIMEOUT(cmdContinue->isEnabled(), 10000);
            sendAll(frmBegin, requests, "cmdContinue");
            testing::settle();
            QTRY_COMPARE(visibleWindow(), after);
            if (after == "frmBegin") {
                // The way on is as ever: once Continue is available, it leads on.
                QTRY_VERIFY_WITH_TIMEOUT(cmdContinue->isEnabled(), 10000);
                cmdContinue->click();
            }
            QTRY_VERIFY(!testing::topLevel("frmBegin"));
            QVERIFY(ProgramFixture::frmIndex()->isVisible());
        } else if (window == "category") {
            QVERIFY(program.reachMainMenu());
            QWidget *frmMass = ProgramFixture::open(Category::Mass);
            QVERIFY(frmMass);
            QVERIFY(QTest::qWaitForWindowActive(frmMass)); // where the access keys go
            sendAll(frmMass, requests);
            testing::settle();
            QCOMPARE(visibleWindow(), after);
            QTRY_VERIFY(!testing::topLevel("frmMass"));
            // The way on is as ever: the next window opens and stays open.
            QWidget *frmArea = ProgramFixture::open(Category::Area);
            QVERIFY(frmArea);
            testing::settle();
            QVERIFY(frmArea->isVisible());
            QVERIFY(!ProgramFixture::frmIndex()->isVisible());
        } else if (window == "help") {
            QVERIFY(program.reachMainMenu());
            m_guard.stop(); // the help window is the one modal window expected here
            const testing::HelpVisit visit = testing::visitHelp(
                [] { ProgramFixture::action(ProgramFixture::frmIndex(), "mnuHelp")->trigger(); },
                [&](QWidget *help) { sendAll(help, requests, "cmdOK"); });
            QVERIFY(visit.opened);
            QVERIFY(visit.closed);
            testing::settle();
            QCOMPARE(visibleWindow(), after);
        } else if (window == "main menu tiles") {
            QVERIFY(program.reachMainMenu());
            sendAll(ProgramFixture::frmIndex(), requests);
            QTRY_COMPARE(visibleWindow(), after);
            testing::settle();
            QCOMPARE(visibleWindow(), after);
            // The window that opened is the one there is, and it works as ever.
            QWidget *opened = testing::topLevel(after);
            QVERIFY(opened);
            QVERIFY(ProgramFixture::convertsAndGoesBack(opened));
            QTRY_VERIFY(!testing::topLevel(after));
        } else {
            QVERIFY(program.reachMainMenu());
            QWidget *frmIndex = ProgramFixture::frmIndex();
            QVERIFY(QTest::qWaitForWindowActive(frmIndex));
            // The event loop ends with the last window.
            QCOMPARE(testing::runUntilTheProgramEnds([&] { sendAll(frmIndex, requests); }), 0);
            QVERIFY(!frmIndex->isVisible());
            QCOMPARE(programEnded, after);
        }
        QCOMPARE(program.alerts.events.size(), std::size_t(0));
    }

    // A close request still on its way when the help window opens finds its window beneath the
    // help window, where nothing takes a command: it does nothing, and the window stays.
    void aCloseRequestOnItsWayWhenTheHelpWindowOpensDoesNothing()
    {
        QTemporaryDir dir;
        ProgramFixture program(dir.path().toStdString());
        QVERIFY(program.reachMainMenu());
        QWidget *frmMass = ProgramFixture::open(Category::Mass);
        QVERIFY(frmMass);
        m_guard.stop(); // the help window is the one modal window expected here
        bool leftBeneathTheHelp = true;
        const testing::HelpVisit visit = testing::visitHelp(
            [&] {
                testing::requestClose(frmMass);
                ProgramFixture::action(frmMass, "mnuHelp")->trigger();
            },
            [&](QWidget *help) {
                leftBeneathTheHelp =
                    !frmMass->isVisible() || ProgramFixture::frmIndex()->isVisible();
                help->findChild<QPushButton *>("cmdOK")->click();
            });
        QVERIFY(visit.opened);
        QVERIFY(visit.closed);
        QVERIFY(!leftBeneathTheHelp);
        testing::settle();
        QCOMPARE(visibleWindow(), "frmMass");
        QVERIFY(ProgramFixture::convertsAndGoesBack(frmMass));
    }
};

QTEST_MAIN(LeaveRequestsTest)
#include "leaverequeststest.moc"
