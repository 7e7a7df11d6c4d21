/*
 * Adds up milliseconds over separate runs and reads them as time elapsed or, in countdown mode,
 * time left; callers pass the current time in.
 */
#include "countdown/Classstopwatch.h"

#include "platform/Platform.h"

std::uint64_t TickBase = 0;

void Stopwatch::Start(std::uint32_t now)
{
    if (running)
        return;
    startMark = now;
    stopMark = 0;
    running = true;
}

void Stopwatch::Stop(std::uint32_t now)
{
    if (!running)
        return;
    stopMark = now;
    // Unsigned subtraction survives one wrap of the counter: from 4294967000 to 200 gives 496.
    total += now - startMark;
    running = false;
}

void Stopwatch::Reset(std::uint32_t now)
{
    total = 0;
    // Leaves running alone, so a stopwatch in mid-run goes on counting from now.
    startMark = now;
    stopMark = 0;
}

std::uint32_t Stopwatch::ReadMs(std::uint32_t now) const
{
    std::uint32_t e = running ? total + (now - startMark) : total;
    if (!countdownMode)
        return e;
    // Past the end the subtraction below would wrap to a huge value; the clamp holds it at 0.
    if (e > duration)
        e = duration;
    return duration - e;
}

QByteArray Stopwatch::TimeText(std::uint32_t now) const
{
    std::uint32_t v = ReadMs(now);
    // Shifts only the shown text, not ReadMs: 4080 ms left reads 00:00:05.000.
    if (countdownMode)
        v += 920;
    const std::uint32_t h = v / 3600000;
    const std::uint32_t m = (v % 3600000) / 60000;
    const std::uint32_t s = (v % 60000) / 1000;
    const std::uint32_t f = v % 1000;

    QByteArray text;
    if (h < 10)
        text += '0';
    text += QByteArray::number(h);
    text += ':';
    if (m < 10)
        text += '0';
    text += QByteArray::number(m);
    text += ':';
    if (s < 10)
        text += '0';
    text += QByteArray::number(s);
    text += '.';
    if (f < 10)
        text += "00";
    else if (f < 100)
        text += '0';
    text += QByteArray::number(f);
    return text;
}

void MarkTickBase()
{
    TickBase = velto::Plat().GetTickCount();
}

std::uint32_t TicksSinceBase()
{
    return velto::Plat().GetTickCount() - static_cast<std::uint32_t>(TickBase);
}
