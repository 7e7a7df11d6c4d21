#pragma once

// Reads the layout of a RIFF WAVE file held in memory: the sample format and
// where the PCM samples are. Every size field is checked against the bytes
// present, so any input, such as a user's damaged replacement sound, gives
// either samples that lie inside the bytes or a reason it cannot be played.

#include <QByteArray>
#include <QString>

#include <optional>

namespace velto {

struct RiffWave {
    int channels = 0;      // 1 or 2
    int sampleRate = 0;    // frames per second, 1 .. 384000
    int bitsPerSample = 0; // 8 (unsigned) or 16 (signed little-endian)
    // The samples are bytes [dataOffset, dataOffset + dataSize) of the file;
    // dataSize is a whole, non-zero number of frames.
    qsizetype dataOffset = 0;
    qsizetype dataSize = 0;

    int bytesPerFrame() const { return channels * (bitsPerSample / 8); }
};

// The largest sample rate accepted; anything above is taken as a damaged header.
constexpr int MaxWaveSampleRate = 384000;

// Parses bytes as a RIFF WAVE file. On failure returns nothing and, when error
// is given, stores a reason that completes "Cannot play "x.wav": ...", such as
// "the file is damaged" (without a final full stop).
std::optional<RiffWave> parseRiffWave(const QByteArray &bytes, QString *error = nullptr);

} // namespace velto
