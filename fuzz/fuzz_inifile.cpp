// The settings document on any bytes: what it writes back reads again as the
// same sections and entries.

#include "settings/IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const velto::IniDocument first = velto::IniDocument::parse(bytes);
    const QByteArray written = first.serialize();
    const velto::IniDocument second = velto::IniDocument::parse(written);
    if (second.encoding() != first.encoding() || second.sectionNames() != first.sectionNames() ||
        second.serialize() != written)
        std::abort();
    return 0;
}
