#include "splashsequence.h"

#include <algorithm>

namespace velq::windows {
namespace {

using enum SplashTimer;

// The run of labels of one phase, in table order.
constexpr std::span<const SplashLabel> labelsOf(SplashPhase phase)
{
    const auto first = std::ranges::find(splashLabels, phase, &SplashLabel::phase);
    const auto end = std::find_if(first, splashLabels.end(), [phase](const SplashLabel &label) {
        return label.phase != phase;
    });
    return {first, end};
}

constexpr std::size_t stepCount =
    labelsOf(SplashPhase::Title).size() + 1 + 1 + labelsOf(SplashPhase::Samples).size() + 1 + 1;

constexpr std::array<SplashSequenceStep, stepCount> buildSteps()
{
    std::array<SplashSequenceStep, stepCount> steps{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < labelsOf(SplashPhase::Title).size(); ++i)
        steps[n++] = {TitleAndCredits, {.shows = labelsOf(SplashPhase::Title).subspan(i, 1)}};
    steps[n++] = {TitleAndCredits,
                  {.shows = labelsOf(SplashPhase::Credits),
                   .stops = TitleAndCredits,
                   .starts = PauseBeforeSamples,
                   .enablesContinue = true}};
    steps[n++] = {PauseBeforeSamples, {.stops = PauseBeforeSamples, .starts = SampleWords}};
    for (std::size_t i = 0; i < labelsOf(SplashPhase::Samples).size(); ++i)
        steps[n++] = {SampleWords, {.shows = labelsOf(SplashPhase::Samples).subspan(i, 1)}};
    steps[n++] = {SampleWords, {.stops = SampleWords, .starts = HoldBeforeMainMenu}};
    steps[n++] = {HoldBeforeMainMenu, {.stops = HoldBeforeMainMenu, .handsOver = true}};
    return steps;
}

constexpr std::array<SplashSequenceStep, stepCount> steps = buildSteps();

// The phases run in table order, each one run of rows, so every label appears exactly once.
static_assert(labelsOf(SplashPhase::Title).size() + labelsOf(SplashPhase::Credits).size() +
                  labelsOf(SplashPhase::Samples).size() ==
              splashLabels.size());
static_assert(steps.front().timer == splashTimers.front().timer);

} // namespace

bool SplashStep::operator==(const SplashStep &other) const
{
    return shows.data() == other.shows.data() && shows.size() == other.shows.size() &&
           stops == other.stops && starts == other.starts &&
           enablesContinue == other.enablesContinue && handsOver == other.handsOver;
}

std::span<const SplashSequenceStep> splashSequenceSteps()
{
    return steps;
}

std::optional<SplashTimer> SplashSequence::runningTimer() const
{
    if (m_done)
        return std::nullopt;
    return steps[m_next].timer;
}

SplashStep SplashSequence::tick(SplashTimer timer)
{
    if (runningTimer() != timer)
        return {};
    return take(steps[m_next++].step);
}

SplashStep SplashSequence::continuePressed()
{
    if (m_done || !m_continueEnabled)
        return {};
    // The pause timer is stopped too, so that nothing at all ticks once the main menu is shown.
    return take({.stops = runningTimer(), .handsOver = true});
}

SplashStep SplashSequence::take(SplashStep step)
{
    m_continueEnabled = m_continueEnabled || step.enablesContinue;
    m_done = m_done || step.handsOver;
    return step;
}

} // namespace velq::windows
