// A timer ticking on the user-interface thread at its interval while it runs.
#pragma once

#include <functional>
#include <memory>

class QTimer;

namespace velq::platform {

class Timer {
public:
    Timer(int intervalMilliseconds, bool running);
    ~Timer(); // no tick after this
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    void onTick(std::function<void()> handler);
    void start();
    void stop(); // no tick after this, not even one already due
    bool isRunning() const;
    int interval() const;

private:
    std::unique_ptr<QTimer> m_timer;
    std::function<void()> m_onTick;
};

} // namespace velq::platform
