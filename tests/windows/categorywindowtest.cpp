// The category windows: layout, Load, tab order, the convert picture and the way back.
#include "categorywindowfixture.h"
#include "engine/category.h"
#include "engine/outcome.h"
#include "platform/clipboard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <cmath>
#include <optional>

using namespace velq;
using engine::Category;
using testing::AlertEvent;
using testing::CategoryWindowFixture;
using testing::choose;
using testing::PictureFolder;

Q_DECLARE_METATYPE(engine::Category)

namespace {

QStringList items(const QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

QStringList unitNames(Category category)
{
    QStringList list;
    for (std::string_view unit : engine::unitList(category))
        list << QString::fromUtf8(unit.data(), qsizetype(unit.size()));
    return list;
}

void addCategoryColumn()
{
    QTest::addColumn<Category>("category");
    for (Category category : engine::allCategories)
        QTest::newRow(windows::categoryWindowKind(category).name.data()) << category;
}

} // namespace

class CategoryWindowTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    void opensWithItsLayoutAndInitialTexts_data() { addCategoryColumn(); }
    void opensWithItsLayoutAndInitialTexts()
    {
        QFETCH(Category, category);
        const windows::CategoryWindowKind &kind = windows::categoryWindowKind(category);
        const CategoryWindowFixture w(category);

        QCOMPARE(w.top->windowTitle(),
                 QString::fromUtf8(kind.caption.data(), qsizetype(kind.caption.size())));
        QCOMPARE(testing::clientAreaOf(w.top)->size(), QSize(325, 141));
        QCOMPARE(testing::pixelAt(testing::clientAreaOf(w.top), {2, 2}), qRgb(64, 64, 64));
        QCOMPARE(w.top->minimumSize() == w.top->maximumSize(), category == Category::Distance);

        QCOMPARE(w.inputBox()->geometry(), QRect(8, 24, 153, 21));
        QCOMPARE(w.fromList()->geometry(), QRect(176, 24, 137, 21));
        QCOMPARE(w.convertPicture()->geometry(), QRect(128, 59, 75, 25));
        QCOMPARE(w.outputBox()->geometry(), QRect(8, 96, 153, 21));
        QCOMPARE(w.toList()->geometry(), QRect(176, 96, 137, 21));

        QCOMPARE(w.inputBox()->text(), QString("(Input Units Here)"));
        QCOMPARE(w.inputBox()->maxLength(), 20);
        QCOMPARE(w.outputBox()->text(), QString("(Output Comes Here)"));
        QCOMPARE(w.outputBox()->maxLength(), 25);
        QVERIFY(!w.outputBox()->isEnabled());
        QCOMPARE(w.outputBox()->palette().color(QPalette::Disabled, QPalette::Base),
                 QColor(255, 255, 255));
        QCOMPARE(w.outputBox()->palette().color(QPalette::Disabled, QPalette::Text),
                 QColor(0, 0, 128));
        QCOMPARE(w.convertPicture()->accessibleName(), QString("Convert"));
        QCOMPARE(w.top->windowIcon().isNull(), category != Category::Volume);

        // Both lists hold the unit list once, in order, with nothing chosen.
        for (const QComboBox *combo : {w.fromList(), w.toList()}) {
            QVERIFY(combo->isEditable());
            QCOMPARE(combo->currentText(), QString("(Choose One)"));
            QCOMPARE(combo->currentIndex(), -1);
            QCOMPARE(items(combo), unitNames(category));
        }
        QVERIFY(w.alerts.events.empty());
    }

