// Every text the windows show fits its box whole and shows from its first character, the colours
// the windows fix hold, and no window can be made smaller than it was laid out in, under the
// desktop setups a user may have: the default style, Fusion, the classic Windows style,
// Adwaita-Dark, a dark palette and a larger desktop font. The same table runs again with the screen
// scaled 1.5 and 2 times and under a platform theme that sets a larger font, once on a real X
// server, where the colours and the size hints are read from the server, and on a Wayland
// compositor at 1x and 2x.
#include "engine/category.h"
#include "engine/resulttext.h"
#include "guitestsupport.h"
#include "platform/qt/picturefile.h"
#include "platform/qt/textfit.h"
#include "windows/categorywindow.h"
#include "windows/splashwindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>

using namespace velq;
using engine::Category;

namespace {

struct Setup {
    const char *name;
    const char *style; // null for the style the desktop gave the program
    bool darkPalette;
    bool largerFont; // what a platform theme set to an 11-point desktop font does
    // What a platform theme's style sheet (qt6ct's "stylesheets=") makes the application's own.
    const char *styleSheet = "";
};

const Setup setups[] = {
    {"default", nullptr, false, false},
    {"Fusion", "Fusion", false, false},
    {"Windows", "Windows", false, false},
    {"Adwaita-Dark", "Adwaita-Dark", false, false},
    {"dark palette", "Fusion", true, false},
    {"larger desktop font", nullptr, false, true},
    {"Adwaita-Dark, larger font", "Adwaita-Dark", false, true},
    {"style sheet at 12 points", nullptr, false, false, "QWidget { font-size: 12pt }"},
    {"style sheet at 18 points", nullptr, false, false, "QWidget { font-size: 18pt }"},
    {"style sheet with a face of its own", "Fusion", false, true,
     "* { font: bold italic 18pt \"DejaVu Serif\" } QLineEdit#txtOutput { font-size: 20pt }"},
};

const Category categories[] = {Category::Distance, Category::Mass,        Category::Volume,
                               Category::Area,     Category::Temperature, Category::Velocity};

QPalette darkPalette()
{
    QPalette palette(QColor(53, 53, 53));
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    palette.setColor(QPalette::Text, QColor(238, 238, 236));
    palette.setColor(QPalette::WindowText, QColor(238, 238, 236));
    palette.setColor(QPalette::ButtonText, QColor(238, 238, 236));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// WCAG's relative luminance and contrast ratio.
double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString rgb(QRgb colour)
{
    return QStringLiteral("%1,%2,%3").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

bool onRealScreen()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Qt 6.4's Wayland client can free a window's frame callback twice, on its event thread and in
// the hide, when the compositor answers the window's last paint just as it hides: libwayland then
// aborts ("wl_proxy_unref: Assertion `proxy->refcount > 0' failed"). A test hides its windows and
// lists moments after they paint, which makes that likely, so on Wayland each shown window takes
// the compositor's answer before it goes: an update asked for while a paint is unanswered is
// delivered only once the answer has come, however long a busy machine makes the compositor take.
// Twice, as the first update may itself paint what was still to be painted (a resize).
void takeTheAnswerToTheLastPaint()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    struct UpdateWatch : QObject {
        bool delivered = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::UpdateRequest)
                delivered = true;
            return false;
        }
    };
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        for (int round = 0; round < 2 && window->isVisible(); ++round) {
            UpdateWatch watch;
            window->installEventFilter(&watch);
            window->requestUpdate();
            if (!QTest::qWaitFor([&watch] { return watch.delivered; }, 5000))
                qWarning("the compositor did not answer %s's last paint in 5 s",
                         qPrintable(window->objectName()));
            window->removeEventFilter(&watch);
        }
    }
}

// The start-up window, its words shown a thousand times faster than in life.
struct FastSplash {
    testing::PictureFolder folder;
    windows::SplashWindow splash{platform::ProgramFolder(folder.path()), [] {},
                                 windows::SplashPace::scaled(0.001)};

