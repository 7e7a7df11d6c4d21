#include "countdown/Progress.h"

namespace velto {

namespace {

// The total the bar is measured against: percent, or the milliseconds.
std::int32_t scaleOf(std::uint32_t durationMs)
{
    return durationMs < 100000u ? std::int32_t(durationMs) : 100;
}

// A negative total comes only from a duration under a second, which no entry
// gives; were it to come, its unsigned bits make a huge total and the bar
// stays all but empty.
std::uint64_t asUnsigned(std::int64_t v)
{
    return std::uint64_t(v);
}

} // namespace

ProgressStep progressAtStart(std::uint32_t durationMs)
{
    return {1, ProgressValue{1, asUnsigned(scaleOf(durationMs))}};
}

ProgressStep progressAt(std::uint32_t durationMs, std::uint32_t elapsedMs, std::int32_t shown)
{
    const std::int32_t scale = scaleOf(durationMs);
    if (scale == 100 && durationMs > 100) {
        const std::uint32_t percent = elapsedMs / (durationMs / 100);
        if (shown >= 0 && percent <= std::uint32_t(shown))
            return {shown, std::nullopt};
        // One ahead: the bar is never empty, and full in the last percent.
        return {std::int32_t(percent), ProgressValue{percent + 1u, 100}};
    }
    if (std::int32_t(elapsedMs) == shown)
        return {shown, std::nullopt};
    const std::int32_t done = scale / 100 + std::int32_t(elapsedMs);
    return {std::int32_t(elapsedMs), ProgressValue{asUnsigned(done), asUnsigned(scale - 1000)}};
}

} // namespace velto
