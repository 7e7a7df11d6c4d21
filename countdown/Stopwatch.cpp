/*
 * Time is kept as differences: a running clock subtracts its start mark from now, a stopped one
 * returns what stop() saved, and both displays build on remainingMs().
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

void Stopwatch::resume(std::uint32_t now)
{
    if (m_running)
        return;
    // Moves the mark back by the time already run: 4000 held at now 10000 gives mark 6000, so
    // elapsed() continues from 4000.
    m_startMark = now - m_elapsedAtStop;
    m_running = true;
}

std::uint32_t Stopwatch::elapsed(std::uint32_t now) const
{
    // Unsigned difference: right across the clock's wrap.
    return m_running ? now - m_startMark : m_elapsedAtStop;
}

std::uint32_t Stopwatch::remainingMs(std::uint32_t now) const
{
    const std::uint32_t e = elapsed(now);
    return e > m_duration ? 0 : m_duration - e;
}

namespace {

// The 920 ms lead of the display (see shownTime).
std::uint32_t shownMs(std::uint32_t remainingMs)
{
    return remainingMs + 920;
}

} // namespace

Duration Stopwatch::shownTime(std::uint32_t now) const
{
    // Whole seconds, cut: 80 ms left gives 1000 / 1000 = 1, 79 ms gives 999 / 1000 = 0.
    return Duration::fromSeconds(shownMs(remainingMs(now)) / 1000);
}

QByteArray Stopwatch::timeText(std::uint32_t now) const
{
    const std::uint32_t ms = shownMs(remainingMs(now)) % 1000;
    return shownTime(now).text().toLatin1() + '.' + QByteArray::number(ms).rightJustified(3, '0');
}

} // namespace velto
