#pragma once

// A countdown's length, 0 to 99:59:59 in whole seconds: read from the command
// line's forms and from the digit fields' entry, and written as every time
// text the program shows ("HH:MM:SS").

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace velto {

class Duration {
public:
    static constexpr std::uint32_t mostSeconds = 99 * 3600 + 59 * 60 + 59;

    constexpr Duration() = default;
    // More than mostSeconds are cut to it.
    static Duration fromSeconds(std::uint64_t seconds);

    // The entry as the fields hold it, one text each for hours, minutes and
    // seconds: hours 0..99, minutes and seconds 0..59, each empty (0) or
    // decimal digits between blanks. None for anything else.
    static std::optional<Duration> fromEntry(const std::array<QByteArray, 3> &entry);
    // The entry "H:M:S" in one text.
    static std::optional<Duration> fromEntry(const QByteArray &text);

    enum class ArgumentRead { Ok, Malformed, OutOfRange };
    // A duration typed on the command line: "90", "90s", "25m", "2h",
    // "1h30m15s" (units in this order, each at most once, either case; a bare
    // number is seconds), "5:00", "1:30:00" (after the first part 0 to 59).
    // Above 59 the leading part carries: "90m" and "90:00" are 1:30:00.
    // OutOfRange outside 1 second to 99:59:59.
    static ArgumentRead fromArgument(const QString &text, Duration &duration);

    std::uint32_t seconds() const { return m_seconds; }
    bool isZero() const { return m_seconds == 0; }
    // How long the countdown of this entry runs: the entry's fraction of a
    // day, rounded up to a whole millisecond. Never shorter than the entry,
    // and where the fraction is inexact 1 ms longer (13 s is 13,001 ms).
    // Harmless, so left as it is: the display leads by 920 ms and never shows
    // that millisecond, and the alarm comes at the same tick unless a tick
    // falls on that very millisecond.
    std::uint32_t countedMs() const;

    // "HH:MM:SS", two digits each.
    QString text() const;
    // The two digits of the hours, the minutes and the seconds.
    std::array<QString, 3> parts() const;

    bool operator==(const Duration &) const = default;

private:
    explicit constexpr Duration(std::uint32_t seconds) : m_seconds(seconds) {}

    std::uint32_t m_seconds = 0;
};

} // namespace velto
