#include "sound/RiffWave.h"

#include <QCoreApplication>

#include <cstring>

namespace velto {

namespace {

constexpr int tagPcm = 1;
constexpr int tagFloat = 3;
constexpr int tagALaw = 6;
constexpr int tagMuLaw = 7;
constexpr int tagExtensible = 0xFFFE;
constexpr qint64 chunkHeaderSize = 8;
constexpr qint64 pcmFormatSize = 16;        // WAVEFORMAT + wBitsPerSample
constexpr qint64 extensibleFormatSize = 40; // WAVEFORMATEXTENSIBLE

// The sub-format of WAVE_FORMAT_EXTENSIBLE is a GUID whose first four bytes
// are a format tag and whose other twelve are always these.
constexpr unsigned char subFormatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                             0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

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

// The texts share the players' context: each completes "Cannot play "x.wav": ...".
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SoundFile)
};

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
    quint32 tag = 0;      // for WAVE_FORMAT_EXTENSIBLE, the tag of its sub-format
    bool knownTag = true; // false for a sub-format that is not a tag at all
    int channels = 0;
    qint64 sampleRate = 0;
    int bitsPerSample = 0;
    quint32 channelMask = 0;
};

// Reads a fmt chunk body of the given size, which lies wholly inside the file.
// Returns false when it is too short for what it claims to be.
bool readFormat(const char *body, qint64 size, Format &out)
{
    if (size < pcmFormatSize)
        return false;
    out.tag = u16At(body);
    out.channels = u16At(body + 2);
    out.sampleRate = u32At(body + 4);
    // The byte rate and block align fields are derived values that some
    // writers get wrong; the frame layout follows from channels and bits.
    out.bitsPerSample = u16At(body + 14);
    if (out.tag == tagExtensible) {
        if (size < extensibleFormatSize || u16At(body + 16) < extensibleFormatSize - 18)
            return false;
        // The valid bits per sample at body + 18 are not needed: samples are
        // stored in the high bits of their container, which is what is played.
        out.channelMask = u32At(body + 20);
        out.tag = u32At(body + 24);
        out.knownTag = std::memcmp(body + 28, subFormatTail, sizeof subFormatTail) == 0;
    }
    return true;
}

// A compressed format by the name a user may know it by, for the message.
QString compressedFormat(const Format &f)
{
    if (!f.knownTag)
        //: Fills "the file is compressed (%1)".
        return Texts::tr("an unknown format");
    const char *name = nullptr;
    switch (f.tag) {
    case 0x0002:
    case 0x0011:
        name = "ADPCM";
        break;
    case 0x0031:
        name = "GSM";
        break;
    case 0x0050:
        name = "MPEG";
        break;
    case 0x0055:
        name = "MP3";
        break;
    case 0x2000:
        name = "AC-3";
        break;
    }
    //: The number of a WAVE file's format, as "the file is compressed (ADPCM, format 2)" has it.
    const QString tag = Texts::tr("format %1").arg(f.tag);
    return name ? QLatin1String(name) + QLatin1String(", ") + tag : tag;
}

// The coding of the format's samples, or nothing for a compressed format.
std::optional<SampleCoding> codingOf(const Format &f)
{
    if (!f.knownTag)
        return std::nullopt;
    switch (f.tag) {
    case tagPcm:
        return f.bitsPerSample == 8 ? SampleCoding::Unsigned : SampleCoding::Signed;
    case tagFloat:
        return SampleCoding::Float;
    case tagALaw:
        return SampleCoding::ALaw;
    case tagMuLaw:
        return SampleCoding::MuLaw;
    }
    return std::nullopt;
}

bool sizeFits(SampleCoding coding, int bits)
{
    switch (coding) {
    case SampleCoding::Unsigned:
        return bits == 8;
    case SampleCoding::Signed:
        return bits == 16 || bits == 24 || bits == 32;
    case SampleCoding::Float:
        return bits == 32 || bits == 64;
    case SampleCoding::ALaw:
    case SampleCoding::MuLaw:
        return bits == 8;
    }
    return false;
}

} // namespace