    FastSplash() { splash.show(); }
    ~FastSplash() { takeTheAnswerToTheLastPaint(); }
    FastSplash(const FastSplash &) = delete;
    FastSplash &operator=(const FastSplash &) = delete;
};

// What the screen shows of a widget: read back from the X server where there is one, since a
// style may paint past the palette; drawn by the widget itself elsewhere.
QImage shown(QWidget *widget)
{
    // In logical pixels, whatever the screen's scale.
    if (!onRealScreen())
        return widget->grab().toImage().scaled(widget->size());
    // Painted and put on the server now; the grab that follows on the same connection sees it.
    widget->repaint();
    const QPoint origin = widget->mapTo(widget->window(), QPoint());
    QImage image = widget->screen()
                       ->grabWindow(widget->window()->winId(), origin.x(), origin.y(),
                                    widget->width(), widget->height())
                       .toImage();
    return image.scaled(widget->size()); // device pixels to logical ones
}

// The x of the caret at the text's start, as the line edit placed its text at its last paint:
// the same for every text that fits whole, further left for one scrolled to its end.
int startX(QLineEdit *edit)
{
    const int caret = edit->cursorPosition();
    edit->setCursorPosition(0);
    const int x = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    edit->setCursorPosition(caret);
    return x;
}

// The smallest and largest size the window manager reads in the window's size hints
// (WM_NORMAL_HINTS), in device pixels: "minimum 325x160, maximum none".
QString sizeHints(const QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("WM_NORMAL_HINTS")});
    if (!xprop.waitForFinished())
        return QStringLiteral("no answer from xprop");
    const QString hints = QString::fromUtf8(xprop.readAllStandardOutput());
    static const QRegularExpression line(
        QStringLiteral("program specified (minimum|maximum) size: (\\d+) by (\\d+)"));
    QStringList found;
    for (const QLatin1String kind : {QLatin1String("minimum"), QLatin1String("maximum")}) {
        QString size = QStringLiteral("none");
        for (QRegularExpressionMatchIterator it = line.globalMatch(hints); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.captured(1) == kind) {
                size = match.captured(2) + 'x' + match.captured(3);
                break;
            }
        }
        found << kind + ' ' + size;
    }
    return found.join(QStringLiteral(", "));
}

QString sizeHintsOf(QSize minimum, std::optional<QSize> maximum)
{
    const auto text = [](QSize size) {
        return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    };
    return QStringLiteral("minimum %1, maximum %2")
        .arg(text(minimum), maximum ? text(*maximum) : QStringLiteral("none"));
}

class NoNavigation final : public windows::Navigator {
public:
    void returnToMainMenu() override {}
    void showHelp() override {}
};

// One category window, shown as the main menu shows it.
struct OpenWindow {
    // From a folder of plain pictures, or from the given one.
    explicit OpenWindow(Category category, const std::string &programFolder = {})
        : kind(windows::categoryWindowKind(category)),
          window(std::make_unique<windows::CategoryWindow>(
              kind,
              windows::WindowServices{
                  alerts, navigator,
                  platform::ProgramFolder(programFolder.empty() ? folder.path() : programFolder)}))
    {
        window->show();
        top = testing::topLevel(QString::fromUtf8(kind.name.data(), qsizetype(kind.name.size())));
        top->activateWindow();
        exposed = QTest::qWaitForWindowExposed(top);
    }
    ~OpenWindow() { takeTheAnswerToTheLastPaint(); }
    OpenWindow(const OpenWindow &) = delete;
    OpenWindow &operator=(const OpenWindow &) = delete;
    template <typename T> T *child(const char *name) const { return top->findChild<T *>(name); }

