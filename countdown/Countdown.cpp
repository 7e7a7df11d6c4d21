#include "countdown/Countdown.h"

namespace velto {

bool Countdown::start(const EntryTexts &entry, std::uint32_t now)
{
    const std::optional<Duration> duration = Duration::fromEntry(entry);
    if (!duration || duration->isZero())
        return false;

    m_state = State::Counting;
    m_duration = *duration;
    m_entry = entry;
    m_editedInAlarm = false;
    const std::uint32_t ms = duration->countedMs();
    m_stopwatch.stop(now);
    m_stopwatch.setDuration(ms);
    m_stopwatch.start(now);
    // The fields and the caption show the full entry at once.
    m_view.showTime(m_stopwatch.shownTime(now).text());
    m_view.countingStarted();
    const ProgressStep first = progressAtStart(ms);
    m_progressShown = first.shown;
    m_view.showProgress(*first.value);
    return true;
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

    const std::uint32_t duration = m_stopwatch.duration();
    const ProgressStep step =
        progressAt(duration, duration - m_stopwatch.remainingMs(now), m_progressShown);
    m_progressShown = step.shown;
    if (step.value)
        m_view.showProgress(*step.value);

    if (shown.isZero()) {
        m_state = State::Alarm;
        m_view.alarmStarted();
    }
}

void Countdown::markEditedInAlarm()
{
    if (m_state == State::Alarm)
        m_editedInAlarm = true;
}

} // namespace velto