    void menuBarCarriesTheCaptionsOfItsWindow_data() { addCategoryColumn(); }
    void menuBarCarriesTheCaptionsOfItsWindow()
    {
        QFETCH(Category, category);
        const CategoryWindowFixture w(category);
        QStringList bar;
        for (QAction *action : w.child<QMenuBar>(nullptr)->actions())
            bar << action->objectName() + '=' + action->text();
        QCOMPARE(bar,
                 QStringList({"mnuActions=&Actions", "mnuHelp=&Help", "mnuMainMenu=&Main Menu"}));
        QStringList actions;
        for (QAction *action : w.child<QMenu>("mnuActions")->actions())
            actions << action->objectName() + '=' + (action->isSeparator() ? "-" : action->text());
        QCOMPARE(actions, QStringList({category == Category::Mass ? "mnuClipboard=Clip&board"
                                                                  : "mnuClipboard=Clipb&oard",
                                       "mnuLine=-",
                                       category == Category::Area ? "mnuClear=&Clear Text Boxes"
                                                                  : "mnuClear=&Clear Boxes"}));
        QCOMPARE(w.action("mnuPaste")->text(), QString("&Paste to Input Box"));
        QCOMPARE(w.action("mnuCopy")->text(), QString("Cop&y from Output Box"));
    }

    void tabVisitsInputThenFromThenToAndNeverOutputOrPicture_data() { addCategoryColumn(); }
    void tabVisitsInputThenFromThenToAndNeverOutputOrPicture()
    {
        QFETCH(Category, category);
        const CategoryWindowFixture w(category);
        QTRY_COMPARE(QApplication::focusWidget(), w.inputBox());
        QStringList visited;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << testing::partOf(QApplication::focusWidget());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        visited << testing::partOf(QApplication::focusWidget());
        QCOMPARE(visited, QStringList({"from list", "to list", "input box", "to list"}));
    }

    void massSelectsItsWholeInputTextOnceAtLoad()
    {
        const CategoryWindowFixture w(Category::Mass);
        QTRY_COMPARE(QApplication::focusWidget(), w.inputBox());
        QCOMPARE(w.inputBox()->selectionStart(), 0);
        QCOMPARE(w.inputBox()->selectedText(), QString("(Input Units Here)"));
    }

    void convertPictureAppliesTheOutputTextFirstAndThenTheMessage_data()
    {
        QTest::addColumn<Category>("category");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");  // the output box afterwards
        QTest::addColumn<QString>("message"); // empty: none
        QTest::addColumn<QString>("seen");    // the output box while the message is up
        const QString untouched = "(Output Comes Here)";
        const QString letters = "Letters are not allowed in the Input Box";
        QTest::newRow("factor rule") << Category::Velocity << "Mile(s)/Hour"
                                     << "Kilometer(s)/Hour"
                                     << "55"
                                     << "88.51392"
                                     << ""
                                     << "";
        QTest::newRow("factor rule reads letters leniently") << Category::Velocity << "Mile(s)/Hour"
                                                             << "Kilometer(s)/Hour"
                                                             << "abc"
                                                             << "0"
                                                             << ""
                                                             << "";
        QTest::newRow("formula routine") << Category::Temperature << "Fahrenheight"
                                         << "Celsius"
                                         << "212"
                                         << "100"
                                         << ""
                                         << "";
        QTest::newRow("formula routine refuses letters, parsing first")
            << Category::Temperature << "Fahrenheight"
            << "Celsius"
            << "abc" << untouched << letters << untouched;
        QTest::newRow("formula routine refuses letters, clearing first")
            << Category::Distance << "Inch(es)"
            << "Feet"
            << "abc"
            << "" << letters << "";
        QTest::newRow("refusal")
            << Category::Temperature << "Kelvin"
            << "Rankin"
            << "5" << untouched
            << "Conversion between Rankin and Kelvin and vice versa are not possible" << untouched;
        QTest::newRow("pair without entry")
            << Category::Area << "(Choose One)"
            << "Acre(s)"
            << "5" << untouched << "You must choose both Units from the Choices" << untouched;
        QTest::newRow("typed unit that is not in the list")
            << Category::Mass << "gram(s)"
            << "Kilogram(s)"
            << "5" << untouched << "You must choose both Units from the Choices" << untouched;
    }
    void convertPictureAppliesTheOutputTextFirstAndThenTheMessage()
    {
        QFETCH(Category, category);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, message);
        QFETCH(QString, seen);
        CategoryWindowFixture w(category);
        w.alerts.look = [&w] { return w.outputBox()->text(); };
        choose(w.fromList(), from);
        choose(w.toList(), to);
        w.inputBox()->setText(input);

