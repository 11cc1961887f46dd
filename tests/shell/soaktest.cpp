// Thousands of visits to the category windows through the main menu, as a long session makes
// them: no memory and no window may be left behind by any of them.
#include "processmemory.h"
#include "programfixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>

using namespace velq;
using engine::Category;
using testing::ProgramFixture;

namespace {

// Under AddressSanitizer freed memory is held back in quarantine, so resident memory says nothing
// about leaks there: LeakSanitizer watches instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

constexpr int cycles = 10000;
constexpr int settledAfter = 100;
// Room for the allocator's own bookkeeping and fonts or glyphs cached late; a leak of even a few
// hundred bytes a visit would pass it within the run.
constexpr qint64 rssMarginKiB = 4 * 1024;

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void thousandsOfVisitsLeaveNoMemoryAndNoWindowBehind()
    {
        const testing::PictureFolder folder;
        ProgramFixture program(folder.path());
        QVERIFY(program.reachMainMenu());
        testing::settle();
        const qsizetype widgetsAtStart = QApplication::topLevelWidgets().size();
        QApplication::clipboard()->setText("3.5");

        QElapsedTimer clock; // reported, never judged
        clock.start();
        qint64 rssSettled = -1;
        for (int cycle = 0; cycle < cycles; ++cycle) {
            const Category category = engine::allCategories[cycle % 6];
            QWidget *window = ProgramFixture::open(category);
            if (!window)
                QFAIL(qPrintable(QString("cycle %1: no window opened").arg(cycle)));
            auto *input = testing::inputBox(window);
            auto *output = testing::outputBox(window);
            // The window opens with the input box's text selected, as the user finds it.
            if (!QTest::qWaitFor([input] { return input->hasSelectedText(); }))
                QFAIL(qPrintable(QString("cycle %1: input box not selected").arg(cycle)));
            testing::fromList(window)->setCurrentIndex(0);
            testing::toList(window)->setCurrentIndex(1);
            QTest::keyClicks(input, "12");
            QTest::mouseClick(testing::convertPicture(window), Qt::LeftButton);
            const QString result = output->text();
            ProgramFixture::action(window, "mnuPaste")->trigger();
            const QString pasted = input->text();
            ProgramFixture::action(window, "mnuClear")->trigger();
            const bool cleared = input->text().isEmpty() && output->text().isEmpty();
            ProgramFixture::action(window, "mnuMainMenu")->trigger();
            testing::settle();

            if (result.isEmpty() || result == "(Output Comes Here)" || pasted != "3.5" ||
                !cleared || !program.alerts.events.empty() ||
                !ProgramFixture::frmIndex()->isVisible())
                QFAIL(qPrintable(QString("cycle %1 (%2): result '%3', pasted '%4', cleared %5, "
                                         "%6 messages")
                                     .arg(QString::number(cycle),
                                          QString::fromUtf8(engine::categoryName(category).data()),
                                          result, pasted, QString::number(cleared),
                                          QString::number(program.alerts.events.size()))));
            if (cycle + 1 == settledAfter)
                rssSettled = testing::memoryKiB("VmRSS");
        }
        const qint64 elapsed = clock.elapsed();
        const qint64 rssEnd = testing::memoryKiB("VmRSS");
        const qsizetype widgetsAtEnd = QApplication::topLevelWidgets().size();
        qInfo("%d cycles in %lld ms; resident memory %lld KiB after %d cycles, %lld KiB at the "
              "end; top-level widgets %lld at the start, %lld at the end",
              cycles, elapsed, rssSettled, settledAfter, rssEnd, qint64(widgetsAtStart),
              qint64(widgetsAtEnd));

        QCOMPARE(widgetsAtEnd, widgetsAtStart);
        if (sanitized)
            return;
        QVERIFY(rssSettled > 0 && rssEnd > 0);
        QVERIFY2(rssEnd - rssSettled <= rssMarginKiB,
                 qPrintable(QString("grew by %1 KiB").arg(rssEnd - rssSettled)));
    }
};

QTEST_MAIN(SoakTest)
#include "soaktest.moc"
