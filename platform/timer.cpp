/*
 * Wraps a repeating QTimer whose timeout runs one replaceable handler, or nothing while none is
 * set.
 */
#include "timer.h"

#include <QTimer>

namespace velq::platform {

Timer::Timer(int intervalMilliseconds, bool running) : m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(intervalMilliseconds);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
        // A tick that was already queued when the timer stopped is not delivered.
        if (m_timer->isActive() && m_onTick)
            m_onTick();
    });
    if (running)
        m_timer->start();
}

// Defined here because unique_ptr needs the complete QTimer, which the header only declares.
Timer::~Timer() = default;

void Timer::onTick(std::function<void()> handler)
{
    m_onTick = std::move(handler);
}

void Timer::start()
{
    // On a timer already running, this begins the interval anew.
    m_timer->start();
}

void Timer::stop()
{
    m_timer->stop();
}

bool Timer::isRunning() const
{
    return m_timer->isActive();
}

int Timer::interval() const
{
    return m_timer->interval();
}

} // namespace velq::platform
