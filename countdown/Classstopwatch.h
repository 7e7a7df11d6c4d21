#pragma once

// The countdown clock. It never reads a clock itself: every operation takes the
// caller's millisecond count, so the window decides where time comes from.

#include <QByteArray>

#include <cstdint>

class Stopwatch {
public:
    std::uint32_t total = 0;     // ms accumulated by completed runs since the last Reset
    std::uint32_t startMark = 0; // clock value of the last Start or Reset
    std::uint32_t stopMark = 0;  // clock value of the last Stop; 0 after Start and Reset
    bool running = false;
    std::uint32_t duration = 0; // length of the countdown
    bool countdownMode = false; // report the time left instead of the time elapsed

    void Start(std::uint32_t now);
    void Stop(std::uint32_t now);
    void Reset(std::uint32_t now);
    std::uint32_t ReadMs(std::uint32_t now) const;
    // HH:MM:SS.mmm; in countdown mode 920 ms ahead, so the display reads 00:00:00
    // once fewer than 80 ms are left.
    QByteArray TimeText(std::uint32_t now) const;
    bool IsRunning() const { return running; }
};

// Tick count at the start of the current countdown; the high half stays 0.
extern std::uint64_t TickBase;

void MarkTickBase();
std::uint32_t TicksSinceBase();
