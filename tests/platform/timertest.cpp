// The platform's timers, on the window they live on.
#include "platform/timer.h"
#include "guitestsupport.h"
#include "platform/window.h"

#include <QTimer>
#include <QtTest>

using namespace velq;
using namespace velq::platform;
using velq::testing::testWindow;

class TimerTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    void timerTicksWhileRunningAndNeverAfterItStops()
    {
        Window window(testWindow());
        Timer timer(window, "Timer1", 5, true);
        const auto *ticking = testing::topLevel("frmTest")->findChild<QTimer *>("Timer1");
        QVERIFY(ticking);
        int ticks = 0;
        timer.onTick([&] {
            if (++ticks == 3)
                timer.stop();
        });
        QTRY_COMPARE(ticks, 3);
        // A second timer of the same interval ticks three times more: the stopped one would have
        // ticked again by then.
        Timer probe(window, "Timer2", 5, true);
        int probeTicks = 0;
        probe.onTick([&] { ++probeTicks; });
        QTRY_VERIFY(probeTicks >= 3);
        QCOMPARE(ticks, 3);
        QVERIFY(!ticking->isActive());
    }
};

QTEST_MAIN(TimerTest)
#include "timertest.moc"
