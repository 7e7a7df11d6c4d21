// The entry "H:M:S" on any bytes, and on entries made from them: the duration
// read is the one worked out here by the entry's rules, to the millisecond
// or 1 ms above, or none where those rules take no duration.

#include "countdown/Duration.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using namespace velto;

namespace {

// The entry's rules, written apart from the program's: three parts split at
// the colons; a part without its blanks (bytes of 32 or less) at both ends is
// empty (0) or decimal digits, as many leading zeros as the user likes, at
// most 99 hours, 59 minutes, 59 seconds. The exact milliseconds of the
// duration, or none.
std::optional<std::uint64_t> expectedMs(std::string_view text)
{
    std::uint64_t parts[3] = {};
    const std::uint64_t highest[3] = {99, 59, 59};
    int part = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t colon = text.find(':', from);
        std::string_view piece = text.substr(
            from, colon == std::string_view::npos ? std::string_view::npos : colon - from);
        while (!piece.empty() && static_cast<unsigned char>(piece.front()) <= 32)
            piece.remove_prefix(1);
        while (!piece.empty() && static_cast<unsigned char>(piece.back()) <= 32)
            piece.remove_suffix(1);
        if (part > 2)
            return std::nullopt;
        for (const char c : piece) {
            if (c < '0' || c > '9')
                return std::nullopt;
            // Past the highest value the part is refused; stopping there also
            // keeps a long row of digits from overflowing.
            parts[part] = parts[part] * 10 + std::uint64_t(c - '0');
            if (parts[part] > highest[part])
                return std::nullopt;
        }
        ++part;
        if (colon == std::string_view::npos)
            break;
        from = colon + 1;
    }
    if (part != 3)
        return std::nullopt;
    return (parts[0] * 3600 + parts[1] * 60 + parts[2]) * 1000;
}

// What the entry's reader must answer for the text.
void check(std::string_view text)
{
    const std::optional<Duration> duration =
        Duration::fromEntry(QByteArray(text.data(), qsizetype(text.size())));
    const std::optional<std::uint64_t> want = expectedMs(text);
    if (duration.has_value() != want.has_value())
        std::abort();
    if (!duration)
        return;
    const std::uint32_t ms = duration->countedMs();
    // 1 ms above at most, and never above a zero entry, which the start
    // refuses.
    if (ms != *want && (ms != *want + 1 || *want == 0))
        std::abort();
}

// An entry made of the input's bytes, as typed into three fields: each part
// a number up to a little beyond its highest value, with up to three leading
// zeros and up to two blanks before and after; a byte out of four may make a
// part empty or put a letter in it. Most such entries are valid, which the
// raw bytes seldom are.
std::string entryFrom(const std::uint8_t *data, std::size_t size)
{
    std::size_t at = 0;
    const auto next = [&]() -> unsigned { return at < size ? data[at++] : 0u; };
    const unsigned ranges[3] = {103, 63, 63};
    std::string entry;
    for (int part = 0; part < 3; ++part) {
        if (part > 0)
            entry += ':';
        const unsigned shape = next();
        const unsigned value = next() % (ranges[part] + 1);
        const char *const blanks[] = {"", " ", "\t", " \t"};
        entry += blanks[shape & 3];
        if ((shape >> 6) == 3) {
            // empty, or not a number
            if (shape & 4)
                entry += 'x';
        } else {
            entry += std::string((shape >> 2) & 3, '0');
            entry += std::to_string(value);
        }
        entry += blanks[(shape >> 4) & 3];
    }
    return entry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    check(std::string_view(reinterpret_cast<const char *>(data), size));
    check(entryFrom(data, size));
    return 0;
}
