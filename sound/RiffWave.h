#pragma once

// Reads the layout of a RIFF WAVE file held in memory: the sample format and
// where the samples are. Every size field is checked against the bytes
// present, so any input, such as a user's damaged replacement sound, gives
// either samples that lie inside the bytes or a reason it cannot be played.

#include <QByteArray>
#include <QString>

#include <optional>

namespace velto {

// How one sample is stored, little-endian.
enum class SampleCoding {
    Unsigned, // 8-bit, silence at 128
    Signed,   // 16, 24 or 32-bit two's complement
    Float,    // 32 or 64-bit IEEE floating point, full scale at 1.0
    ALaw,     // 8-bit G.711 A-law
    MuLaw,    // 8-bit G.711 mu-law
};

struct RiffWave {
    SampleCoding coding = SampleCoding::Signed;
    int channels = 0;      // 1 .. maxWaveChannels
    int sampleRate = 0;    // frames per second, 1 .. maxWaveSampleRate
    int bitsPerSample = 0; // the size each sample takes in the file, a whole number of bytes
    // Speaker positions of the channels in order, one bit each as in
    // WAVE_FORMAT_EXTENSIBLE; 0 when the file does not say.
    quint32 channelMask = 0;
    // The samples are bytes [dataOffset, dataOffset + dataSize) of the file;
    // dataSize is a whole, non-zero number of frames.
    qsizetype dataOffset = 0;
    qsizetype dataSize = 0;

    int bytesPerFrame() const { return channels * (bitsPerSample / 8); }
};

// The largest sample rate accepted; anything above is taken as a damaged header.
constexpr int maxWaveSampleRate = 384000;
// The most channels accepted: 7.1 surround.
constexpr int maxWaveChannels = 8;

// Parses bytes as a RIFF WAVE file. On failure returns nothing and, when error
// is given, stores a reason that completes "Cannot play "x.wav": ...", such as
// "the file is damaged" (without a final full stop).
std::optional<RiffWave> parseRiffWave(const QByteArray &bytes, QString *error = nullptr);

} // namespace velto