        QTest::mouseClick(w.convertPicture(), Qt::LeftButton);

        QCOMPARE(w.outputBox()->text(), output);
        if (message.isEmpty()) {
            QVERIFY(w.alerts.events.empty());
            return;
        }
        QCOMPARE(w.alerts.events.size(), std::size_t(1));
        const AlertEvent &event = w.alerts.events.front();
        QCOMPARE(QString::fromStdString(event.text), message);
        QCOMPARE(event.title, std::string("Error"));
        QCOMPARE(event.icon, message == "Letters are not allowed in the Input Box"
                                 ? platform::MessageIcon::Critical
                                 : platform::MessageIcon::Exclamation);
        QCOMPARE(event.seen, seen);
        QCOMPARE(w.fromList()->currentText(), from); // the lists keep their texts
        QCOMPARE(w.inputBox()->text(), input);
    }

    void convertPictureLooksPressedWhileAnyButtonIsDownAndNotWhenTheResultShows()
    {
        CategoryWindowFixture w(Category::Velocity);
        const auto border = [&w] {
            return testing::pixelAt(w.convertPicture(), {0, 0}) == qRgb(0, 0, 0);
        };
        w.alerts.look = [&] { return border() ? QString("border") : QString("no border"); };
        QVERIFY(!border());

        QTest::mousePress(w.convertPicture(), Qt::RightButton);
        QVERIFY(border());
        QTest::mouseRelease(w.convertPicture(), Qt::RightButton);
        QVERIFY(!border());
        QVERIFY(w.alerts.events.empty()); // only the left button clicks

        QTest::mousePress(w.convertPicture(), Qt::LeftButton);
        QVERIFY(border());
        QVERIFY(w.alerts.events.empty()); // nothing converts before the release
        QTest::mouseRelease(w.convertPicture(), Qt::LeftButton);
        QCOMPARE(w.alerts.events.size(), std::size_t(1)); // "(Choose One)" pair
        QCOMPARE(w.alerts.events.front().seen, QString("no border"));
    }

    // The window system's close request acts as Main Menu. That the window is left once, however
    // many requests are on their way, is the leave requests' table (leaverequeststest).
    void mainMenuCommandAndCloseRequestBothLeaveForTheMainMenu_data()
    {
        QTest::addColumn<QString>("request");
        QTest::newRow("Main Menu command") << "mnuMainMenu";
        // The window manager's close button or Alt+F4.
        QTest::newRow("close request") << "close";
    }
    void mainMenuCommandAndCloseRequestBothLeaveForTheMainMenu()
    {
        QFETCH(QString, request);
        CategoryWindowFixture w(Category::Area);
        if (request == "close")
            QVERIFY(!testing::requestClose(w.top));
        else
            w.action(qPrintable(request))->trigger();
        QTRY_COMPARE(w.navigator.mainMenu, 1);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(w.navigator.mainMenu, 1);
        w.action("mnuHelp")->trigger();
        QCOMPARE(w.navigator.help, 1);
    }

    // Pasted numbers at the ends of the double range: a result is finite and the engine's own, or
    // the box explains that the number is too large.
    void numbersAtTheEndsOfTheDoubleRangeNeverShowInfinityOrACutResult_data()
    {
        QTest::addColumn<Category>("category");
        // Whether some factor between two different units carries a number in range beyond it;
        // temperature has factor rules only between a unit and itself.
        QTest::addColumn<bool>("productOverflows");
        for (Category category : engine::allCategories)
            QTest::newRow(engine::categoryName(category).data())
                << category << (category != Category::Temperature);
    }
    void numbersAtTheEndsOfTheDoubleRangeNeverShowInfinityOrACutResult()
    {
        QFETCH(Category, category);
        QFETCH(bool, productOverflows);
        // Pasted, since neither a sign nor an exponent can be typed; at most 20 characters each.
        struct Edge {
            const char *input;
            const char *identity; // the identity pair's result, or null for the too-large box
        };
        const Edge edges[] = {
            {"1.7976931348623e308", "1.7976931348623E+308"},
            {"1.79769313486232e308", nullptr}, // just beyond the largest double
            {"-1.7976931348623e308", "-1.7976931348623E+308"},
            {"1e308", "1E+308"},
            {"-1e308", "-1E+308"},
            {"2.2250738585072e-308", "2.2250738585072E-308"},
            {"4.9e-324", "4.94065645841247E-324"},
            {"-4.9e-324", "-4.94065645841247E-324"},
            {"1e-400", "0"},
            {"1e400", nullptr},
            {"-1e400", nullptr},
        };
        const QString tooLarge =
            QString::fromUtf8(engine::messages::numberTooLarge.data(),
                              qsizetype(engine::messages::numberTooLarge.size()));
        CategoryWindowFixture w(category);
        QVERIFY(w.ready);
        QLineEdit *output = w.outputBox();
        QStringList names;
        for (const auto &unit : engine::unitList(category))
            names << QString::fromUtf8(unit.data(), qsizetype(unit.size()));
        const int units = int(names.size());
        int productTooLarge = 0;

        for (const Edge &edge : edges) {
            platform::clipboard::setText(edge.input);
            w.action("mnuPaste")->trigger();
            QCOMPARE(w.inputBox()->text(), QString(edge.input));
            for (int from = 0; from < units; ++from) {
                for (int to = 0; to < units; ++to) {
                    const QStringList pair{names[from], names[to]};
                    choose(w.fromList(), pair[0]);
                    choose(w.toList(), pair[1]);
                    const QString where = QString(edge.input) + ' ' + pair.join(" to ");
                    output->setText("before");
                    QTest::mouseClick(w.convertPicture(), Qt::LeftButton);
                    const QString shown = output->text();
                    const QStringList alerts = w.takeAlerts();
                    QVERIFY2(!shown.contains("inf", Qt::CaseInsensitive) &&
                                 !shown.contains("nan", Qt::CaseInsensitive),
                             qPrintable(where + ": " + shown));
                    if (shown != "before" && !shown.isEmpty()) {
                        bool number = false;
                        const double value = shown.toDouble(&number);
                        QVERIFY2(number && std::isfinite(value), qPrintable(where + ": " + shown));
                        const engine::Outcome outcome = engine::convert(
                            category, pair[0].toStdString(), pair[1].toStdString(), edge.input);
                        QVERIFY2(outcome.output, qPrintable(where));
                        QCOMPARE(shown.toStdString(), std::string(outcome.output->view()));
                    }
                    for (const QString &alert : alerts)
                        QVERIFY2(alert.startsWith(tooLarge + " @") ||
                                     alert.startsWith("Letters are not allowed") ||
                                     alert.startsWith("Conversion between Rankin and Kelvin"),
                                 qPrintable(where + ": " + alert));
                    if (from != to) {
                        if (&edge == &edges[0] && !alerts.isEmpty() &&
                            alerts.front().startsWith(tooLarge))
                            ++productTooLarge;
                        continue;
                    }
                    if (edge.identity) {
                        QCOMPARE(shown, QString(edge.identity));
                        QCOMPARE(alerts, QStringList());
                    } else {
                        QCOMPARE(shown, QString("before"));
                        QCOMPARE(alerts, QStringList(tooLarge + " @" +
                                                     CategoryWindowFixture::state(w.inputBox())));
                    }
                }
            }
        }

        QCOMPARE(productTooLarge > 0, productOverflows);

        // Still usable: typed digits convert as ever.
        w.action("mnuClear")->trigger();
        testing::press("2");
        choose(w.fromList(), names[0]);
        choose(w.toList(), names[0]);
        QTest::mouseClick(w.convertPicture(), Qt::LeftButton);
        QCOMPARE(output->text(), QString("2"));
        QCOMPARE(w.takeAlerts(), QStringList());
    }
};

QTEST_MAIN(CategoryWindowTest)
#include "categorywindowtest.moc"
