/*
 * Moves one countdown between idle, counting, paused and alarm, and tells the view what to show. A
 * start, and a minute added in the alarm, both go through count, which sets the stopwatch going;
 * tick then reads the time left from it until zero raises the alarm. The caller passes now to
 * every timed call, so all of them must use the same clock.
 */
#include "countdown/Countdown.h"

#include <algorithm>

namespace velto {

bool Countdown::start(const EntryTexts &entry, std::uint32_t now)
{
    const std::optional<Duration> duration = Duration::fromEntry(entry);
    // Checked before any member is written, so a refused start leaves the present countdown as it
    // was.
    if (!duration || duration->isZero())
        return false;
    m_duration = *duration;
    m_entry = entry;
    count(*duration, now);
    return true;
}

void Countdown::count(Duration duration, std::uint32_t now)
{
    // Set before the view is called, so a view that asks for state() already gets Counting.
    m_state = State::Counting;
    m_editedInAlarm = false;
    const std::uint32_t ms = duration.countedMs();
    m_stopwatch.stop(now);
    m_stopwatch.setDuration(ms);
    m_stopwatch.start(now);
    // The fields and the caption show the full entry at once.
    m_view.showTime(m_stopwatch.shownTime(now).text());
    m_view.countingStarted();
    const ProgressStep first = progressAtStart(ms);
    m_progressShown = first.shown;
    m_view.showProgress(*first.value);
}

std::optional<EntryTexts> Countdown::stop(std::uint32_t now)
{
    m_stopwatch.stop(now);
    m_state = State::Idle;
    if (m_editedInAlarm)
        return std::nullopt;
    return m_entry;
}

void Countdown::tick(std::uint32_t now)
{
    if (m_state != State::Counting)
        return;
    const Duration shown = m_stopwatch.shownTime(now);
    m_view.showTime(shown.text());

    stepProgress(now, m_progressShown);

    if (shown.isZero()) {
        // With the state changed, later ticks return at the top, so alarmStarted is called once
        // for each time zero is reached.
        m_state = State::Alarm;
        m_view.alarmStarted();
    }
}

void Countdown::markEditedInAlarm()
{
    if (m_state == State::Alarm)
        m_editedInAlarm = true;
}

bool Countdown::pause(std::uint32_t now)
{
    if (m_state != State::Counting)
        return false;
    m_stopwatch.stop(now);
    m_state = State::Paused;
    return true;
}

bool Countdown::resume(std::uint32_t now)
{
    if (m_state != State::Paused)
        return false;
    m_stopwatch.resume(now);
    m_state = State::Counting;
    return true;
}

bool Countdown::addMinute(std::uint32_t now)
{
    switch (m_state) {
    case State::Idle:
        return false;
    case State::Alarm:
        m_view.alarmEnded();
        count(Duration::fromSeconds(60), now);
        return true;
    case State::Counting:
    case State::Paused: {
        const std::uint32_t left = m_stopwatch.remainingMs(now);
        const std::uint32_t most = Duration::mostSeconds * 1000;
        // With 30 seconds of room below the limit, more is 30000 instead of 60000. Testing left
        // first keeps the unsigned subtraction from wrapping.
        const std::uint32_t more = left >= most ? 0 : std::min<std::uint32_t>(60000, most - left);
        m_stopwatch.setDuration(m_stopwatch.duration() + more);
        m_view.showTime(m_stopwatch.shownTime(now).text());
        // Its total has changed: the bar as it stands, whatever it showed.
        stepProgress(now, -1);
        return true;
    }
    }
    return false;
}

void Countdown::stepProgress(std::uint32_t now, std::int32_t shown)
{
    const std::uint32_t duration = m_stopwatch.duration();
    // Progress runs on elapsed time, the total less what is left: 90000 with 60000 left gives
    // 30000.
    const ProgressStep step = progressAt(duration, duration - m_stopwatch.remainingMs(now), shown);
    m_progressShown = step.shown;
    if (step.value)
        m_view.showProgress(*step.value);
}

} // namespace velto
