#include "sound/WaveConvert.h"

#include <QList>
#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace velto {

namespace {

// Qt's sink feeds the output in periods of 20 ms; at a few hertz a period
// holds less than a frame and it divides by zero. Slower sound is brought to
// another rate here.
constexpr int minOutputRate = 1000;

// The output sample with the wave's own layout in memory, if there is one.
std::optional<OutputSample> nativeFormat(const RiffWave &wave)
{
    const int bits = wave.bitsPerSample;
    if (wave.coding == SampleCoding::Unsigned && bits == 8)
        return OutputSample::UInt8;
    // Output samples are in the machine's byte order, the file's are little-endian.
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return std::nullopt;
    if (wave.coding == SampleCoding::Signed && bits == 16)
        return OutputSample::Int16;
    if (wave.coding == SampleCoding::Signed && bits == 32)
        return OutputSample::Int32;
    if (wave.coding == SampleCoding::Float && bits == 32)
        return OutputSample::Float;
    return std::nullopt;
}

// G.711 expansions to 16-bit linear samples.
int fromALaw(unsigned char a)
{
    a ^= 0x55;
    const int exponent = (a >> 4) & 7;
    const int mantissa = a & 0x0F;
    const int magnitude =
        exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
    return (a & 0x80) ? magnitude : -magnitude;
}

int fromMuLaw(unsigned char u)
{
    u = static_cast<unsigned char>(~u);
    const int exponent = (u >> 4) & 7;
    const int mantissa = u & 0x0F;
    const int magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84;
    return (u & 0x80) ? -magnitude : magnitude;
}

// One sample of the file at full scale, -1 .. 1.
float decode(const unsigned char *p, SampleCoding coding, int bits)
{
    switch (coding) {
    case SampleCoding::Unsigned:
        return float(int(p[0]) - 128) / 128.0f;
    case SampleCoding::Signed:
        if (bits == 16)
            return float(qFromLittleEndian<qint16>(p)) / 32768.0f;
        if (bits == 24) // moved to the top of 32 bits, where the sign is
            return float(qint32(quint32(p[0]) << 8 | quint32(p[1]) << 16 | quint32(p[2]) << 24)) /
                   2147483648.0f;
        return float(qFromLittleEndian<qint32>(p)) / 2147483648.0f;
    case SampleCoding::Float: {
        const double v = bits == 32 ? double(std::bit_cast<float>(qFromLittleEndian<quint32>(p)))
                                    : std::bit_cast<double>(qFromLittleEndian<quint64>(p));
        // A damaged file may hold anything; keep it within full scale.
        return std::isnan(v) ? 0.0f : float(std::clamp(v, -1.0, 1.0));
    }
    case SampleCoding::ALaw:
        return float(fromALaw(p[0])) / 32768.0f;
    case SampleCoding::MuLaw:
        return float(fromMuLaw(p[0])) / 32768.0f;
    }
    return 0.0f;
}

void encode(float v, OutputSample format, char *out)
{
    switch (format) {
    case OutputSample::UInt8:
        *out = char(std::clamp(std::lrint(v * 128.0f), -128L, 127L) + 128);
        return;
    case OutputSample::Int16: {
        const auto s = qint16(std::clamp(std::lrint(v * 32768.0f), -32768L, 32767L));
        std::memcpy(out, &s, sizeof s);
        return;
    }
    case OutputSample::Int32: {
        const auto s =
            qint32(std::clamp(std::llrint(double(v) * 2147483648.0), -2147483648LL, 2147483647LL));
        std::memcpy(out, &s, sizeof s);
        return;
    }
    case OutputSample::Float:
        std::memcpy(out, &v, sizeof v);
        return;
    }
}

// Left and right share of a speaker, by its bit number in the channel mask.
std::array<float, 2> sidesOf(int speaker)
{
    constexpr float centreGain = 0.7071f; // equal power on both sides
    switch (speaker) {
    case 0:  // front left
    case 4:  // back left
    case 6:  // front left of centre
    case 9:  // side left
    case 12: // top front left
    case 15: // top back left
        return {1.0f, 0.0f};
    case 1: // and their right-hand twins
    case 5:
    case 7:
    case 10:
    case 14:
    case 17:
        return {0.0f, 1.0f};
    case 3: // low frequency effects: a rumble that small speakers cannot give
        return {0.0f, 0.0f};
    default: // the centres, and channels the mask does not place
        return {centreGain, centreGain};
    }
}

// weights[o * in + i] is the share of input channel i in output channel o.
std::vector<float> mixWeights(const RiffWave &wave, int out)
{
    const int in = wave.channels;
    std::vector<float> weights(size_t(out) * size_t(in), 0.0f);
    if (in == out || out > 2) {
        for (int c = 0; c < std::min(in, out); ++c)
            weights[size_t(c) * size_t(in) + size_t(c)] = 1.0f;
        return weights;
    }
    if (in == 1) {
        std::fill(weights.begin(), weights.end(), 1.0f);
        return weights;
    }
    // Without a mask the channels are in the mask's order from front left.
    quint32 mask = wave.channelMask;
    for (int i = 0; i < in; ++i) {
        int speaker = i;
        if (wave.channelMask != 0) {
            speaker = mask != 0 ? std::countr_zero(mask) : -1;
            mask &= mask - 1;
        }
        const std::array<float, 2> sides = sidesOf(speaker);
        for (int o = 0; o < out; ++o)
            weights[size_t(o) * size_t(in) + size_t(i)] =
                out == 2 ? sides[size_t(o)] : sides[0] + sides[1];
    }
    // Scaled so a channel at full scale everywhere gives full scale, no more.
    for (int o = 0; o < out; ++o) {
        const auto row = weights.begin() + o * in;
        float sum = 0.0f;
        for (int i = 0; i < in; ++i)
            sum += row[i];
        for (int i = 0; i < in; ++i)
            row[i] = sum > 0.0f ? row[i] / sum : 1.0f / float(in);
    }
    return weights;
}

qint64 convertedFrames(const RiffWave &wave, const OutputFormat &format)
{
    const qint64 frames = wave.dataSize / wave.bytesPerFrame();
    const qint64 from = wave.sampleRate;
    const qint64 to = format.sampleRate;
    return (frames * to + from - 1) / from;
}

} // namespace

