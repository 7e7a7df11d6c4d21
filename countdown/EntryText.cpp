#include "countdown/EntryText.h"

#include <QList>

namespace {

template <typename Text, typename Code> Text TrimmedOf(const Text &text, Code code)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && code(text[begin]) <= 32)
        ++begin;
    while (end > begin && code(text[end - 1]) <= 32)
        --end;
    return text.mid(begin, end - begin);
}

// One part of the entry: empty after trimming counts as 0, otherwise decimal
// digits only, at most the given value.
bool ReadPart(const QByteArray &part, std::uint32_t highest, std::uint32_t &value)
{
    const QByteArray digits = Trimmed(part);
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

QByteArray Trimmed(const QByteArray &text)
{
    return TrimmedOf(text, [](char c) { return static_cast<unsigned char>(c); });
}

QString Trimmed(const QString &text)
{
    return TrimmedOf(text, [](QChar c) { return c.unicode(); });
}

// Read without the user's locale: its time separator and the 24-hour limit of
// a time of day have nothing to do with a duration.
bool ReadDuration(const QByteArray &text, std::uint32_t &ms)
{
    const QList<QByteArray> parts = text.split(':');
    std::uint32_t h = 0, m = 0, s = 0;
    if (parts.size() != 3 || !ReadPart(parts[0], 99, h) || !ReadPart(parts[1], 59, m) ||
        !ReadPart(parts[2], 59, s))
        return false;
    ms = h * 3600000u + m * 60000u + s * 1000u;
    return true;
}
