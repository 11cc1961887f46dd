#include "splashsequence.h"

namespace velq::shell {
namespace {

constexpr std::array<std::string_view, 4> titleWords = {"lOstrel", "lPramm", "lUnit", "lConverter"};
constexpr std::array<std::string_view, 4> credits = {"lCDPBy", "lBetaTestedBy", "lAuthorName",
                                                     "lTesterName"};
constexpr std::array<std::string_view, 15> sampleWords = {
    "l1",   "lInch",   "lEquals", "l254",   "lCentimeters", "l12",     "lKilogram", "lEquals2",
    "l202", "lPounds", "l13",     "lLiter", "lEquals3",     "l105865", "lQuarts"};

constexpr std::array<std::string_view, 23> allLabels = {
    "lOstrel",      "lPramm",      "lUnit",     "lConverter", "lCDPBy",  "lBetaTestedBy",
    "lAuthorName",  "lTesterName", "l1",        "lInch",      "lEquals", "l254",
    "lCentimeters", "l12",         "lKilogram", "lEquals2",   "l202",    "lPounds",
    "l13",          "lLiter",      "lEquals3",  "l105865",    "lQuarts"};

} // namespace

std::span<const std::string_view> splashLabelsInOrder()
{
    return allLabels;
}

SplashStep SplashSequence::tick(SplashTimer timer)
{
    SplashStep step;
    // A tick of a stopped timer can still be queued when it is stopped; it does nothing.
    if (m_state == State::Done || !isRunning(timer))
        return step;

    switch (timer) {
    case SplashTimer::Timer2:
        if (m_titleStep < static_cast<int>(titleWords.size())) {
            step.labelsShown.push_back(titleWords[static_cast<std::size_t>(m_titleStep)]);
        } else {
            step.labelsShown.assign(credits.begin(), credits.end());
            step.timersStopped.push_back(SplashTimer::Timer2);
            step.timersStarted.push_back(SplashTimer::Timer5);
            step.enableContinue = true;
        }
        ++m_titleStep;
        break;
    case SplashTimer::Timer5:
        step.timersStopped.push_back(SplashTimer::Timer5);
        step.timersStarted.push_back(SplashTimer::Timer3);
        break;
    case SplashTimer::Timer3:
        if (m_sampleStep < static_cast<int>(sampleWords.size())) {
            step.labelsShown.push_back(sampleWords[static_cast<std::size_t>(m_sampleStep)]);
        } else {
            step.timersStopped.push_back(SplashTimer::Timer3);
            step.timersStarted.push_back(SplashTimer::Timer4);
        }
        ++m_sampleStep;
        break;
    case SplashTimer::Timer4:
        step.timersStopped.push_back(SplashTimer::Timer4);
        step.handOver = true;
        break;
    }
    apply(step);
    return step;
}

SplashStep SplashSequence::continuePressed()
{
    SplashStep step;
    if (m_state == State::Done || !m_continueEnabled)
        return step;
    // Timer5 is stopped too, so that nothing at all ticks once the main menu is shown.
    for (SplashTimer timer :
         {SplashTimer::Timer2, SplashTimer::Timer5, SplashTimer::Timer3, SplashTimer::Timer4})
        if (isRunning(timer))
            step.timersStopped.push_back(timer);
    step.handOver = true;
    apply(step);
    return step;
}

void SplashSequence::apply(const SplashStep &step)
{
    for (SplashTimer timer : step.timersStopped)
        m_running[index(timer)] = false;
    for (SplashTimer timer : step.timersStarted)
        m_running[index(timer)] = true;
    m_continueEnabled = m_continueEnabled || step.enableContinue;

    if (step.handOver)
        m_state = State::Done;
    else if (isRunning(SplashTimer::Timer5))
        m_state = State::Pause;
    else if (isRunning(SplashTimer::Timer3))
        m_state = State::Samples;
    else if (isRunning(SplashTimer::Timer4))
        m_state = State::Hold;
}

} // namespace velq::shell
