#pragma once

// One countdown, from its start to its stop: idle, counting (which a pause
// holds), and at zero the alarm, which lasts until the stop. It reads no clock and runs no timer:
// each call takes the caller's millisecond count from a clock that wraps at
// 32 bits, and the caller's refresh timer calls tick(). What changes is said
// to its view: the window, or a test's recorder.

#include "countdown/Duration.h"
#include "countdown/Progress.h"
#include "countdown/Stopwatch.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace velto {

// The entry as the three fields hold it: hours, minutes, seconds.
using EntryTexts = std::array<QByteArray, 3>;

class CountdownView {
public:
    // The time left as the fields and the caption show it, "HH:MM:SS": at the
    // start, then at each tick (most ticks show the same time again).
    virtual void showTime(const QString &time) = 0;
    // The countdown has started: after the first time shown, before the first
    // progress.
    virtual void countingStarted() = 0;
    // The taskbar button's bar moves.
    virtual void showProgress(const ProgressValue &value) = 0;
    // Zero: the alarm begins; no tick is needed until the stop.
    virtual void alarmStarted() = 0;
    // A minute more in the alarm ends it: the alarm is over, and counting
    // starts again as at a start (countingStarted follows).
    virtual void alarmEnded() = 0;

protected:
    ~CountdownView() = default;
};

class Countdown {
public:
    enum class State { Idle, Counting, Paused, Alarm };

    explicit Countdown(CountdownView &view) : m_view(view) {}

    State state() const { return m_state; }
    // Counting, paused or in the alarm: what a stop ends.
    bool isRunning() const { return m_state != State::Idle; }

    // Starts counting the entry down and keeps it, to put it back at the
    // stop. False, and nothing changes, for an entry with nothing to count:
    // all zero, or one that cannot be read (so a start never runs on a stale
    // duration).
    bool start(const EntryTexts &entry, std::uint32_t now);
    // Back to idle from counting, the pause or the alarm. What the fields get back: the
    // entry kept at the start, or none when the user typed a new one in the
    // alarm.
    std::optional<EntryTexts> stop(std::uint32_t now);
    // The refresh while counting: the time shown, the bar, at 00:00:00 the
    // alarm. Nothing in the other states.
    void tick(std::uint32_t now);
    // The user typed into a field during the alarm: the stop leaves it.
    void markEditedInAlarm();

    // Holds the time left while counting; false in the other states.
    bool pause(std::uint32_t now);
    // Goes on from the time left a pause held; false when not paused.
    bool resume(std::uint32_t now);
    // A minute more: while counting or paused the time left grows by one
    // minute, up to 99:59:59, and the bar's total with it; in the alarm the
    // alarm ends and one minute counts down. The entry a stop gives back
    // stays the one kept at the start. False when idle.
    bool addMinute(std::uint32_t now);

    // The time left as shown now, "HH:MM:SS" (see Stopwatch::shownTime).
    Duration shownTime(std::uint32_t now) const { return m_stopwatch.shownTime(now); }

    // The duration of the entry kept at the last start.
    Duration duration() const { return m_duration; }

private:
    // Counts this long down from now; the view hears it as a start.
    void count(Duration duration, std::uint32_t now);
    // The bar now, given what it showed (below 0: nothing).
    void stepProgress(std::uint32_t now, std::int32_t shown);

    CountdownView &m_view;
    State m_state = State::Idle;
    Stopwatch m_stopwatch;
    Duration m_duration;
    EntryTexts m_entry;
    bool m_editedInAlarm = false;
    // What the bar shows until its next step (see Progress.h).
    std::int32_t m_progressShown = 0;
};

} // namespace velto
