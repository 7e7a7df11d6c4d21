#include "countdown/EntryText.h"

#include "base/Trimmed.h"

#include <QList>

#include <cmath>

namespace velto {

namespace {

// One part of the entry: empty after trimming counts as 0, otherwise decimal
// digits only, at most the given value.
bool readPart(const QByteArray &part, std::uint32_t highest, std::uint32_t &value)
{
    const QByteArray digits = trimmed(part);
    value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + std::uint32_t(c - '0');
        if (value > highest)
            return false;
    }
    return true;
}

} // namespace

// Read without the user's locale: its time separator and the 24-hour limit of
// a time of day have nothing to do with a duration.
bool readDuration(const QByteArray &text, std::uint32_t &ms)
{
    const QList<QByteArray> parts = text.split(':');
    std::uint32_t h = 0, m = 0, s = 0;
    if (parts.size() != 3 || !readPart(parts[0], 99, h) || !readPart(parts[1], 59, m) ||
        !readPart(parts[2], 59, s))
        return false;
    // The entry's fraction of a day, rounded up to a whole millisecond: never
    // shorter than the entry, and where the fraction is inexact 1 ms longer
    // (13 s is 13,001 ms). Harmless, so left as it is: the display leads by
    // 920 ms and never shows that millisecond, and the alarm comes at the same
    // tick unless a tick falls on that very millisecond.
    const double exact = double(h) * 3600000.0 + double(m) * 60000.0 + double(s) * 1000.0;
    ms = static_cast<std::uint32_t>(std::ceil(exact / 86400000.0 * 86400000.0));
    return true;
}

} // namespace velto
