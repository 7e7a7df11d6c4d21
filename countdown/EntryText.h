#pragma once

// The text of the three digit fields as the entry reads it and as the
// fields' rules compare it.

#include <QByteArray>
#include <QChar>
#include <QString>

#include <cstdint>

// Without the leading and trailing characters whose code is 32 or less.
QByteArray Trimmed(const QByteArray &text);
QString Trimmed(const QString &text);

// A field character as the rules compare it with digits. The rules were made
// for single-byte code pages, where every character of the upper half sorts
// below '0'; any character outside ASCII does so here, and is kept whole.
inline int FieldOrder(QChar c)
{
    return c.unicode() < 0x80 ? int(c.unicode()) : -1;
}

// The duration of an entry "H:M:S": hours 0..99, minutes and seconds 0..59,
// an empty part counting as 0; the exact milliseconds or 1 ms more. False
// for any other text.
bool ReadDuration(const QByteArray &text, std::uint32_t &ms);
