#pragma once

// The user's language as Windows names it: a language id (LANGID).

#include <cstdint>

namespace velto {

// Whether a language id stands for Russian: its primary language, the low
// ten bits, is 0x19, whatever the country. Ukrainian and Belarusian are not.
constexpr bool isRussianLanguageId(std::uint16_t id)
{
    return (id & 0x3FF) == 0x19;
}

} // namespace velto
