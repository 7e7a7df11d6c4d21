#pragma once

// The countdown clock. It never reads a clock itself: every call takes the
// caller's millisecond count from a clock that wraps at 32 bits, so the window
// decides where time comes from and only differences count.

#include "countdown/Duration.h"

#include <QByteArray>

#include <cstdint>

namespace velto {

class Stopwatch {
public:
    void setDuration(std::uint32_t ms) { m_duration = ms; }
    std::uint32_t duration() const { return m_duration; }

    // Counts down the whole duration from now; a running countdown goes on
    // from where it started.
    void start(std::uint32_t now);
    // Holds the time left as it is now.
    void stop(std::uint32_t now);
    // Goes on from the time left that stop() held.
    void resume(std::uint32_t now);
    bool isRunning() const { return m_running; }

    // Time left, never below 0.
    std::uint32_t remainingMs(std::uint32_t now) const;
    // The time left as the display shows it, 920 ms ahead: each second shows
    // for its last 920 ms and the one after it, so the display reads 00:00:00,
    // and the alarm comes, once fewer than 80 ms are left rather than at the
    // exact end.
    Duration shownTime(std::uint32_t now) const;
    // That time as HH:MM:SS.mmm, to the millisecond.
    QByteArray timeText(std::uint32_t now) const;

private:
    std::uint32_t elapsed(std::uint32_t now) const;

    std::uint32_t m_duration = 0;
    std::uint32_t m_startMark = 0;
    std::uint32_t m_elapsedAtStop = 0;
    bool m_running = false;
};

} // namespace velto