    testing::RecordingAlerts alerts;
    NoNavigation navigator;
    testing::PictureFolder folder;
    const windows::CategoryWindowKind &kind;
    std::unique_ptr<windows::CategoryWindow> window;
    QWidget *top = nullptr;
    bool exposed = false;
};

} // namespace

class DesktopFitTest : public QObject {
    Q_OBJECT

    QString m_defaultStyle;
    QPalette m_defaultPalette;
    QFont m_defaultFont;
    QString m_defaultStyleSheet;
    testing::ModalGuard m_guard;

    // False when the setup's style is not installed here.
    bool apply(const Setup &setup)
    {
        const QString style = setup.style ? setup.style : m_defaultStyle;
        if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
            return false;
        QApplication::setStyle(QStyleFactory::create(style));
        QApplication::setPalette(setup.darkPalette ? darkPalette()
                                 : setup.style     ? QApplication::style()->standardPalette()
                                                   : m_defaultPalette);
        QApplication::setFont(setup.largerFont ? QFont(QStringLiteral("DejaVu Sans"), 11)
                                               : m_defaultFont);
        qApp->setStyleSheet(*setup.styleSheet ? QString::fromUtf8(setup.styleSheet)
                                              : m_defaultStyleSheet);
        return true;
    }

    static void addSetupRows()
    {
        QTest::addColumn<QByteArray>("setupName");
        for (const Setup &setup : setups)
            QTest::addRow("%s", setup.name) << QByteArray(setup.name);
    }

    // Every setup with every category window.
    static void addSetupAndCategoryRows()
    {
        QTest::addColumn<QByteArray>("setupName");
        QTest::addColumn<Category>("category");
        for (const Setup &setup : setups) {
            for (const Category category : categories) {
                const std::string_view name = engine::categoryName(category);
                QTest::addRow("%s, %.*s", setup.name, int(name.size()), name.data())
                    << QByteArray(setup.name) << category;
            }
        }
    }

    const Setup &setup(const QByteArray &name)
    {
        for (const Setup &setup : setups)
            if (name == setup.name)
                return setup;
        return setups[0];
    }

    // Shows the text with the caret at its end, as typing leaves it, and fails unless the line
    // edit still shows it from its first character: then it fits whole.
    // Shows each text as checkWhole does, and notes the widest for the record.
    static void checkEach(QLineEdit *edit, const QStringList &texts, const QString &where, int room)
    {
        QString widest;
        for (const QString &text : texts) {
            checkWhole(edit, text, where, room);
            if (platform::detail::textWidth(edit->font(), text) >
                platform::detail::textWidth(edit->font(), widest))
                widest = text;
        }
        qInfo("%s: \"%s\" %d of %d px (%s %d px)", qPrintable(where), qPrintable(widest),
              platform::detail::textWidth(edit->font(), widest), room,
              qPrintable(edit->font().family()), QFontInfo(edit->font()).pixelSize());
    }

    static void checkWhole(QLineEdit *edit, const QString &text, const QString &where, int room)
    {
        const QString before = edit->text();
        edit->setText(QStringLiteral("1"));
        edit->grab();
        const int unscrolled = startX(edit);
        edit->setText(text);
        edit->end(false);
        edit->grab();
        const int width = platform::detail::textWidth(edit->font(), text);
        QVERIFY2(startX(edit) == unscrolled,
                 qPrintable(QStringLiteral("%1: \"%2\" is cut (%3 px of text, %4 px of room)")
                                .arg(where, text)
                                .arg(width)
                                .arg(room)));
        edit->setText(before);
    }

