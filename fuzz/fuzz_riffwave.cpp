// The RIFF WAVE reader on any bytes: either samples that lie inside the bytes
// or a reason the file cannot be played. Samples found are then converted as
// for an output that takes only 16-bit stereo at 44.1 kHz, which decodes,
// mixes and resamples every layout the reader accepts.

#include "sound/RiffWave.h"
#include "sound/WaveConvert.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Larger conversions are left out: they take long and find nothing new.
constexpr qint64 maxConvertedBytes = 1024 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<velto::RiffWave> wave = velto::parseRiffWave(bytes, &error);
    if (!wave) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    if (wave->dataOffset < 0 || wave->dataSize <= 0 ||
        wave->dataOffset > bytes.size() - wave->dataSize)
        std::abort();

    const velto::OutputFormat format{44100, 2, velto::OutputSample::Int16};
    const qint64 expected = velto::convertedSize(*wave, format);
    if (expected <= 0 || expected % format.bytesPerFrame() != 0)
        std::abort();
    if (expected <= maxConvertedBytes &&
        velto::convertSamples(*wave, bytes, format).size() != expected)
        std::abort();
    return 0;
}
