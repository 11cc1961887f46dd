// The splash sequence stepped tick by tick, without waiting for real timers.
#include "windows/splashsequence.h"
#include "windows/splashlayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velq::windows {
namespace {

using enum SplashTimer;
using Names = std::vector<std::string_view>;

Names namesOf(std::span<const SplashLabel> labels)
{
    Names names;
    for (const SplashLabel &label : labels)
        names.push_back(label.name);
    return names;
}

struct ExpectedStep {
    SplashTimer timer;
    Names shows = {};
    std::optional<SplashTimer> stops = {};
    std::optional<SplashTimer> starts = {};
    bool enablesContinue = false;
    bool handsOver = false;
};

TEST(SplashSequence, StepsThroughTitleCreditsPauseSamplesAndHoldTickByTick)
{
    const std::vector<ExpectedStep> expected = {
        {TitleAndCredits, {"lOstrel"}},
        {TitleAndCredits, {"lPramm"}},
        {TitleAndCredits, {"lUnit"}},
        {TitleAndCredits, {"lConverter"}},
        {TitleAndCredits,
         {"lCDPBy", "lAuthorName", "lBetaTestedBy", "lTesterName"},
         TitleAndCredits,
         PauseBeforeSamples,
         true},
        {PauseBeforeSamples, {}, PauseBeforeSamples, SampleWords},
        {SampleWords, {"l1"}},
        {SampleWords, {"lInch"}},
        {SampleWords, {"lEquals"}},
        {SampleWords, {"l254"}},
        {SampleWords, {"lCentimeters"}},
        {SampleWords, {"l12"}},
        {SampleWords, {"lKilogram"}},
        {SampleWords, {"lEquals2"}},
        {SampleWords, {"l202"}},
        {SampleWords, {"lPounds"}},
        {SampleWords, {"l13"}},
        {SampleWords, {"lLiter"}},
        {SampleWords, {"lEquals3"}},
        {SampleWords, {"l105865"}},
        {SampleWords, {"lQuarts"}},
        {SampleWords, {}, SampleWords, HoldBeforeMainMenu},
        {HoldBeforeMainMenu, {}, HoldBeforeMainMenu, std::nullopt, false, true},
    };
    const auto table = splashSequenceSteps();
    ASSERT_EQ(table.size(), expected.size());

    SplashSequence sequence;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("tick " + std::to_string(i + 1));
        const ExpectedStep &e = expected[i];
        EXPECT_EQ(table[i].timer, e.timer);
        ASSERT_EQ(sequence.runningTimer(), e.timer);
        // Continue cannot cut the title short.
        EXPECT_EQ(sequence.continueEnabled(), i > 4);
        if (i < 5) {
            EXPECT_FALSE(sequence.continuePressed().handsOver);
        }
        // A queued tick of a timer that no longer runs does nothing.
        for (SplashTimer other :
             {TitleAndCredits, PauseBeforeSamples, SampleWords, HoldBeforeMainMenu}) {
            if (other != e.timer) {
                EXPECT_EQ(sequence.tick(other), SplashStep{});
            }
        }

        const SplashStep step = sequence.tick(e.timer);
        EXPECT_EQ(step, table[i].step);
        EXPECT_EQ(namesOf(step.shows), e.shows);
        EXPECT_EQ(step.stops, e.stops);
        EXPECT_EQ(step.starts, e.starts);
        EXPECT_EQ(step.enablesContinue, e.enablesContinue);
        EXPECT_EQ(step.handsOver, e.handsOver);
    }
    EXPECT_TRUE(sequence.isDone());
    EXPECT_EQ(sequence.runningTimer(), std::nullopt);
    EXPECT_FALSE(sequence.continuePressed().handsOver);
}

TEST(SplashSequence, ShowsEachLabelOnce)
{
    Names shown;
    for (const SplashSequenceStep &s : splashSequenceSteps())
        for (const SplashLabel &label : s.step.shows)
            shown.push_back(label.name);
    EXPECT_EQ(shown.size(), splashLabels.size());
    const Names all = namesOf(splashLabels);
    EXPECT_EQ(std::set<std::string_view>(shown.begin(), shown.end()),
              std::set<std::string_view>(all.begin(), all.end()));
    EXPECT_EQ(splashTimers.front().timer, splashSequenceSteps().front().timer);
}

// Delivers ticks the way the window's timers would: always to the one timer that runs.
struct Driver {
    SplashSequence sequence;
    std::size_t shown = 0;
    int handOvers = 0;

    void record(const SplashStep &step)
    {
        shown += step.shows.size();
        handOvers += step.handsOver ? 1 : 0;
    }
    void tick(int count)
    {
        for (int i = 0; i < count; ++i)
            record(sequence.tick(sequence.runningTimer().value()));
    }
};

TEST(SplashSequence, ContinueInMidSamplesHandsOverOnceAndNoLaterTickDoesAnything)
{
    Driver d;
    d.tick(5 + 1 + 7); // title, pause, seven sample words
    ASSERT_EQ(d.sequence.runningTimer(), SampleWords);
    const SplashStep step = d.sequence.continuePressed();
    EXPECT_TRUE(step.handsOver);
    EXPECT_EQ(step.stops, SampleWords);
    EXPECT_EQ(step.starts, std::nullopt);
    d.record(step);

    EXPECT_FALSE(d.sequence.continuePressed().handsOver);
    for (SplashTimer t : {TitleAndCredits, PauseBeforeSamples, SampleWords, HoldBeforeMainMenu}) {
        const SplashStep late = d.sequence.tick(t);
        EXPECT_TRUE(late.shows.empty());
        EXPECT_FALSE(late.handsOver);
    }
    EXPECT_EQ(d.handOvers, 1);
    EXPECT_EQ(d.shown, 8u + 7u);
}

TEST(SplashSequence, ContinueDuringThePauseStopsThePauseTimerToo)
{
    Driver d;
    d.tick(5);
    const SplashStep step = d.sequence.continuePressed();
    EXPECT_TRUE(step.handsOver);
    EXPECT_EQ(step.stops, PauseBeforeSamples);
    EXPECT_FALSE(d.sequence.tick(PauseBeforeSamples).starts.has_value());
}

} // namespace
} // namespace velq::windows
