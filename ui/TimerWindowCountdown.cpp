// Start, stop and the tick of a countdown, and the alarm at its end.

#include "base/Trimmed.h"
#include "countdown/EntryText.h"
#include "countdown/Progress.h"
#include "ui/Accessibility.h"
#include "ui/ErrorBox.h"
#include "ui/SoundSwitch.h"
#include "ui/StartButton.h"
#include "ui/TimerWindow.h"

#include <QPointer>

namespace velto {

void TimerWindow::startWhenShown(const QStringList &entry)
{
    m_startWhenShown = true;
    m_startEntry = entry;
}

void TimerWindow::enterAsAsked()
{
    if (m_startWhenShown && m_startEntry.size() == 3)
        guarded([this] {
            m_ui.hours->replaceText(m_startEntry[0]);
            m_ui.minutes->replaceText(m_startEntry[1]);
            m_ui.seconds->replaceText(m_startEntry[2]);
        });
}

void TimerWindow::startAsAsked()
{
    if (!m_startWhenShown)
        return;
    m_startWhenShown = false;
    // A countdown the user started before the first paint is left running.
    if (m_stopwatch.isRunning())
        return;
    guarded([this] { toggleCountdown(); });
}

void TimerWindow::toggleCountdown()
{
    // A start that comes before the sounds were prepared waits for them; the
    // box about them holds up nothing.
    if (const std::exception_ptr soundError = m_sound->prepareReportingLater())
        showExceptionBeside(soundError, this);
    if (m_stopwatch.isRunning())
        stop();
    else
        start();
}

void TimerWindow::start()
{
    // The focus goes back where it was at the stop; from no field, into the
    // minutes.
    m_focusAtStart = m_entry.fieldOf(activeControl());
    m_caretAtStart = m_focusAtStart ? m_focusAtStart->caret() : 0;
    if (!m_focusAtStart)
        m_focusAtStart = m_ui.minutes;
    focusWindow();
    m_sound->playStartCue();

    std::uint32_t ms = 0;
    // An unreadable entry is refused like an all-zero one, so a start never
    // runs on a stale duration.
    if (m_entry.isZero() || !readDuration(m_entry.text(), ms) || ms == 0)
        return;

    m_editedInAlarm = false;
    m_sleepHold = platform().holdOffSleep(this, m_texts.keptAwake);
    m_entry.keep();
    m_tick->stop();
    m_counting = false;
    m_alarm = false;
    m_stopwatch.setDuration(ms);
    m_stopwatch.start(platform().monotonicMs());
    // The fields and the caption show the full entry at once.
    tick();
    m_counting = true;
    m_ui.startButton->showPicture(StartPicture::Stop);
    m_ui.startButton->repaint();
    m_ui.startButton->setToolTip(m_texts.stop);
    focusWindow();
    m_entry.setReadOnly(true);
    const ProgressStep first = progressAtStart(ms);
    m_progressShown = first.shown;
    if (m_progress) {
        m_progress->setState(TaskbarProgress::State::Normal);
        m_progress->setValue(first.value->done, first.value->total);
    }
    m_tick->start();
    platform().hearOwnPropertyChanges(this, false);
}

void TimerWindow::stop()
{
    // First, so that no failure further on keeps the computer awake.
    m_awakeAfterZero->stop();
    m_sleepHold.reset();
    platform().hearOwnPropertyChanges(this, true);
    focusWindow();
    m_sound->playStopCue();
    silenceAlarm();
    m_stopwatch.stop(platform().monotonicMs());
    m_tick->stop();
    m_counting = false;
    m_alarm = false;
    // The entry comes back, unless the user typed a new one in the alarm;
    // the carets and selections stay where they are.
    if (!m_editedInAlarm)
        m_entry.putBack();
    m_ui.startButton->showPicture(StartPicture::Start);
    m_ui.startButton->setToolTip(m_texts.start);
    m_entry.setReadOnly(false);
    setWindowTitle(m_texts.title);
    m_focusAtStart->setFocus(Qt::OtherFocusReason);
    m_focusAtStart->setCaret(m_caretAtStart);
}

void TimerWindow::tick()
{
    m_tick->stop();
    const std::uint32_t now = platform().monotonicMs();
    const QByteArray text = m_stopwatch.timeText(now);
    // Nine ticks in ten change nothing that is shown. A field is written,
    // and so repainted, only when its text changes, the caption likewise:
    // each new caption goes to the window manager, which answers with events
    // of its own.
    const QString caption = m_entry.showTime(text);
    if (caption != windowTitle()) {
        setWindowTitle(caption);
        announceNameChange(this);
    }
    if (!m_counting)
        return;

    const std::uint32_t duration = m_stopwatch.duration();
    const ProgressStep step =
        progressAt(duration, duration - m_stopwatch.remainingMs(now), m_progressShown);
    m_progressShown = step.shown;
    if (step.value && m_progress)
        m_progress->setValue(step.value->done, step.value->total);

    if (caption == QLatin1String("00:00:00")) {
        platform().hearOwnPropertyChanges(this, true);
        startAlarm();
        return;
    }
    m_tick->start();
}

velto::Notification TimerWindow::alarmNotification() const
{
    std::uint32_t ms = 0;
    readDuration(m_entry.kept(), ms);
    const std::uint32_t sec = ms / 1000;
    return {m_texts.timeIsUp,
            QString::asprintf("%02u:%02u:%02u", sec / 3600, sec / 60 % 60, sec % 60),
            m_texts.stopAction, m_texts.restartAction, m_texts.clickAction};
}

void TimerWindow::startAlarm()
{
    m_alarm = true;
    m_entry.setReadOnly(false);
    if (m_progress)
        m_progress->setState(TaskbarProgress::State::Alarm);
    if (m_sound->isOn())
        m_sound->startRepeat();
    else
        m_sound->stopRepeat();
    m_awakeAfterZero->start();
    // Where the window system was asked to activate the window, its answer
    // comes later and would give the start button the focus this handler
    // takes away. Where it was not, the next activation is the user's own,
    // as at any other time.
    const bool wasActive = isActiveWindow();
    m_unfocusOnActivation = m_signal->start() && !wasActive;
    focusWindow();
    // Seen where the window is not: on another workspace, minimised, or where
    // the window system lets no program come to the front by itself. Stop is
    // a click on the start picture, Restart a second click after it, which
    // starts what the stop left in the fields; during this alarm only.
    Notification notification = alarmNotification();
    // The sound is on, yet no output takes it: the user learns it here rather
    // than by missing the alarm.
    if (m_sound->isOn() && !m_sound->alarmCanSound())
        notification.body += QLatin1Char('\n') + m_texts.soundNotPlayed;
    m_signal->notify(notification, [window =
                                        QPointer<TimerWindow>(this)](NotificationAction action) {
        if (!window || !window->m_alarm)
            return;
        guarded([&window, action] {
            window->toggleCountdown();
            if (action == NotificationAction::Restart && window && !window->m_stopwatch.isRunning())
                window->toggleCountdown();
        });
    });
}

void TimerWindow::silenceAlarm()
{
    m_unfocusOnActivation = false;
    m_signal->stop();
    if (m_progress)
        m_progress->setState(TaskbarProgress::State::None);
    m_sound->stopRepeat();
}

// The computer may sleep again once the alarm has had its time: the least
// time after zero is over and no alarm sound repeats.
void TimerWindow::letSleepIfRung()
{
    if (m_alarm && !m_awakeAfterZero->isActive() && !m_sound->isRingingOn())
        m_sleepHold.reset();
}

void TimerWindow::toggleSound()
{
    m_ui.soundSwitch->toggle();
}

void TimerWindow::onSoundSwitched()
{
    const bool on = m_ui.soundSwitch->isChecked();
    m_sound->setOn(on);
    if (on && m_signal->isFlashing())
        m_sound->startRepeat();
    else
        m_sound->stopRepeat();
}

} // namespace velto
