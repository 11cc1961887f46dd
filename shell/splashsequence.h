// The start-up sequence of the splash window as a state machine: each timer tick says which
// labels appear and which timers start or stop. The window drives it with real timers; tests
// step it without waiting.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace velq::shell {

enum class SplashTimer { Timer2, Timer5, Timer3, Timer4 };

struct SplashTimerSetting {
    SplashTimer timer;
    std::string_view name;
    int intervalMs;
    bool runningAtStart;
};

inline constexpr std::array<SplashTimerSetting, 4> splashTimers = {{
    {SplashTimer::Timer2, "Timer2", 800, true},   // product words, then the credits
    {SplashTimer::Timer5, "Timer5", 600, false},  // pause before the samples
    {SplashTimer::Timer3, "Timer3", 400, false},  // sample words
    {SplashTimer::Timer4, "Timer4", 2500, false}, // hold before the main menu
}};

// What one event asks of the window, in this order: show the labels, stop and start timers,
// enable the continue button, hand over to the main menu.
struct SplashStep {
    std::vector<std::string_view> labelsShown; // object names
    std::vector<SplashTimer> timersStopped;
    std::vector<SplashTimer> timersStarted;
    bool enableContinue = false;
    bool handOver = false;
};

class SplashSequence {
public:
    enum class State { Title, Pause, Samples, Hold, Done };

    SplashStep tick(SplashTimer timer);
    SplashStep continuePressed();

    State state() const { return m_state; }
    int titleStep() const { return m_titleStep; }
    int sampleStep() const { return m_sampleStep; }
    bool isRunning(SplashTimer timer) const { return m_running[index(timer)]; }
    bool continueEnabled() const { return m_continueEnabled; }

private:
    static std::size_t index(SplashTimer timer) { return static_cast<std::size_t>(timer); }
    void apply(const SplashStep &step);

    State m_state = State::Title;
    int m_titleStep = 0;
    int m_sampleStep = 0;
    std::array<bool, 4> m_running = {true, false, false, false};
    bool m_continueEnabled = false;
};

// Every label of the splash window in the order the sequence shows them.
std::span<const std::string_view> splashLabelsInOrder();

} // namespace velq::shell
