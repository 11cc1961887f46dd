// Shared by the start-up benchmark's Qt programs: reports, once the named widgets have all had
// their first paint, the time since the driver exec'd this process, then ends it.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <set>
#include <string>

namespace velq::bench {

// The driver takes CLOCK_MONOTONIC just before it spawns us and passes it in the environment;
// the clock is system-wide, so the two readings can be subtracted across processes.
inline long long execTimestampNs()
{
    const char *text = std::getenv("VELQ_BENCH_EXEC_NS");
    return text ? std::atoll(text) : 0;
}

inline long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            m_waiting.insert(name);
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_waiting.empty())
            return false;
        if (m_waiting.erase(watched->objectName().toStdString()) && m_waiting.empty()) {
            // Queued, so the reading comes after the whole paint pass, the flush included.
            QMetaObject::invokeMethod(
                this, [] { report(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void report()
    {
        const long long exec = execTimestampNs();
        if (exec > 0)
            std::printf("painted %lld\n", monotonicNs() - exec);
        else
            std::printf("painted (no VELQ_BENCH_EXEC_NS: start it through velq_bench_startup)\n");
        std::fflush(stdout);
        // Tearing the windows down is not part of what is measured.
        std::_Exit(0);
    }

    std::set<std::string> m_waiting;
};

} // namespace velq::bench
