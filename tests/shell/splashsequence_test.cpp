// The splash sequence stepped tick by tick, without waiting for real timers.
#include "shell/splashsequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace velq::shell {
namespace {

using Timer = SplashTimer;
using State = SplashSequence::State;

// Delivers ticks the way the window's timers would: always to the one timer that runs.
struct Driver {
    SplashSequence sequence;
    std::vector<std::string_view> shown;
    int handOvers = 0;

    void record(const SplashStep &step)
    {
        shown.insert(shown.end(), step.labelsShown.begin(), step.labelsShown.end());
        handOvers += step.handOver ? 1 : 0;
    }
    Timer runningTimer() const
    {
        for (Timer t : {Timer::Timer2, Timer::Timer5, Timer::Timer3, Timer::Timer4})
            if (sequence.isRunning(t))
                return t;
        ADD_FAILURE() << "no timer runs";
        return Timer::Timer2;
    }
    void tick() { record(sequence.tick(runningTimer())); }
};

TEST(SplashSequence, ShowsTheProductWordsThenTheCreditsAndEnablesContinueOnTheFifthTick)
{
    Driver d;
    EXPECT_TRUE(d.sequence.isRunning(Timer::Timer2));
    for (int i = 0; i < 4; ++i) {
        d.tick();
        EXPECT_FALSE(d.sequence.continueEnabled()) << "after tick " << i + 1;
        EXPECT_EQ(d.sequence.state(), State::Title);
    }
    EXPECT_EQ(d.shown, (std::vector<std::string_view>{"lOstrel", "lPramm", "lUnit", "lConverter"}));
    // Continue cannot cut the title short.
    EXPECT_FALSE(d.sequence.continuePressed().handOver);

    d.tick();
    EXPECT_TRUE(d.sequence.continueEnabled());
    EXPECT_EQ(d.sequence.state(), State::Pause);
    EXPECT_FALSE(d.sequence.isRunning(Timer::Timer2));
    EXPECT_TRUE(d.sequence.isRunning(Timer::Timer5));
    EXPECT_EQ(d.shown.size(), 8u);
    EXPECT_EQ(d.sequence.titleStep(), 5);
}

TEST(SplashSequence, RunsToTheHandOverWithAll23LabelsShownAndHandsOverOnce)
{
    Driver d;
    int ticks = 0;
    while (d.handOvers == 0 && ticks < 100) {
        d.tick();
        ++ticks;
    }
    // 5 title ticks, 1 pause, 16 sample ticks, 1 hold.
    EXPECT_EQ(ticks, 23);
    EXPECT_EQ(d.handOvers, 1);
    EXPECT_EQ(d.sequence.state(), State::Done);
    const auto all = splashLabelsInOrder();
    EXPECT_EQ(d.shown.size(), 23u);
    EXPECT_EQ(std::set<std::string_view>(d.shown.begin(), d.shown.end()),
              std::set<std::string_view>(all.begin(), all.end()));
    EXPECT_EQ(d.sequence.sampleStep(), 16);
    for (Timer t : {Timer::Timer2, Timer::Timer5, Timer::Timer3, Timer::Timer4})
        EXPECT_FALSE(d.sequence.isRunning(t));
}

TEST(SplashSequence, ContinueInMidSamplesHandsOverOnceAndNoLaterTickDoesAnything)
{
    Driver d;
    for (int i = 0; i < 5 + 1 + 7; ++i) // title, pause, seven sample words
        d.tick();
    ASSERT_EQ(d.sequence.state(), State::Samples);
    const SplashStep step = d.sequence.continuePressed();
    EXPECT_TRUE(step.handOver);
    EXPECT_EQ(step.timersStopped, std::vector<Timer>{Timer::Timer3});
    d.record(step);

    EXPECT_FALSE(d.sequence.continuePressed().handOver);
    for (Timer t : {Timer::Timer2, Timer::Timer5, Timer::Timer3, Timer::Timer4}) {
        const SplashStep late = d.sequence.tick(t);
        EXPECT_TRUE(late.labelsShown.empty());
        EXPECT_FALSE(late.handOver);
    }
    EXPECT_EQ(d.handOvers, 1);
    EXPECT_EQ(d.shown.size(), 8u + 7u);
}

TEST(SplashSequence, ContinueDuringThePauseStopsThePauseTimerToo)
{
    Driver d;
    for (int i = 0; i < 5; ++i)
        d.tick();
    const SplashStep step = d.sequence.continuePressed();
    EXPECT_TRUE(step.handOver);
    EXPECT_EQ(step.timersStopped, std::vector<Timer>{Timer::Timer5});
    EXPECT_TRUE(d.sequence.tick(Timer::Timer5).timersStarted.empty());
}

} // namespace
} // namespace velq::shell