std::optional<OutputFormat> playbackFormat(const RiffWave &wave,
                                           const std::function<bool(const OutputFormat &)> &accepts,
                                           int outputRate)
{
    QList<OutputSample> sampleFormats;
    if (const auto native = nativeFormat(wave))
        sampleFormats << *native;
    for (auto f :
         {OutputSample::Int16, OutputSample::Float, OutputSample::Int32, OutputSample::UInt8})
        if (!sampleFormats.contains(f))
            sampleFormats << f;
    // More than two channels are always mixed down: what the server would
    // make of them depends on a channel layout Qt does not pass on.
    QList<int> channelCounts;
    if (wave.channels <= 2)
        channelCounts << wave.channels;
    for (int c : {2, 1})
        if (!channelCounts.contains(c))
            channelCounts << c;
    QList<int> rates;
    for (int r : {wave.sampleRate, outputRate, 48000, 44100})
        if (r >= minOutputRate && !rates.contains(r))
            rates << r;

    for (int rate : std::as_const(rates)) {
        for (int channels : std::as_const(channelCounts)) {
            for (OutputSample sampleFormat : std::as_const(sampleFormats)) {
                const OutputFormat format{rate, channels, sampleFormat};
                if (accepts(format))
                    return format;
            }
        }
    }
    return std::nullopt;
}

bool playsAsIs(const RiffWave &wave, const OutputFormat &format)
{
    return nativeFormat(wave) == format.sample && wave.channels == format.channels &&
           wave.sampleRate == format.sampleRate;
}

qint64 convertedSize(const RiffWave &wave, const OutputFormat &format)
{
    return convertedFrames(wave, format) * format.bytesPerFrame();
}

QByteArray convertSamples(const RiffWave &wave, const QByteArray &file, const OutputFormat &format)
{
    const int in = wave.channels;
    const int out = format.channels;
    const int sampleBytes = wave.bitsPerSample / 8;
    const qint64 inFrames = wave.dataSize / wave.bytesPerFrame();
    const qint64 outFrames = convertedFrames(wave, format);
    const qint64 from = wave.sampleRate;
    const qint64 to = format.sampleRate;
    const std::vector<float> weights = mixWeights(wave, out);
    const auto *samples =
        reinterpret_cast<const unsigned char *>(file.constData()) + wave.dataOffset;

    // Frame n of the file, decoded and mixed to the output's channels.
    auto mixed = [&](qint64 n, float *mix) {
        const unsigned char *frame = samples + n * wave.bytesPerFrame();
        std::fill(mix, mix + out, 0.0f);
        for (int i = 0; i < in; ++i) {
            const float v = decode(frame + i * sampleBytes, wave.coding, wave.bitsPerSample);
            for (int o = 0; o < out; ++o)
                mix[o] += weights[size_t(o) * size_t(in) + size_t(i)] * v;
        }
    };

    QByteArray result(outFrames * format.bytesPerFrame(), Qt::Uninitialized);
    char *dst = result.data();
    std::vector<float> here(static_cast<size_t>(out)), next(static_cast<size_t>(out));
    qint64 loaded = -1; // the file frame in here; next holds the one after it
    for (qint64 j = 0; j < outFrames; ++j) {
        // Output frame j falls at file frame j * from / to.
        const qint64 at = j * from;
        const qint64 n = at / to;
        const float t = float(at % to) / float(to);
        if (n != loaded) {
            if (loaded >= 0 && n == loaded + 1)
                here.swap(next);
            else
                mixed(n, here.data());
            mixed(std::min(n + 1, inFrames - 1), next.data());
            loaded = n;
        }
        for (int o = 0; o < out; ++o) {
            encode(here[size_t(o)] + (next[size_t(o)] - here[size_t(o)]) * t, format.sample, dst);
            dst += format.bytesPerSample();
        }
    }
    return result;
}

} // namespace velto