std::optional<RiffWave> parseRiffWave(const QByteArray &bytes, QString *error)
{
    const char *const file = bytes.constData();
    const qint64 fileSize = bytes.size();

    if (fileSize == 0)
        return fail(error, Texts::tr("the file is empty"));
    if (fileSize < 12) {
        if (fileSize >= 4 && idIs(file, "RIFF"))
            return fail(error, Texts::tr("the file is damaged (its header is cut short)"));
        return fail(error, Texts::tr("the file is not a RIFF WAVE file"));
    }
    if (!idIs(file, "RIFF") || !idIs(file + 8, "WAVE"))
        return fail(error, Texts::tr("the file is not a RIFF WAVE file"));

    // The RIFF size field is not trusted: writers often leave it wrong, and
    // the chunks themselves say where everything is.
    std::optional<Format> format;
    qint64 dataOffset = -1;
    qint64 dataSize = 0;
    qint64 pos = 12;
    while ((!format || dataOffset < 0) && fileSize - pos >= chunkHeaderSize) {
        const char *header = file + pos;
        const qint64 body = pos + chunkHeaderSize;
        const qint64 size = u32At(header + 4);
        const qint64 present = fileSize - body;

        if (idIs(header, "data")) {
            if (dataOffset < 0) {
                // One byte short is tolerated: some writers count the pad
                // byte of an odd-sized chunk in its size but leave it out.
                if (size > present + 1)
                    return fail(error, Texts::tr("the file is damaged (it is shorter than its "
                                                 "header says)"));
                dataOffset = body;
                dataSize = qMin(size, present);
            }
        } else if (size > present) {
            return fail(error,
                        Texts::tr("the file is damaged (a chunk runs past the end of the file)"));
        } else if (idIs(header, "fmt ") && !format) {
            Format f;
            if (!readFormat(file + body, size, f))
                return fail(error,
                            Texts::tr("the file is damaged (its format chunk is too short)"));
            format = f;
        }
        // Chunks are padded to an even size with a zero byte. Some writers
        // leave the pad out, which shows as a non-zero byte in its place.
        pos = body + size;
        if ((size & 1) && pos < fileSize && file[pos] == 0)
            ++pos;
    }

    if (!format)
        return fail(error, Texts::tr("the file is damaged (it has no format chunk)"));
    const std::optional<SampleCoding> coding = codingOf(*format);
    if (!coding)
        //: %1 the format: "ADPCM, format 2", "an unknown format".
        return fail(error, Texts::tr("the file is compressed (%1); only uncompressed PCM "
                                     "WAVE files can be played")
                               .arg(compressedFormat(*format)));
    if (format->channels == 0)
        return fail(error, Texts::tr("the file is damaged (its format has no channels)"));
    if (format->channels > maxWaveChannels)
        return fail(error,
                    Texts::tr("the file has %1 channels; at most %2 can be played")
                        .arg(QString::number(format->channels), QString::number(maxWaveChannels)));
    if (!sizeFits(*coding, format->bitsPerSample))
        return fail(error, Texts::tr("the file has %1-bit samples, which cannot be played")
                               .arg(format->bitsPerSample));
    if (format->sampleRate < 1 || format->sampleRate > maxWaveSampleRate)
        return fail(
            error,
            Texts::tr("the file has an invalid sample rate of %1 Hz").arg(format->sampleRate));
    if (dataOffset < 0)
        return fail(error, Texts::tr("the file is damaged (it has no sound data)"));

    RiffWave wave;
    wave.coding = *coding;
    wave.channelMask = format->channelMask;
    wave.channels = format->channels;
    wave.sampleRate = static_cast<int>(format->sampleRate);
    wave.bitsPerSample = format->bitsPerSample;
    wave.dataOffset = dataOffset;
    // A partial frame at the end cannot be played; drop it.
    wave.dataSize = dataSize - dataSize % wave.bytesPerFrame();
    if (wave.dataSize == 0)
        return fail(error, Texts::tr("the file contains no sound"));
    return wave;
}

} // namespace velto