    // The longest results of each shape, the widest input that typing allows and a pasted
    // negative number, every unit name in both lists, the initial texts; the menu bar's commands.
    static void checkEveryTextFits(const OpenWindow &w, Category category, const QString &where)
    {
        auto *input = testing::inputBox(w.top);
        checkEach(input,
                  {QStringLiteral("(Input Units Here)"), QStringLiteral("12345678901234567890"),
                   QStringLiteral("-1.23456789012345")},
                  where + " input box", platform::detail::textRoom(*input));
        auto *output = testing::outputBox(w.top);
        const auto text = [](std::string_view view) {
            return QString::fromLatin1(view.data(), qsizetype(view.size()));
        };
        checkEach(output,
                  {QStringLiteral("(Output Comes Here)"), text(engine::widestExponentResult),
                   text(engine::widestFixedResult), QStringLiteral("1.98684442656284E+19")},
                  where + " output box", platform::detail::textRoom(*output));

        for (QComboBox *combo : {testing::fromList(w.top), testing::toList(w.top)}) {
            QCOMPARE(combo->count(), int(engine::unitList(category).size()));
            QStringList texts{QStringLiteral("(Choose One)")};
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
            checkEach(combo->lineEdit(), texts, where + ' ' + testing::partOf(combo),
                      platform::detail::textRoom(*combo));
        }
        // Text and room vertically too: a line of the font within the box's contents.
        QVERIFY2(QFontMetrics(output->font()).height() <= output->height() - 2,
                 qPrintable(where + ": the output box is lower than a line of its text"));
        // Every command on the menu bar itself, none moved into an overflow menu.
        auto *bar = w.top->findChild<QMenuBar *>();
        for (QAction *action : bar->actions()) {
            const QRect place = bar->actionGeometry(action);
            QVERIFY2(!place.isEmpty() && bar->rect().contains(place),
                     qPrintable(where + ": \"" + action->text() + "\" is not on the menu bar"));
        }
    }

private slots:
    void initTestCase()
    {
        // A blinking caret repaints its box twice a second, so that on Wayland a paint would
        // almost always be waiting for its answer when a window goes.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QApplication::setCursorFlashTime(0);
        m_defaultStyle = QApplication::style()->name();
        m_defaultPalette = QApplication::palette();
        m_defaultFont = QApplication::font();
        // A platform theme sets its style sheet once the event loop runs.
        QCoreApplication::processEvents();
        m_defaultStyleSheet = qApp->styleSheet();
        qInfo("platform %s, theme font %s, device pixel ratio %.2f, style %s, style sheet \"%s\"",
              qPrintable(QGuiApplication::platformName()), qPrintable(m_defaultFont.toString()),
              qApp->devicePixelRatio(), qPrintable(m_defaultStyle),
              qPrintable(m_defaultStyleSheet.simplified()));
        // Run under a platform theme, the theme's font and style sheet must really be in force,
        // or this run would test nothing more than the default one.
        const QByteArray expected = qgetenv("VELQ_EXPECT_DESKTOP_FONT");
        if (!expected.isEmpty())
            QCOMPARE(m_defaultFont.family() + ' ' + QString::number(m_defaultFont.pointSize()),
                     QString::fromUtf8(expected));
        const QByteArray expectedSheet = qgetenv("VELQ_EXPECT_STYLE_SHEET");
        if (!expectedSheet.isEmpty())
            QCOMPARE(m_defaultStyleSheet.simplified(), QString::fromUtf8(expectedSheet));
        // Likewise the screen's scale, which a compositor may not have passed on.
        const QByteArray ratio = qgetenv("VELQ_EXPECT_DEVICE_PIXEL_RATIO");
        if (!ratio.isEmpty())
            QCOMPARE(qApp->devicePixelRatio(), ratio.toDouble());
    }

    void init() { m_guard.start(); }

    void cleanup()
    {
        QApplication::setStyle(QStyleFactory::create(m_defaultStyle));
        QApplication::setPalette(m_defaultPalette);
        QApplication::setFont(m_defaultFont);
        qApp->setStyleSheet(m_defaultStyleSheet);
        m_guard.finishTest();
    }

    void everyTextFitsItsBox_data() { addSetupAndCategoryRows(); }

