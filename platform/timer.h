// A timer ticking on the user-interface thread at its interval while it runs.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace velq::platform {

class Window;

// Lives on one Window, under a name as the window's controls do, and must not outlive it.
class Timer {
public:
    Timer(Window &window, std::string_view name, int intervalMilliseconds, bool running);
    ~Timer(); // no tick after this
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    void onTick(std::function<void()> handler);
    void start();
    void stop(); // no tick after this, not even one already due

private:
    // The timer of the window system, which the Timer owns; on its window's client area, so that
    // it is found there under its name. A private implementation, as Window's (window.h).
    class Impl;
    std::unique_ptr<Impl> m_timer;
    std::function<void()> m_onTick;
};

} // namespace velq::platform
