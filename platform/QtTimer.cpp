#include "platform/QtTimer.h"

namespace velto {

QtTimer::QtTimer(TimerKind kind, int intervalMs)
{
    // The sound poll runs every 150 ms and must not drift by the coarse
    // timer's 5 % slack; the UI timers are precise too so ticks stay even.
    (void)kind;
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (OnTimer)
            OnTimer();
    });
}

void QtTimer::setEnabled(bool on)
{
    if (on == m_timer.isActive())
        return;
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

} // namespace velto
