#include "platform/RiffWave.h"

#include <cstring>

namespace velto {

namespace {

constexpr int TagPcm = 1;
constexpr int TagExtensible = 0xFFFE;
constexpr qint64 ChunkHeaderSize = 8;
constexpr qint64 PcmFormatSize = 16;        // WAVEFORMAT + wBitsPerSample
constexpr qint64 ExtensibleFormatSize = 40; // WAVEFORMATEXTENSIBLE

// KSDATAFORMAT_SUBTYPE_PCM as it is stored in the file.
constexpr unsigned char PcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Callers check the bounds first; these only assemble little-endian values.
quint16 u16At(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return static_cast<quint16>(b[0] | (b[1] << 8));
}

quint32 u32At(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}

bool idIs(const char *p, const char *id)
{
    return std::memcmp(p, id, 4) == 0;
}

std::optional<RiffWave> fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

struct Format {
    int tag = 0;
    int channels = 0;
    qint64 sampleRate = 0;
    int bitsPerSample = 0;
    bool pcmSubFormat = false;
};

// Reads a fmt chunk body of the given size, which lies wholly inside the file.
// Returns false when it is too short for what it claims to be.
bool readFormat(const char *body, qint64 size, Format &out)
{
    if (size < PcmFormatSize)
        return false;
    out.tag = u16At(body);
    out.channels = u16At(body + 2);
    out.sampleRate = u32At(body + 4);
    // The byte rate and block align fields are derived values that some
    // writers get wrong; the frame layout follows from channels and bits.
    out.bitsPerSample = u16At(body + 14);
    if (out.tag == TagExtensible) {
        if (size < ExtensibleFormatSize || u16At(body + 16) < ExtensibleFormatSize - 18)
            return false;
        out.pcmSubFormat = std::memcmp(body + 24, PcmSubFormat, sizeof PcmSubFormat) == 0;
    }
    return true;
}

} // namespace

std::optional<RiffWave> parseRiffWave(const QByteArray &bytes, QString *error)
{
    const char *const file = bytes.constData();
    const qint64 fileSize = bytes.size();

    if (fileSize == 0)
        return fail(error, QStringLiteral("the file is empty"));
    if (fileSize < 12) {
        if (fileSize >= 4 && idIs(file, "RIFF"))
            return fail(error, QStringLiteral("the file is damaged (its header is cut short)"));
        return fail(error, QStringLiteral("the file is not a RIFF WAVE file"));
    }
    if (!idIs(file, "RIFF") || !idIs(file + 8, "WAVE"))
        return fail(error, QStringLiteral("the file is not a RIFF WAVE file"));

    // The RIFF size field is not trusted: writers often leave it wrong, and
    // the chunks themselves say where everything is.
    std::optional<Format> format;
    qint64 dataOffset = -1;
    qint64 dataSize = 0;
    qint64 pos = 12;
    while ((!format || dataOffset < 0) && fileSize - pos >= ChunkHeaderSize) {
        const char *header = file + pos;
        const qint64 body = pos + ChunkHeaderSize;
        const qint64 size = u32At(header + 4);
        const qint64 present = fileSize - body;

        if (idIs(header, "data")) {
            if (dataOffset < 0) {
                // One byte short is tolerated: some writers count the pad
                // byte of an odd-sized chunk in its size but leave it out.
                if (size > present + 1)
                    return fail(error, QStringLiteral("the file is damaged (it is shorter than its "
                                                      "header says)"));
                dataOffset = body;
                dataSize = qMin(size, present);
            }
        } else if (size > present) {
            return fail(error, QStringLiteral(
                                   "the file is damaged (a chunk runs past the end of the file)"));
        } else if (idIs(header, "fmt ") && !format) {
            Format f;
            if (!readFormat(file + body, size, f))
                return fail(error,
                            QStringLiteral("the file is damaged (its format chunk is too short)"));
            format = f;
        }
        // Chunks are padded to an even size with a zero byte. Some writers
        // leave the pad out, which shows as a non-zero byte in its place.
        pos = body + size;
        if ((size & 1) && pos < fileSize && file[pos] == 0)
            ++pos;
    }

    if (!format)
        return fail(error, QStringLiteral("the file is damaged (it has no format chunk)"));
    const bool pcm =
        format->tag == TagPcm || (format->tag == TagExtensible && format->pcmSubFormat);
    if (!pcm)
        return fail(error, QStringLiteral("the file is not a PCM WAVE file"));
    if (format->channels != 1 && format->channels != 2)
        return fail(error, QStringLiteral("the file has %1 channels; only mono and stereo sound "
                                          "can be played")
                               .arg(format->channels));
    if (format->bitsPerSample != 8 && format->bitsPerSample != 16)
        return fail(error, QStringLiteral("the file has %1-bit samples; only 8-bit and 16-bit "
                                          "sound can be played")
                               .arg(format->bitsPerSample));
    if (format->sampleRate < 1 || format->sampleRate > MaxWaveSampleRate)
        return fail(
            error,
            QStringLiteral("the file has an invalid sample rate of %1 Hz").arg(format->sampleRate));
    if (dataOffset < 0)
        return fail(error, QStringLiteral("the file is damaged (it has no sound data)"));

    RiffWave wave;
    wave.channels = format->channels;
    wave.sampleRate = static_cast<int>(format->sampleRate);
    wave.bitsPerSample = format->bitsPerSample;
    wave.dataOffset = dataOffset;
    // A partial frame at the end cannot be played; drop it.
    wave.dataSize = dataSize - dataSize % wave.bytesPerFrame();
    if (wave.dataSize == 0)
        return fail(error, QStringLiteral("the file contains no sound"));
    return wave;
}

} // namespace velto
