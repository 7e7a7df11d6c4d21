#pragma once

// Blanks are the space and the control characters (code 32 or less), as the
// entry, the digit fields and the settings file trim them: a no-break space
// or any other character of the user's text is kept.

#include <QByteArray>
#include <QString>

namespace velto::detail {

template <typename Text, typename Code> Text trimmedOf(const Text &text, Code code)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && code(text[begin]) <= 32)
        ++begin;
    while (end > begin && code(text[end - 1]) <= 32)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace velto::detail

// Without the leading and trailing blanks.
inline QByteArray trimmed(const QByteArray &text)
{
    return velto::detail::trimmedOf(text, [](char c) { return static_cast<unsigned char>(c); });
}

inline QString trimmed(const QString &text)
{
    return velto::detail::trimmedOf(text, [](QChar c) { return c.unicode(); });
}
