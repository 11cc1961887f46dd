#include "timer.h"

#include "qt/qtstrings.h"
#include "window.h"

#include <QTimer>
#include <QWidget>

namespace velq::platform {

Timer::Timer(Window &window, std::string_view name, int intervalMilliseconds, bool running)
    : m_timer(new QTimer(window.client()))
{
    m_timer->setObjectName(toQString(name));
    m_timer->setInterval(intervalMilliseconds);
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] {
        // A tick that was already queued when the timer stopped is not delivered.
        if (m_timer->isActive() && m_onTick)
            m_onTick();
    });
    if (running)
        m_timer->start();
}

Timer::~Timer()
{
    delete m_timer;
}

void Timer::onTick(std::function<void()> handler)
{
    m_onTick = std::move(handler);
}

void Timer::start()
{
    m_timer->start();
}

void Timer::stop()
{
    m_timer->stop();
}

} // namespace velq::platform
