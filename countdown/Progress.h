#pragma once

// The taskbar button's progress during a countdown, as plain arithmetic.
//
// A countdown of 100 s or more moves its bar in whole percent: a bar is a few
// dozen pixels wide, and each step is a call into the shell or a signal on the
// bus. A shorter one moves it every millisecond the tick sees, against a total
// of the duration less a second and starting a hundredth of the duration in:
// the bar shows at once, and is full a second and a hundredth of the duration
// before zero, as the display nears 00:00:01. For the rest the value runs past
// the total, which the taskbar caps.

#include <cstdint>
#include <optional>

namespace velto {

struct ProgressValue {
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    bool operator==(const ProgressValue &) const = default;
};

// What is shown until the next step: a percentage, or an elapsed millisecond.
struct ProgressStep {
    std::int32_t shown = 0;
    std::optional<ProgressValue> value; // what to show now; none if unchanged
};

// The bar as a countdown of this many milliseconds starts.
ProgressStep progressAtStart(std::uint32_t durationMs);

// The bar once elapsedMs of the countdown have passed, given what it showed;
// a shown below 0 is nothing shown, so the bar is shown as it stands.
ProgressStep progressAt(std::uint32_t durationMs, std::uint32_t elapsedMs, std::int32_t shown);

} // namespace velto
