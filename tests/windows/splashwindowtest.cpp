// The splash window frmBegin on real timers, shortened, and its hand-over to the main menu.
#include "windows/splashwindow.h"
#include "guitestsupport.h"
#include "shell/shell.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <iterator>
#include <memory>

using namespace velq;
using windows::SplashPace;

namespace {

constexpr int never = 600000; // ms: a timer that must not tick during a test
// The splash timers by name, in the order the sequence runs them.
constexpr const char *allTimers[] = {"Timer2", "Timer5", "Timer3", "Timer4"};
constexpr QRgb pictureColour = 0xffc08020;

enum class Picture { Shipped, Missing, Unreadable };

// A program folder with or without the splash picture.
struct SplashFolder {
    explicit SplashFolder(Picture picture)
    {
        const assets::ShippedPicture &title = assets::shippedPicture(assets::Picture::Title);
        const QString path = dir.filePath(testing::fileName(title));
        if (picture == Picture::Shipped) {
            QImage image(testing::shownSize(title), QImage::Format_RGB32);
            image.fill(pictureColour);
            image.save(path, "JPEG");
        } else if (picture == Picture::Unreadable) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write("not a picture");
        }
    }
    platform::ProgramFolder folder() const
    {
        return platform::ProgramFolder(dir.path().toStdString());
    }
    QTemporaryDir dir;
};

// One splash window, owned by the test, that counts its hand-overs.
struct Splash {
    explicit Splash(SplashPace pace, Picture picture = Picture::Shipped)
        : folder(picture), window(std::make_unique<windows::SplashWindow>(
                               folder.folder(), [this] { ++handOvers; }, pace))
    {
        window->show();
    }
    QWidget *frmBegin() const { return testing::topLevel("frmBegin"); }
    // Asks to leave the splash by a click on Continue, Alt+C or the window system's close
    // request; whether the window let itself be closed.
    bool leave(const QString &how) const
    {
        if (how == "click")
            QTest::mouseClick(cmdContinue(), Qt::LeftButton);
        else if (how == "Alt+C")
            QTest::keyClick(frmBegin(), Qt::Key_C, Qt::AltModifier);
        else
            return testing::requestClose(frmBegin());
        return false;
    }
    template <typename T = QWidget> T *child(const char *name) const
    {
        return frmBegin()->findChild<T *>(name);
    }
    QPushButton *cmdContinue() const { return child<QPushButton>("cmdContinue"); }
    int labelsShown() const
    {
        int shown = 0;
        for (const QLabel *label : frmBegin()->findChildren<QLabel *>())
            shown += label->isVisible() ? 1 : 0;
        return shown;
    }
    QTimer *timer(const char *name) const { return child<QTimer>(name); }
    bool timerRunning(const char *name) const
    {
        const QTimer *found = timer(name);
        return found && found->isActive();
    }
    bool anyTimerRunning() const
    {
        return std::any_of(std::begin(allTimers), std::end(allTimers),
                           [this](const char *name) { return timerRunning(name); });
    }

    SplashFolder folder;
    int handOvers = 0;
    std::unique_ptr<windows::SplashWindow> window;
};

SplashPace frozen()
{
    return {{never, never, never, never}};
}

// Through the title in a few milliseconds, then held in the pause with Continue enabled.
SplashPace heldInThePause()
{
    return {{1, never, never, never}};
}

struct LabelRow {
    const char *name;
    const char *caption;
    QPoint place; // pixels
    QRgb colour;
    int points;
    bool bold;
    bool italic;
};

constexpr QRgb teal = 0xff008080, cyan = 0xff00ffff, green = 0xff00ff00, red = 0xffff0000,
               blue = 0xff0000ff;

