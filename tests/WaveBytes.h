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

// WAVE_FORMAT_EXTENSIBLE with the given sub-format tag (1 is PCM, 3 is float)
// and speaker mask; bits is the container size, all of it valid.
inline QByteArray fmtExtensible(int channels, quint32 rate, int bits, quint16 subTag, quint32 mask)
{
    const QByteArray guidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    const QByteArray body = fmtBody(0xFFFE, channels, rate, bits) + le16(22) + le16(quint16(bits)) +
                            le32(mask) + le16(subTag) + guidTail;
    return chunk("fmt ", body);
}

// Frames of some changing signal in any layout, for files whose sound
// itself does not matter.
inline QByteArray frames(int count, int bytesPerFrame)
{
    QByteArray b(qsizetype(count) * bytesPerFrame, '\0');
    for (qsizetype i = 0; i < b.size(); ++i)
        b[i] = char((i * 7) % 32);
    return b;
}

inline QByteArray riff(const QByteArray &chunks, const char *form = "WAVE")
{
    return "RIFF" + le32(quint32(chunks.size() + 4)) + QByteArray(form, 4) + chunks;
}

} // namespace wavebytes