    void everyTextFitsItsBox()
    {
        QFETCH(QByteArray, setupName);
        QFETCH(Category, category);
        if (!apply(setup(setupName)))
            QSKIP("the setup's style is not installed");
        OpenWindow w(category);
        QVERIFY(w.exposed);
        const QString where = QString::fromUtf8(setupName) + ", " + w.top->objectName();

        checkEveryTextFits(w, category, where);
    }

    void aWindowGoesNoSmallerThanItsLayout_data() { addSetupAndCategoryRows(); }

    // A window with the resizable border may be made larger, never smaller than the size it was
    // laid out in, menu bar included, whatever the font and scale; the fixed border keeps that
    // size both ways. What the window manager is told is read back from the X server where
    // there is one.
    void aWindowGoesNoSmallerThanItsLayout()
    {
        QFETCH(QByteArray, setupName);
        QFETCH(Category, category);
        if (!apply(setup(setupName)))
            QSKIP("the setup's style is not installed");
        OpenWindow w(category);
        QVERIFY(w.exposed);
        const QSize laidOut = w.top->size();
        QCOMPARE(laidOut, w.top->sizeHint());
        QCOMPARE(w.top->minimumSize(), laidOut);
        QCOMPARE(w.top->windowHandle()->minimumSize(), laidOut);
        const bool resizable = w.kind.border == platform::Border::Sizable;
        QCOMPARE(w.top->maximumSize(),
                 resizable ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : laidOut);

        if (onRealScreen()) {
            const QSize device = laidOut * qApp->devicePixelRatio();
            const QString expected =
                sizeHintsOf(device, resizable ? std::nullopt : std::optional(device));
            QTRY_COMPARE(sizeHints(w.top), expected);
        }
        // Made larger, the window keeps its controls where they were.
        if (resizable) {
            const QRect input = testing::inputBox(w.top)->geometry();
            w.top->resize(laidOut + QSize(100, 60));
            QVERIFY(QTest::qWaitFor([&] { return w.top->size() == laidOut + QSize(100, 60); }));
            QCOMPARE(testing::inputBox(w.top)->geometry(), input);
        }
    }

    // A platform theme sets its style sheet once the program runs, over windows already up: the
    // start-up window's words and the boxes keep their faces, and the words their colours.
    void aStyleSheetThatComesLaterLeavesTheWindowsAlone()
    {
        // A style with wide paddings, which a new style sheet brings back, where it is installed.
        apply(setup("Adwaita-Dark"));
        const FastSplash splash;
        QWidget *frmBegin = testing::topLevel(QStringLiteral("frmBegin"));
        QVERIFY(QTest::qWaitForWindowExposed(frmBegin));
        const QList<QLabel *> labels = frmBegin->findChildren<QLabel *>();
        QVERIFY(QTest::qWaitFor([&labels] {
            return std::all_of(labels.begin(), labels.end(),
                               [](const QLabel *label) { return label->isVisible(); });
        }));
        OpenWindow w(Category::Area);
        QVERIFY(w.exposed);
        QList<QWidget *> texts{w.top->findChild<QMenuBar *>()};
        for (QLineEdit *edit : w.top->findChildren<QLineEdit *>())
            texts << edit;
        for (QLabel *label : labels)
            texts << label;
        const auto faces = [&texts] {
            QStringList faces;
            for (const QWidget *widget : texts)
                faces << widget->objectName() + ' ' + QFontInfo(widget->font()).family() + ' ' +
                             QString::number(QFontInfo(widget->font()).pixelSize());
            return faces;
        };
        const QStringList before = faces();

        qApp->setStyleSheet(QStringLiteral("QWidget { font-size: 18pt }"));
        QCoreApplication::processEvents();
        QCOMPARE(faces(), before);
        checkEveryTextFits(w, Category::Area, QStringLiteral("a style sheet that comes later"));
        w.window->hide(); // it would hide the words on a real screen
        const QImage client = shown(testing::clientAreaOf(frmBegin));
        for (const QLabel *label : labels)
            QCOMPARE(rgb(client.pixel(label->geometry().topLeft())), rgb(qRgb(0, 0, 0)));
    }

