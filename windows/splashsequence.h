// The start-up window's sequence: a table of steps, each taken by one timer's tick, saying which
// labels appear and which timer stops and which starts. The window drives it with real timers;
// tests step it without waiting.
#pragma once

#include "splashlayout.h"

#include <cstddef>
#include <optional>
#include <span>

namespace velq::windows {

// What one event asks of the window, in this order: show the labels, stop a timer, start a
// timer, enable the continue button, hand over to the main menu.
struct SplashStep {
    std::span<const SplashLabel> shows = {}; // a run of rows of splashLabels
    std::optional<SplashTimer> stops = {};
    std::optional<SplashTimer> starts = {};
    bool enablesContinue = false;
    bool handsOver = false;

    bool operator==(const SplashStep &other) const;
};

// A step of the sequence: taken by a tick of its timer, which is the one running.
struct SplashSequenceStep {
    SplashTimer timer;
    SplashStep step;
};

// The whole sequence, tick by tick: five title ticks (the fifth shows the credits), one pause,
// sixteen sample ticks (the last shows nothing) and the hold.
std::span<const SplashSequenceStep> splashSequenceSteps();

class SplashSequence {
public:
    // The step of a tick; nothing for the tick of a timer that is not running, which can still be
    // queued when it is stopped.
    SplashStep tick(SplashTimer timer);
    // Stops whichever timer runs and hands over, once Continue is enabled.
    SplashStep continuePressed();

    std::optional<SplashTimer> runningTimer() const;
    bool continueEnabled() const { return m_continueEnabled; }
    bool isDone() const { return m_done; }

private:
    SplashStep take(SplashStep step);

    std::size_t m_next = 0; // into splashSequenceSteps()
    bool m_continueEnabled = false;
    bool m_done = false;
};

} // namespace velq::windows
