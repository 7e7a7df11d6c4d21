#include "platform/QtTimer.h"

namespace velto {

QtTimer::QtTimer(int intervalMs)
{
    // Precise: a coarse timer may drift by 5 %, which the 150 ms sound poll
    // and the 100 ms refresh would show. On the UI thread even the sound poll
    // is not starved, so every kind of timer is the same here.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { timeout(); });
}

void QtTimer::start()
{
    // QTimer::start() would begin the interval again.
    if (!m_timer.isActive())
        m_timer.start();
}

} // namespace velto
