#pragma once

// The choice of format a wave is played in, and the conversion of its samples
// to that format. Plain computation on bytes in memory: no file, no output.
// The players translate OutputFormat into their own API's description
// (QAudioFormat, WAVEFORMATEX).

#include "sound/RiffWave.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace velto {

// How an output sample is stored, in the machine's byte order.
enum class OutputSample {
    UInt8, // silence at 128
    Int16,
    Int32,
    Float, // 32-bit, full scale at 1.0
};

// The samples an output is fed: interleaved frames of channels samples.
struct OutputFormat {
    int sampleRate = 0;
    int channels = 0;
    OutputSample sample = OutputSample::Int16;

    int bytesPerSample() const
    {
        return sample == OutputSample::UInt8 ? 1 : sample == OutputSample::Int16 ? 2 : 4;
    }
    int bytesPerFrame() const { return channels * bytesPerSample(); }
};

// The format a wave is played in. accepts tells whether the output takes a
// format; outputRate is the output's own rate. The wave's own layout comes
// first, then, in turn, a different sample format, at most two channels, and
// last another rate (the output's, then 48 or 44.1 kHz), since only that
// costs a conversion of our own. A rate of a few hertz is never kept: Qt's
// sink fails on it. Nothing when the output takes none of them.
std::optional<OutputFormat> playbackFormat(const RiffWave &wave,
                                           const std::function<bool(const OutputFormat &)> &accepts,
                                           int outputRate);

// Whether the samples go to an output of that format byte for byte.
bool playsAsIs(const RiffWave &wave, const OutputFormat &format);

// The size convertSamples gives, computed without converting.
qint64 convertedSize(const RiffWave &wave, const OutputFormat &format);

// The samples of wave, which lie in file, in the given format: each sample
// decoded to full scale, channels mixed by speaker position (the low
// frequency channel left out), the rate changed by linear interpolation.
QByteArray convertSamples(const RiffWave &wave, const QByteArray &file, const OutputFormat &format);

} // namespace velto
