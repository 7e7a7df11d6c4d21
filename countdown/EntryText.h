#pragma once

// The entry "H:M:S" as the countdown reads it: the three field texts in the
// 8-bit form the entry is saved in, joined by colons.

#include <QByteArray>

#include <cstdint>

namespace velto {

// The duration of an entry "H:M:S": hours 0..99, minutes and seconds 0..59,
// an empty part counting as 0; the exact milliseconds or 1 ms more. False
// for any other text.
bool readDuration(const QByteArray &text, std::uint32_t &ms);

} // namespace velto
