// The RIFF WAVE reader on any bytes: either samples that lie inside the bytes
// or a reason the file cannot be played.

#include "platform/RiffWave.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<velto::RiffWave> wave = velto::parseRiffWave(bytes, &error);
    if (wave) {
        if (wave->dataOffset < 0 || wave->dataSize <= 0 ||
            wave->dataOffset > bytes.size() - wave->dataSize)
            std::abort();
    } else if (error.isEmpty()) {
        std::abort();
    }
    return 0;
}
