#include "timer.h"

#include "qt/qtstrings.h"
#include "qt/windowparts.h"

#include <QTimer>
#include <QWidget>

namespace velq::platform {

class Timer::Impl final : public QTimer {
public:
    using QTimer::QTimer;
};

Timer::Timer(Window &window, std::string_view name, int intervalMilliseconds, bool running)
{
    QWidget *area = detail::WindowParts::clientArea(window);
    m_timer = std::make_unique<Impl>(area);
    m_timer->setObjectName(detail::toQString(name));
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

} // namespace velq::platform
