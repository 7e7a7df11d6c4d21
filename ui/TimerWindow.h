#pragma once

// The one window of the timer: three digit fields, the start picture and the
// sound switch (the bell). The window shows what the countdown
// (countdown/Countdown.h) says and hands it the user's actions; the parts are
// classes of their own: the widgets (TimerWindowUi), the texts (WindowTexts),
// the digit fields' rules (DigitFieldRules), the sounds (AlarmSound), the
// alarm's signal (AlarmSignal) and the settings file (WindowSettings); the
// window handles Space, Enter and the arrows window-wide itself.

#include "countdown/Countdown.h"
#include "platform/Platform.h"
#include "ui/AlarmSignal.h"
#include "ui/AlarmSound.h"
#include "ui/DigitFieldRules.h"
#include "ui/EntryFields.h"
#include "ui/TimerWindowUi.h"
#include "ui/WindowSettings.h"
#include "ui/WindowTexts.h"

#include <QWidget>

#include <memory>
#include <optional>

class QKeyEvent;

namespace velto {

class KeyFilter;

class TimerWindow : public QWidget, private DigitFieldHost, private CountdownView {
    Q_OBJECT

public:
    // The tick that refreshes the fields, the caption and the progress.
    static constexpr int tickMs = 100;
    // How long after zero the computer is kept awake at the least: as long
    // as the alarm sound repeats, so a silent alarm is not slept through
    // sooner than a ringing one.
    static constexpr int awakeAfterZeroMs = 5 * 60 * 1000;

    // The settings file lies beside the executable, or in the user's
    // configuration folder when it cannot (see velto::SettingsFile).
    explicit TimerWindow(QWidget *parent = nullptr);
    TimerWindow(const QString &settingsExeDir, const QString &settingsConfigDir,
                QWidget *parent = nullptr);
    ~TimerWindow() override;

    // The end of the application or of the user's session (a log-off, a
    // shutdown): the window closes like the close box if it is still open,
    // and the settings file is written now, since the process may be ended
    // as soon as this returns. Nothing is written again after it.
    void endSession();

    // Starts a countdown as soon as the window is first shown, as a click on
    // the start picture would. The duration goes into the fields as the
    // stored settings come in at the show, as typed, so it is what the first
    // paint shows and the close stores; with none, the stored entry starts.
    // The click comes right after the first paint.
    void startWhenShown(const std::optional<Duration> &duration);

    // A click on the start picture: starts the entry, or stops the countdown
    // or the alarm and puts the entry back.
    void toggleCountdown();
    // Switches the sound, as a click on the bell does.
    void toggleSound();
    // Pause while counting, resume while paused; nothing otherwise.
    void togglePause();
    // A minute more while counting or paused; in the alarm, the alarm ends
    // and a minute counts down.
    void addMinute();

    // From the start to the stop, the alarm included.
    bool isCounting() const { return m_countdown.isRunning(); }
    // Whether the sound files are written and their players opened: right
    // after the first paint, or at a start that comes before it.
    bool soundsPrepared() const { return m_sound->isPrepared(); }
    bool isAlarmOn() const { return m_countdown.state() == Countdown::State::Alarm; }
    bool isPaused() const { return m_countdown.state() == Countdown::State::Paused; }
    // The control with the keyboard focus, or none when the window holds it.
    QWidget *activeControl() const;

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    // The window's menu: on a right click outside the fields, the Menu key
    // or Shift+F10 (a field has its own editing menu).
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    // DigitFieldHost
    bool inAlarm() const override { return isAlarmOn(); }
    void markEditedInAlarm() override { m_countdown.markEditedInAlarm(); }
    void focusNoControl() override { focusWindow(); }

    void connectWidgets();
    void enterAsAsked();
    void startAsAsked();

    // CountdownView
    void showTime(const QString &time) override;
    void countingStarted() override;
    void showProgress(const ProgressValue &value) override;
    void alarmStarted() override;
    void alarmEnded() override;

    void start();
    void stop();
    void tick();
    void silenceAlarm();
    void letSleepIfRung();
    velto::Notification alarmNotification() const;
    void onSoundSwitched();
    bool handleKey(QKeyEvent *key);
    bool handleMenuKey(const QKeyEvent &key);
    void updateStartPicture();
    void setFieldBackground();
    void focusWindow();
    void stopForClosing();

    TimerWindowUi m_ui;
    EntryFields m_entry;
    WindowTexts m_texts;
    std::unique_ptr<WindowSettings> m_settings;
    KeyFilter *m_keyFilter = nullptr;
    std::unique_ptr<velto::Timer> m_tick;
    std::unique_ptr<AlarmSound> m_sound;
    std::unique_ptr<AlarmSignal> m_signal;
    std::unique_ptr<velto::TaskbarProgress> m_progress;
    // From a start until the alarm has rung (or the stop), the computer does
    // not suspend on its idle timer; m_awakeAfterZero counts the least time
    // after zero.
    std::unique_ptr<velto::SleepHold> m_sleepHold;
    std::unique_ptr<velto::Timer> m_awakeAfterZero;
    DigitFieldRules m_digitRules{*this};

    Countdown m_countdown{*this};
    // Where the focus was at the start, where it goes back at the stop.
    DigitField *m_focusAtStart = nullptr;
    int m_caretAtStart = 0;
    // The alarm raised a window that was not active; the activation, which
    // may come later, must leave no control focused again.
    bool m_unfocusOnActivation = false;

    bool m_shownOnce = false;
    bool m_startWhenShown = false;
    std::optional<Duration> m_startDuration;
    bool m_preparationQueued = false;
};

} // namespace velto
