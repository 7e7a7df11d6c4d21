#pragma once

// The entry "H:M:S" as the countdown reads it: the three field texts in the
// locale's 8-bit encoding (EntryFields::text), joined by colons. Only ASCII
// digits and blanks are read, which are the same bytes in every encoding.

#include <QByteArray>

#include <cstdint>

namespace velto {

// The duration of an entry "H:M:S": hours 0..99, minutes and seconds 0..59,
// an empty part counting as 0; the exact milliseconds or 1 ms more. False
// for any other text.
bool readDuration(const QByteArray &text, std::uint32_t &ms);

} // namespace velto