    void aResultSetByTheProgramShowsItsStart_data() { addSetupRows(); }

    // The reported cases: a negative result with many digits, and one in exponent form.
    void aResultSetByTheProgramShowsItsStart()
    {
        QFETCH(QByteArray, setupName);
        if (!apply(setup(setupName)))
            QSKIP("the setup's style is not installed");
        struct Case {
            Category category;
            const char *from, *to, *input, *output;
        };
        const Case cases[] = {
            {Category::Temperature, "Fahrenheight", "Celsius", "31.9999", "-0.0000555555555554261"},
            {Category::Velocity, "Mile(s)/Hour", "Kilometer(s)/Hour", "12345678901234567890",
             "1.98684442656284E+19"},
        };
        for (const Case &c : cases) {
            OpenWindow w(c.category);
            QVERIFY(w.exposed);
            auto *input = testing::inputBox(w.top);
            auto *output = testing::outputBox(w.top);
            input->setText(QString::fromLatin1(c.input));
            testing::fromList(w.top)->setCurrentText(QString::fromLatin1(c.from));
            testing::toList(w.top)->setCurrentText(QString::fromLatin1(c.to));
            output->setText(QStringLiteral("1"));
            output->grab();
            const int unscrolled = startX(output);
            QTest::mouseClick(testing::convertPicture(w.top), Qt::LeftButton);
            QCOMPARE(output->text(), QString::fromLatin1(c.output));
            QCOMPARE(output->cursorPosition(), 0);
            output->grab();
            QCOMPARE(startX(output), unscrolled);
        }
    }

    void theListsShowEveryUnitWhole_data() { addSetupRows(); }

