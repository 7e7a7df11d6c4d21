/*
 * Keeps a countdown as a start mark and a duration: the time left is worked out on demand from the
 * caller's clock value, and stopping freezes the elapsed time.
 */
#include "countdown/Stopwatch.h"

namespace velto {

void Stopwatch::start(std::uint32_t now)
{
    if (m_running)
        return;
    m_startMark = now;
    m_elapsedAtStop = 0;
    m_running = true;
}

void Stopwatch::stop(std::uint32_t now)
{
    if (!m_running)
        return;
    m_elapsedAtStop = now - m_startMark;
    m_running = false;
}

std::uint32_t Stopwatch::elapsed(std::uint32_t now) const
{
    // Unsigned difference: right across the clock's wrap.
    return m_running ? now - m_startMark : m_elapsedAtStop;
}

std::uint32_t Stopwatch::remainingMs(std::uint32_t now) const
{
    const std::uint32_t e = elapsed(now);
    // Compared first, since the unsigned subtraction would wrap to a huge time once the countdown
    // has run out.
    return e > m_duration ? 0 : m_duration - e;
}

QByteArray Stopwatch::timeText(std::uint32_t now) const
{
    // With 13,001 ms left v is 13,921, shown as 00:00:13.921; with none left, 00:00:00.920.
    const std::uint32_t v = remainingMs(now) + 920;
    const std::uint32_t h = v / 3600000;
    const std::uint32_t m = (v % 3600000) / 60000;
    const std::uint32_t s = (v % 60000) / 1000;
    const std::uint32_t f = v % 1000;
    QByteArray text = QByteArray::number(h).rightJustified(2, '0');
    text += ':';
    text += QByteArray::number(m).rightJustified(2, '0');
    text += ':';
    text += QByteArray::number(s).rightJustified(2, '0');
    text += '.';
    text += QByteArray::number(f).rightJustified(3, '0');
    return text;
}

} // namespace velto
