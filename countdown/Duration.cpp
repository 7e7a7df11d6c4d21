/*
 * Turns the three entry fields or a typed argument into a whole number of seconds, and that number
 * back into HH:MM:SS text. The readers refuse what they cannot read or what is out of range, while
 * fromSeconds lowers a number that is too large to the limit. Entry parts go through readPart,
 * which allows blanks and empty parts; arguments go through readNumber, which allows neither.
 */
#include "countdown/Duration.h"

#include "base/Trimmed.h"

#include <QList>
#include <QStringList>

#include <cmath>

namespace velto {

namespace {

// One part of the entry: empty after trimming counts as 0, otherwise decimal
// digits only, at most the given value.
std::optional<std::uint32_t> readPart(const QByteArray &part, std::uint32_t highest)
{
    std::uint32_t value = 0;
    for (const char c : trimmed(part)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + std::uint32_t(c - '0');
        // Tested after each digit, so a long run of digits stops here before value can overflow.
        // Leading zeros pass: "007" reads as 7.
        if (value > highest)
            return std::nullopt;
    }
    return value;
}

// A number of 1 to 9 ASCII digits.
bool readNumber(QStringView text, std::uint64_t &value)
{
    // Nine digits at most keep the sums in fromArgument far inside 64 bits, even when multiplied
    // by 3600.
    if (text.isEmpty() || text.size() > 9)
        return false;
    std::uint64_t n = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + std::uint64_t(c.unicode() - u'0');
    }
    // Written only on success: fromArgument tries the whole text first and relies on its total
    // still being 0 when that fails.
    value = n;
    return true;
}

QString twoDigits(std::uint32_t n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

Duration Duration::fromSeconds(std::uint64_t seconds)
{
    // The limit is applied in 64 bits, before the cast could cut off high bits.
    return Duration(std::uint32_t(std::min<std::uint64_t>(seconds, mostSeconds)));
}

// Read without the user's locale: its time separator and the 24-hour limit of
// a time of day have nothing to do with a duration.
std::optional<Duration> Duration::fromEntry(const std::array<QByteArray, 3> &entry)
{
    const std::optional<std::uint32_t> h = readPart(entry[0], 99);
    const std::optional<std::uint32_t> m = readPart(entry[1], 59);
    const std::optional<std::uint32_t> s = readPart(entry[2], 59);
    if (!h || !m || !s)
        return std::nullopt;
    return Duration(*h * 3600 + *m * 60 + *s);
}

std::optional<Duration> Duration::fromEntry(const QByteArray &text)
{
    const QList<QByteArray> parts = text.split(':');
    // Both colons are required, but the parts may be empty: "::" reads as zero, "5:00" is refused.
    if (parts.size() != 3)
        return std::nullopt;
    return fromEntry({parts[0], parts[1], parts[2]});
}

Duration::ArgumentRead Duration::fromArgument(const QString &text, Duration &duration)
{
    std::uint64_t total = 0;
    if (text.contains(u':')) {
        const QStringList parts = text.split(u':');
        if (parts.size() > 3)
            return ArgumentRead::Malformed;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            std::uint64_t value = 0;
            // Only the first part may exceed 59, so "90:00" is 90 minutes.
            if (!readNumber(parts[i], value) || (i > 0 && value > 59))
                return ArgumentRead::Malformed;
            // Each further part moves the earlier ones up a unit: "1:30:00" goes 1, 90, 5400.
            total = total * 60 + value;
        }
    } else if (readNumber(text, total)) {
        // Seconds.
    } else {
        static constexpr char16_t unitLetters[] = u"hms";
        static constexpr std::uint64_t unitSeconds[] = {3600, 60, 1};
        qsizetype at = 0;
        int lastUnit = -1;
        if (text.isEmpty())
            return ArgumentRead::Malformed;
        while (at < text.size()) {
            qsizetype end = at;
            while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
                ++end;
            std::uint64_t value = 0;
            // Digits without a unit after them, as in "1h30", are refused here, before text[end]
            // is read below. A unit without digits fails in readNumber.
            if (end == text.size() || !readNumber(QStringView(text).mid(at, end - at), value))
                return ArgumentRead::Malformed;
            // Either case, as Windows users write them: "25M", "1H30M".
            const QChar letter = text[end].unicode() < 0x80 ? text[end].toLower() : text[end];
            int unit = 0;
            while (unit < 3 && letter != QChar(unitLetters[unit]))
                ++unit;
            // Units must come in the order h, m, s, each at most once: in "30m1h" the h has index
            // 0, not above the 1 of m.
            if (unit == 3 || unit <= lastUnit)
                return ArgumentRead::Malformed;
            total += value * unitSeconds[unit];
            lastUnit = unit;
            at = end + 1;
        }
    }
    // Checked after the form, so "0" is OutOfRange and "0x" Malformed. The caller's duration is
    // written only for Ok.
    if (total < 1 || total > mostSeconds)
        return ArgumentRead::OutOfRange;
    duration = Duration(std::uint32_t(total));
    return ArgumentRead::Ok;
}

std::uint32_t Duration::countedMs() const
{
    const double exact = double(m_seconds) * 1000.0;
    // Dividing and multiplying in doubles can land just beside the whole number: just below, ceil
    // restores it; just above, the count is one millisecond longer.
    return static_cast<std::uint32_t>(std::ceil(exact / 86400000.0 * 86400000.0));
}

QString Duration::text() const
{
    const std::array<QString, 3> p = parts();
    return p[0] + u':' + p[1] + u':' + p[2];
}

std::array<QString, 3> Duration::parts() const
{
    // For 5400 seconds: 5400 / 3600 is 1, 90 % 60 is 30 and 5400 % 60 is 0, giving 01, 30, 00.
    return {twoDigits(m_seconds / 3600), twoDigits(m_seconds / 60 % 60), twoDigits(m_seconds % 60)};
}

} // namespace velto
