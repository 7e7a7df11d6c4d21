// The entry "H:M:S" on any bytes: either a duration of whole seconds (or 1 ms
// above) within 99:59:59, or no duration.

#include "countdown/EntryText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    std::uint32_t ms = 12345;
    if (readDuration(text, ms)) {
        if (ms > 359999001u || ms % 1000 > 1)
            std::abort();
    } else if (ms != 12345 && ms != 0) {
        std::abort();
    }
    return 0;
}
