#pragma once

// Builds RIFF WAVE bytes for the tests, damaged ones included.

#include <QByteArray>
#include <QtEndian>

#include <optional>

namespace wavebytes {

inline QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

inline QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A chunk with its size field taken from the body unless given, padded to an
// even length unless told not to.
inline QByteArray chunk(const char *id, const QByteArray &body, std::optional<quint32> size = {},
                        bool pad = true)
{
    QByteArray c = QByteArray(id, 4) + le32(size.value_or(quint32(body.size()))) + body;
    if (pad && body.size() % 2)
        c += '\0';
    return c;
}

inline QByteArray fmtBody(int tag, int channels, quint32 rate, int bits)
{
    const int align = channels * bits / 8;
    return le16(quint16(tag)) + le16(quint16(channels)) + le32(rate) + le32(rate * align) +
           le16(quint16(align)) + le16(quint16(bits));
}

inline QByteArray fmt(int tag, int channels, quint32 rate, int bits)
{
    return chunk("fmt ", fmtBody(tag, channels, rate, bits));
}

inline QByteArray riff(const QByteArray &chunks, const char *form = "WAVE")
{
    return "RIFF" + le32(quint32(chunks.size() + 4)) + QByteArray(form, 4) + chunks;
}

} // namespace wavebytes