const LabelRow labels[] = {
    {"lOstrel", "Ostrel", {24, 232}, teal, 20, true, true},
    {"lPramm", "Pramm", {152, 232}, teal, 20, true, true},
    {"lUnit", "Unit", {224, 232}, teal, 20, true, true},
    {"lConverter", "Converter", {288, 232}, teal, 20, true, true},
    {"lCDPBy", "Created, Designed, and Programmed By:", {40, 376}, cyan, 10, true, false},
    {"lAuthorName", "Taviel Brommet", {336, 379}, cyan, 9, false, true},
    {"lBetaTestedBy", "Beta Tested By:", {40, 392}, cyan, 10, true, false},
    {"lTesterName", "Quenna Larsby", {168, 394}, cyan, 9, false, true},
    {"l1", "1", {104, 272}, green, 12, true, false},
    {"lInch", "Inch", {120, 272}, green, 12, true, false},
    {"lEquals", "=", {168, 272}, green, 12, true, false},
    {"l254", "2.54", {192, 272}, green, 12, true, false},
    {"lCentimeters", "Centimeters", {240, 272}, green, 12, true, false},
    {"l12", "1", {104, 296}, red, 12, true, false},
    {"lKilogram", "Kilogram", {120, 296}, red, 12, true, false},
    {"lEquals2", "=", {200, 296}, red, 12, true, false},
    {"l202", "2.2046", {224, 296}, red, 12, true, false},
    {"lPounds", "Pounds", {288, 296}, red, 12, true, false},
    {"l13", "1", {104, 320}, blue, 12, true, false},
    {"lLiter", "Liter", {120, 320}, blue, 12, true, false},
    {"lEquals3", "=", {168, 320}, blue, 12, true, false},
    {"l105865", "1.05865", {192, 320}, blue, 12, true, false},
    {"lQuarts", "Quarts", {264, 320}, blue, 12, true, false},
};

} // namespace

class SplashWindowTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    void opensBlackWithItsPictureEveryLabelHiddenAndOnlyTimer2Running()
    {
        const Splash splash(frozen());
        QWidget *window = splash.frmBegin();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("VELQ   Ostrel Pramm Unit Converter"));
        QCOMPARE(testing::clientAreaOf(window)->size(), QSize(446, 430));
        QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(testing::pixelAt(window, {5, 5}), qRgb(0, 0, 0));

        QWidget *image = splash.child("Image1");
        QCOMPARE(image->geometry(), QRect(56, 8, 338, 209));
        QVERIFY(testing::similar(testing::pixelAt(image, {150, 100}), pictureColour));

        QPushButton *button = splash.cmdContinue();
        QCOMPARE(button->text(), QString("&Continue -->"));
        // Drawn with its arrow, said as its word: a speech synthesizer would read the arrow out.
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                 QString("Continue"));
        QCOMPARE(button->geometry(), QRect(160, 352, 137, 17));
        QVERIFY(!button->isEnabled());

        for (const char *name : allTimers)
            QVERIFY2(splash.timer(name), name);
        QCOMPARE(splash.timer("Timer2")->interval(), never);
        QVERIFY(splash.timerRunning("Timer2"));
        for (const char *name : {"Timer5", "Timer3", "Timer4"})
            QVERIFY2(!splash.timerRunning(name), name);
        const SplashPace nominal = SplashPace::nominal();
        QCOMPARE(std::vector<int>(nominal.intervalMs.begin(), nominal.intervalMs.end()),
                 std::vector<int>({800, 600, 400, 2500}));

        QCOMPARE(window->findChildren<QLabel *>().size(), qsizetype(std::size(labels)));
        for (const LabelRow &row : labels) {
            const auto *label = splash.child<QLabel>(row.name);
            QVERIFY2(label, row.name);
            QVERIFY2(!label->isVisible(), row.name);
            QCOMPARE(label->text(), QString(row.caption));
            QCOMPARE(label->pos(), row.place);
            QCOMPARE(label->palette().color(QPalette::WindowText).rgb(), row.colour);
            QCOMPARE(label->palette().color(QPalette::Window).rgb(), qRgb(0, 0, 0));
            QVERIFY(label->autoFillBackground());
        }
    }

    // A label gets its font and size when it is first shown, not before the window appears.
    void everyLabelShowsInItsFontFittedToItsCaption()
    {
        Splash splash(SplashPace::scaled(0.001));
        QTRY_COMPARE_WITH_TIMEOUT(splash.handOvers, 1, 10000);
        for (const LabelRow &row : labels) {
            const auto *label = splash.child<QLabel>(row.name);
            QVERIFY2(label && label->isVisible(), row.name);
            QCOMPARE(label->pos(), row.place);
            QCOMPARE(label->size(), label->sizeHint()); // fitted to its caption
            QCOMPARE(label->font().pointSize(), row.points);
            QCOMPARE(label->font().bold(), row.bold);
            QCOMPARE(label->font().italic(), row.italic);
        }
    }

    void continueAndCloseRequestsAreRefusedDuringTheTitle()
    {
        Splash splash(frozen());
        for (const char *how : {"click", "Alt+C", "close"})
            QVERIFY(!splash.leave(how));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(splash.handOvers, 0);
        QVERIFY(splash.frmBegin()->isVisible());
        QVERIFY(splash.timerRunning("Timer2"));
    }

    void onceEnabledContinueOrACloseRequestHandsOverOnceAndStopsEveryTimer_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click on Continue") << "click";
        QTest::newRow("Alt+C") << "Alt+C";
        QTest::newRow("close request") << "close";
    }
    void onceEnabledContinueOrACloseRequestHandsOverOnceAndStopsEveryTimer()
    {
        QFETCH(QString, how);
        Splash splash(heldInThePause());
        QTRY_VERIFY_WITH_TIMEOUT(splash.cmdContinue()->isEnabled(), 10000);
        QCOMPARE(splash.labelsShown(), 8); // the product name and the credits
        QVERIFY(splash.timerRunning("Timer5"));

        QVERIFY(!splash.leave(how));
        QTRY_COMPARE_WITH_TIMEOUT(splash.handOvers, 1, 10000);
        QVERIFY(!splash.anyTimerRunning());

        // Nothing more can come of it: a second press or request does not hand over again.
        splash.cmdContinue()->click();
        testing::requestClose(splash.frmBegin());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(splash.handOvers, 1);
        QCOMPARE(splash.labelsShown(), 8);
    }

    // The whole sequence on real, shortened timers, through the shell as the program runs it,
    // whether its picture shows or not.
    void runsToTheMainMenuOnceWithEveryLabelShown_data()
    {
        QTest::addColumn<Picture>("picture");
        QTest::newRow("shipped picture") << Picture::Shipped;
        QTest::newRow("missing picture") << Picture::Missing;
        QTest::newRow("unreadable picture") << Picture::Unreadable;
    }
    void runsToTheMainMenuOnceWithEveryLabelShown()
    {
        QFETCH(Picture, picture);
        testing::RecordingAlerts alerts;
        const SplashFolder folder(picture);
        shell::Shell program(alerts, folder.folder(), SplashPace::scaled(0.02));
        // The main menu is built, Load and all, only when the splash first hands over.
        QVERIFY(!testing::topLevel("frmIndex"));

        struct ShowCounter : QObject {
            int shows = 0;
            int labelsShownAtFirst = -1;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Show &&
                    watched->objectName() == QLatin1String("frmIndex") && shows++ == 0) {
                    labelsShownAtFirst = 0;
                    if (QWidget *splash = testing::topLevel("frmBegin"))
                        for (const QLabel *label : splash->findChildren<QLabel *>())
                            labelsShownAtFirst += label->isVisible() ? 1 : 0;
                }
                return false;
            }
        } counter;
        qApp->installEventFilter(&counter);

        program.start();
        QWidget *frmBegin = testing::topLevel("frmBegin");
        QVERIFY(frmBegin && frmBegin->isVisible());
        QCOMPARE(counter.shows, 0);
        // Destroyed after the hand-over, and with it every timer that could tick again.
        QTRY_VERIFY_WITH_TIMEOUT(!testing::topLevel("frmBegin"), 20000);
        QCOMPARE(counter.shows, 1);
        QCOMPARE(counter.labelsShownAtFirst, int(std::size(labels)));
        QWidget *frmIndex = testing::topLevel("frmIndex");
        QVERIFY(frmIndex && frmIndex->isVisible());
        qApp->removeEventFilter(&counter);
    }
};

QTEST_MAIN(SplashWindowTest)
#include "splashwindowtest.moc"