    // The drop-down list may be wider than the closed box, and must be wide enough for each
    // entry as the style lays entries out in the list's face (the desktop's would be too wide).
    void theListsShowEveryUnitWhole()
    {
        QFETCH(QByteArray, setupName);
        if (!apply(setup(setupName)))
            QSKIP("the setup's style is not installed");
        OpenWindow w(Category::Area);
        QVERIFY(w.exposed);
        auto *combo = testing::fromList(w.top);
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        for (int row = 0; row < combo->count(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const int needed = list->sizeHintForIndex(index).width();
            const int given = list->viewport()->width();
            QVERIFY2(given >= needed, qPrintable(QStringLiteral("\"%1\": %2 px of %3 needed")
                                                     .arg(combo->itemText(row))
                                                     .arg(given)
                                                     .arg(needed)));
        }
        takeTheAnswerToTheLastPaint();
        combo->hidePopup();
    }

    void fixedColoursHold_data() { addSetupRows(); }

    // Dark grey behind the controls, white behind the output box and navy text on it: read from
    // what is shown, with the contrast of the text against its background.
    void fixedColoursHold()
    {
        QFETCH(QByteArray, setupName);
        if (!apply(setup(setupName)))
            QSKIP("the setup's style is not installed");
        OpenWindow w(Category::Velocity);
        QVERIFY(w.exposed);
        auto *output = testing::outputBox(w.top);
        output->setText(QStringLiteral("8888888888"));
        const QImage client = shown(testing::clientAreaOf(w.top));
        QCOMPARE(rgb(client.pixel(2, 2)), rgb(qRgb(64, 64, 64)));

        const QImage box = shown(output);
        // Right of the text, clear of the frame.
        const QRgb background = box.pixel(box.width() - 8, box.height() / 2);
        QCOMPARE(rgb(background), rgb(qRgb(255, 255, 255)));
        // The darkest pixel of the text is where its strokes are fully inked; the band across
        // the middle of the digits keeps clear of the style's frame.
        QRgb ink = background;
        for (int y = box.height() / 2 - 2; y <= box.height() / 2 + 2; ++y)
            for (int x = 6; x < box.width() / 2; ++x)
                if (luminance(box.pixel(x, y)) < luminance(ink))
                    ink = box.pixel(x, y);
        qInfo("%s: output box text %s on %s, contrast %.1f:1", setupName.constData(),
              qPrintable(rgb(ink)), qPrintable(rgb(background)), contrast(ink, background));
        QVERIFY2(qBlue(ink) > qRed(ink) + 40, qPrintable("the text is not navy: " + rgb(ink)));
        QVERIFY(contrast(ink, background) >= 4.5);
    }

    // The shipped Convert picture as the screen shows it is the drawing made for the screen's
    // density: pixel for pixel at a whole ratio, and nearer to it than to the plain picture
    // stretched at any ratio.
    void picturesAreDrawnForTheScreensDensity()
    {
        const qreal ratio = qApp->devicePixelRatio();
        const assets::ShippedPicture &convert = assets::shippedPicture(assets::Picture::Convert);
        const QString plain = QStringLiteral(VELQ_PROGRAM_DIR "/") + testing::fileName(convert);
        const QString chosen =
            QString::fromStdString(platform::detail::pictureFileFor(plain.toStdString(), ratio));
        const std::size_t density = ratio > 1.5 ? 2 : ratio > 1 ? 1 : 0;
        QCOMPARE(QFileInfo(chosen).fileName(),
                 QString::fromStdString(assets::fileFor(convert, assets::densities[density])));
        // A screen denser than every drawing (3x) takes the densest.
        QCOMPARE(QFileInfo(QString::fromStdString(
                               platform::detail::pictureFileFor(plain.toStdString(), 3)))
                     .fileName(),
                 QString::fromStdString(assets::fileFor(convert, assets::densities.back())));
        OpenWindow w(Category::Velocity, VELQ_PROGRAM_DIR);
        QVERIFY(w.exposed);
        const QImage onScreen =
            testing::convertPicture(w.top)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto differing = [&onScreen](const QString &file) {
            const QImage drawn =
                QImage(file)
                    .convertToFormat(QImage::Format_RGB32)
                    .scaled(onScreen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            int count = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    count += !testing::similar(onScreen.pixel(x, y), drawn.pixel(x, y));
            return count;
        };
        const int fromChosen = differing(chosen);
        qInfo("ratio %.2f: %d of %lld pixels differ from %s", ratio, fromChosen,
              onScreen.sizeInBytes() / 4, qPrintable(QFileInfo(chosen).fileName()));
        if (ratio == std::round(ratio))
            QVERIFY(fromChosen * 100 < onScreen.width() * onScreen.height());
        if (ratio > 1)
            QVERIFY(fromChosen < differing(plain));
    }

    // A drawing for the screen's density that cannot be read gives way to the plain picture,
    // stretched to its place, rather than to the placeholder.
    void anUnreadableDenseDrawingGivesWayToThePlainPicture()
    {
        const testing::PictureFolder folder;
        const assets::ShippedPicture &convert = assets::shippedPicture(assets::Picture::Convert);
        for (const assets::Density &density : std::span(assets::densities).subspan(1)) {
            QFile dense(
                QString::fromStdString(folder.path() + '/' + assets::fileFor(convert, density)));
            QVERIFY(dense.open(QIODevice::WriteOnly));
            dense.write("not a picture");
        }
        OpenWindow w(Category::Velocity, folder.path());
        QVERIFY(w.exposed);
        QWidget *image = testing::convertPicture(w.top);
        QVERIFY(testing::similar(testing::pixelAt(image, image->rect().center()),
                                 testing::PictureFolder::convertColour));
    }

    // The shipped read-me is written as paragraphs for the help box to wrap to its width: a line
    // ends where a paragraph, a heading or a list entry ends, never inside a sentence; only a
    // message's quoted words run straight into the paragraph that explains them.
    void theShippedReadMeIsWrittenAsParagraphs()
    {
        QFile file(QStringLiteral(VELQ_PROGRAM_DIR "/ReadMe.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            if (line.isEmpty() || lines[i + 1].trimmed().isEmpty())
                continue;
            QVERIFY2(
                line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')),
                qPrintable(QStringLiteral("line %1 breaks a paragraph: %2").arg(i + 1).arg(line)));
        }
    }

    void splashLabelsStayApart_data() { addSetupRows(); }

    // Each word of a line begins after the ink of the word before it, and every label stays
    // inside the window.
    void splashLabelsStayApart()
    {
        QFETCH(QByteArray, setupName);
        if (!apply(setup(setupName)))
            QSKIP("the setup's style is not installed");
        const FastSplash splash;
        QWidget *frmBegin = testing::topLevel(QStringLiteral("frmBegin"));
        QVERIFY(QTest::qWaitForWindowExposed(frmBegin));
        QList<QLabel *> labels = frmBegin->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 23);
        // Each word gets its face and size as the sequence shows it.
        QVERIFY(QTest::qWaitFor([&labels] {
            return std::all_of(labels.begin(), labels.end(),
                               [](const QLabel *label) { return label->isVisible(); });
        }));
        const auto ink = [](const QLabel *label) {
            const QFontMetrics metrics(label->font());
            return metrics.boundingRect(label->text())
                .translated(label->pos() + QPoint(0, metrics.ascent()));
        };
        for (const QLabel *label : labels) {
            QVERIFY2(testing::clientAreaOf(frmBegin)->rect().contains(ink(label)),
                     qPrintable(label->objectName() + " runs off the window"));
            for (const QLabel *other : labels) {
                if (other == label)
                    continue;
                QVERIFY2(!ink(label).intersects(ink(other)),
                         qPrintable(label->objectName() + " runs into " + other->objectName()));
            }
        }
        const auto *button = frmBegin->findChild<QPushButton *>("cmdContinue");
        QVERIFY2(platform::detail::textWidth(button->font(), QStringLiteral("Continue -->")) <=
                     platform::detail::textRoom(*button),
                 "the Continue button's caption is cut");
        const QLabel *pramm = frmBegin->findChild<QLabel *>("lPramm");
        qInfo("%s: \"Pramm\" ends at %d px, \"Unit\" starts at %d px", setupName.constData(),
              ink(pramm).right(), frmBegin->findChild<QLabel *>("lUnit")->x());

        // Each word in its own colour on black, as shown: the colours are the window's, and two
        // of them (teal, blue) are below 4.5:1 on black by their own values.
        const auto inked = [](const QImage &image, const QLabel *label) {
            const QRgb colour = label->palette().color(QPalette::WindowText).rgb();
            const QRect area = label->geometry();
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    count += testing::similar(image.pixel(x, y), colour);
            return count;
        };
        // An X server shows the words once the window has been painted and put there.
        QImage client;
        const bool painted = QTest::qWaitFor([&] {
            client = shown(testing::clientAreaOf(frmBegin));
            return inked(client, labels.last()) > 0;
        });
        QVERIFY2(painted, "the words never showed");
        for (const QLabel *label : labels) {
            const QRgb colour = label->palette().color(QPalette::WindowText).rgb();
            QCOMPARE(rgb(client.pixel(label->geometry().topLeft())), rgb(qRgb(0, 0, 0)));
            QVERIFY2(inked(client, label) > 0,
                     qPrintable(label->objectName() + " is not drawn in " + rgb(colour)));
            if (contrast(colour, qRgb(0, 0, 0)) < 4.5)
                qInfo("%s: %s on black, %.1f:1", qPrintable(label->objectName()),
                      qPrintable(rgb(colour)), contrast(colour, qRgb(0, 0, 0)));
        }
    }
};

QTEST_MAIN(DesktopFitTest)
#include "desktopfittest.moc"
