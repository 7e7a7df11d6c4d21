#include "ui/TimerWindow.h"

#include "platform/Folders.h"
#include "ui/Accessibility.h"
#include "ui/ErrorBox.h"
#include "ui/KeyFilter.h"
#include "ui/SoundSwitch.h"
#include "ui/StartButton.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace velto {

namespace {

// Where the system names no folder for the user's settings, the box says so
// and the settings stay beside the program, or are not kept this run.
QString userSettingsFolderOrNone()
{
    try {
        return userSettingsFolder();
    } catch (...) {
        showException(std::current_exception());
        return QString();
    }
}

} // namespace

TimerWindow::TimerWindow(QWidget *parent)
    : TimerWindow(QCoreApplication::applicationDirPath(), userSettingsFolderOrNone(), parent)
{
}

TimerWindow::TimerWindow(const QString &settingsExeDir, const QString &settingsConfigDir,
                         QWidget *parent)
    : QWidget(parent), m_texts(WindowTexts::current())
{
    m_ui.setupUi(this);
    m_ui.applyTexts(m_texts);
    m_entry = EntryFields(m_ui.hours, m_ui.minutes, m_ui.seconds);
    m_digitRules.setRows(m_ui.digitRows());
    m_sound = std::make_unique<AlarmSound>([this] { return m_countdown.isRunning(); });
    m_signal =
        std::make_unique<AlarmSignal>(this, QList<QWidget *>{m_ui.hours, m_ui.minutes, m_ui.seconds,
                                                             m_ui.firstColon, m_ui.secondColon});
    m_tick = platform().createTimer(TimerRole::Tick, tickMs);
    m_awakeAfterZero = platform().createTimer(TimerRole::AlarmAwake, awakeAfterZeroMs);
    m_awakeAfterZero->callOnTimeout([this] {
        m_awakeAfterZero->stop();
        letSleepIfRung();
    });
    m_sound->callOnRepeatEnd([this] { letSleepIfRung(); });
    m_keyFilter = new KeyFilter(this);
    connectWidgets();
    m_settings = std::make_unique<WindowSettings>(settingsExeDir, settingsConfigDir);
    m_settings->bind(m_ui.hours, m_ui.minutes, m_ui.seconds, m_ui.soundSwitch);
    m_progress = platform().createTaskbarProgress(this);

    setWindowTitle(m_texts.title);
    setFieldBackground();
    m_ui.startButton->showPicture(StartPicture::Empty);
    m_ui.startButton->setToolTip(m_texts.start);
    // The sound files follow once the window is on the screen: their writes,
    // pauses and the first connection to the sound server would only hold
    // back the first paint (see event()).
}

TimerWindow::~TimerWindow()
{
    // Nothing may call into a half-destroyed window: not the tick, nor the
    // key filter, nor the fields, which may still lose the focus as it goes.
    m_tick->callOnTimeout({});
    m_awakeAfterZero->callOnTimeout({});
    m_sound->callOnRepeatEnd({});
    m_keyFilter->onKey = nullptr;
    for (DigitField *field : {m_ui.hours, m_ui.minutes, m_ui.seconds})
        field->setHandler(nullptr);
    disconnect(m_ui.startButton, nullptr, this, nullptr);
    // A window destroyed without being closed still takes its bar away.
    m_progress.reset();
    m_settings.reset();
}

// Each action runs guarded: an error shows in the standard box and never
// unwinds through Qt's own code.
void TimerWindow::connectWidgets()
{
    const auto guardedCall = [this](void (TimerWindow::*action)()) {
        return [this, action] { guarded([this, action] { (this->*action)(); }); };
    };
    connect(m_ui.startButton, &QAbstractButton::clicked, this,
            guardedCall(&TimerWindow::toggleCountdown));
    connect(m_ui.startButton, &StartButton::focusIn, this,
            guardedCall(&TimerWindow::updateStartPicture));
    connect(m_ui.startButton, &StartButton::focusOut, this,
            guardedCall(&TimerWindow::updateStartPicture));
    connect(m_ui.soundSwitch, &QAbstractButton::toggled, this,
            guardedCall(&TimerWindow::onSoundSwitched));
    m_tick->callOnTimeout(guardedCall(&TimerWindow::tick));
    m_keyFilter->onKey = [this](QKeyEvent *key) { return handleKey(key); };
}

// After the sound switch was made off, so a stored "on" always runs the
// switch's handler.
void TimerWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_settings->restore();
    enterAsAsked();
}

void TimerWindow::endSession()
{
    if (isVisible())
        close();
    m_settings->endSession();
}

void TimerWindow::stopForClosing()
{
    // A countdown or an alarm is stopped, which puts the entry back, and saved
    // again, so the file keeps the entry rather than the time left. An error
    // here (a stop cue that cannot play) leaves the window open.
    if (m_countdown.isRunning()) {
        toggleCountdown();
        // So the close is heard: Qt's player feeds the stop cue's stream from
        // this thread's events, which get one turn, between two short pauses,
        // before the window and soon the process with its sound output go.
        platform().sleep(10);
        QCoreApplication::processEvents();
        platform().sleep(50);
        m_settings->save();
    }
    // The taskbar button loses its bar with the window.
    m_progress.reset();
}

void TimerWindow::closeEvent(QCloseEvent *e)
{
    // An error (shown in the box) leaves the window open: a countdown the close
    // could not stop goes on rather than ending unseen.
    e->ignore();
    const bool closed = guarded([this] {
        // The values as shown: all an idle window needs, and what stands if
        // stopping a countdown below fails.
        m_settings->save();
        stopForClosing();
    });
    if (closed)
        e->accept();
}

bool TimerWindow::event(QEvent *e)
{
    if (e->type() == QEvent::Paint && !m_preparationQueued) {
        // Queued behind this paint, so the picture reaches the screen first;
        // so is a start asked for on the command line, which would prepare
        // the sounds itself.
        m_preparationQueued = true;
        QTimer::singleShot(0, this, [this] {
            // A box about the sounds comes after that start, beside the
            // window: it holds up neither the countdown nor the alarm (a
            // timer started from a shortcut, its user gone).
            const std::exception_ptr soundError = m_sound->prepareReportingLater();
            startAsAsked();
            platform().setQuickStarts(m_texts.quickStarts);
            if (soundError)
                showExceptionBeside(soundError, this);
        });
    }
    if (e->type() == QEvent::ApplicationPaletteChange) {
        // A new theme: the colours taken from the old one follow it, the
        // alarm's red stays.
        const bool result = QWidget::event(e);
        setFieldBackground();
        m_signal->followTheme();
        return result;
    }
    if (e->type() == QEvent::WindowActivate) {
        // Activated with no control focused: the first of the tab order.
        const bool result = QWidget::event(e);
        if (!activeControl())
            m_ui.startButton->setFocus(Qt::TabFocusReason);
        if (m_unfocusOnActivation) {
            m_unfocusOnActivation = false;
            focusWindow();
        }
        return result;
    }
    return QWidget::event(e);
}

// The countdown and the alarm at its end.

void TimerWindow::startWhenShown(const std::optional<Duration> &duration)
{
    m_startWhenShown = true;
    m_startDuration = duration;
}

void TimerWindow::enterAsAsked()
{
    if (m_startWhenShown && m_startDuration)
        guarded([this] {
            const std::array<QString, 3> parts = m_startDuration->parts();
            m_ui.hours->replaceText(parts[0]);
            m_ui.minutes->replaceText(parts[1]);
            m_ui.seconds->replaceText(parts[2]);
        });
}

void TimerWindow::startAsAsked()
{
    if (!m_startWhenShown)
        return;
    m_startWhenShown = false;
    // A countdown the user started before the first paint is left running.
    if (m_countdown.isRunning())
        return;
    guarded([this] { toggleCountdown(); });
}

void TimerWindow::toggleCountdown()
{
    // A start that comes before the sounds were prepared waits for them; the
    // box about them holds up nothing.
    if (const std::exception_ptr soundError = m_sound->prepareReportingLater())
        showExceptionBeside(soundError, this);
    if (m_countdown.isRunning())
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
    if (!m_countdown.start(m_entry.entry(), platform().monotonicMs()))
        return;
    m_tick->start();
    platform().hearOwnPropertyChanges(this, false);
}

void TimerWindow::countingStarted()
{
    m_sleepHold = platform().holdOffSleep(this, m_texts.keptAwake);
    m_ui.startButton->showPicture(StartPicture::Stop);
    m_ui.startButton->repaint();
    m_ui.startButton->setToolTip(m_texts.stop);
    focusWindow();
    m_entry.setReadOnly(true);
    if (m_progress)
        m_progress->setState(TaskbarProgress::State::Normal);
}

void TimerWindow::showProgress(const ProgressValue &value)
{
    if (m_progress)
        m_progress->setValue(value.done, value.total);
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
    m_tick->stop();
    // The entry comes back, unless the user typed a new one in the alarm;
    // the carets and selections stay where they are.
    if (const std::optional<EntryTexts> entry = m_countdown.stop(platform().monotonicMs()))
        m_entry.putBack(*entry);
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
    m_countdown.tick(platform().monotonicMs());
    if (m_countdown.state() == Countdown::State::Counting)
        m_tick->start();
}

void TimerWindow::showTime(const QString &time)
{
    // Nine ticks in ten change nothing that is shown. A field is written,
    // and so repainted, only when its text changes, the caption likewise:
    // each new caption goes to the window manager, which answers with events
    // of its own.
    m_entry.showTime(time);
    // The same mark in every language, before the time the taskbar shows.
    const QString caption = isPaused() ? QString::fromUtf16(u"\u23f8 ") + time : time;
    if (caption != windowTitle()) {
        setWindowTitle(caption);
        announceNameChange(this);
    }
}

void TimerWindow::togglePause()
{
    const std::uint32_t now = platform().monotonicMs();
    if (m_countdown.pause(now)) {
        // Nothing moves while paused, so nothing wakes the process; and a
        // paused timer has nothing to ring for, so the computer may sleep.
        m_tick->stop();
        m_sleepHold.reset();
        if (m_progress)
            m_progress->setState(TaskbarProgress::State::Paused);
        showTime(m_countdown.shownTime(now).text());
    } else if (m_countdown.resume(now)) {
        m_sleepHold = platform().holdOffSleep(this, m_texts.keptAwake);
        if (m_progress)
            m_progress->setState(TaskbarProgress::State::Normal);
        // The time at once, unmarked, and the ticks again.
        tick();
    }
}

void TimerWindow::addMinute()
{
    const bool fromAlarm = isAlarmOn();
    if (!m_countdown.addMinute(platform().monotonicMs()) || !fromAlarm)
        return;
    // The alarm has ended (alarmEnded) and a minute is counting: as a start.
    m_sound->playStartCue();
    m_tick->start();
    platform().hearOwnPropertyChanges(this, false);
}

velto::Notification TimerWindow::alarmNotification() const
{
    return {m_texts.timeIsUp, m_countdown.duration().text(), m_texts.alarmActions,
            m_texts.alarmClick};
}

void TimerWindow::alarmStarted()
{
    platform().hearOwnPropertyChanges(this, true);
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
    platform().showNotification(this, notification,
                                [window = QPointer<TimerWindow>(this)](NotificationAction action) {
                                    if (!window || !window->isAlarmOn())
                                        return;
                                    guarded([&window, action] {
                                        if (action == NotificationAction::AddMinute) {
                                            window->addMinute();
                                            return;
                                        }
                                        window->toggleCountdown();
                                        if (action == NotificationAction::Restart && window &&
                                            !window->m_countdown.isRunning())
                                            window->toggleCountdown();
                                    });
                                });
}

void TimerWindow::alarmEnded()
{
    m_awakeAfterZero->stop();
    silenceAlarm();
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
    if (isAlarmOn() && !m_awakeAfterZero->isActive() && !m_sound->isRingingOn())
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

// Space and Enter start and stop from anywhere in the window; Left and Right
// bring the focus back into the minutes when no field has it; the start
// button refreshes its picture as the focus comes and goes.

bool TimerWindow::handleKey(QKeyEvent *key)
{
    // With Alt held a key is the system's (its menu, its shortcuts), not ours.
    if (key->modifiers() & Qt::AltModifier)
        return false;
    const auto code = Qt::Key(key->key());
    QWidget *const active = activeControl();
    if (key->type() == QEvent::KeyPress) {
        // Modifiers do not matter, and a held key toggles with every repeat.
        // A focused button clicks itself on the release of Space.
        if ((code == Qt::Key_Space && active != m_ui.startButton) || code == Qt::Key_Return ||
            code == Qt::Key_Enter) {
            toggleCountdown();
            return false;
        }
        return handleMenuKey(*key);
    }
    // A release; a held key's repeated releases are no releases.
    if (key->isAutoRepeat() || (active && active != m_ui.startButton))
        return false;
    if (code == Qt::Key_Left || code == Qt::Key_Right) {
        m_ui.minutes->takeFocus();
        // In the alarm the user comes back to type a new entry: from the
        // minutes' first digit it is typed as at any other time.
        m_ui.minutes->setCaret(code == Qt::Key_Left || isAlarmOn() ? 0 : 1);
    }
    return false;
}

// The menu's keys, from anywhere in the window: keys no field takes, each
// once per press however long it is held, and letters by their place as well
// (P is where a Russian keyboard has З). They go no further.
bool TimerWindow::handleMenuKey(const QKeyEvent &key)
{
    if (key.isAutoRepeat() || (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const auto code = Qt::Key(key.key());
    if (code == Qt::Key_F10 && (key.modifiers() & Qt::ShiftModifier)) {
        // Shift+F10 is the Menu key where a keyboard has none; Qt opens a
        // menu only for the Menu key, so this asks the focused control for
        // its menu as that key would (a field opens its own).
        QWidget *const target = focusWidget() ? focusWidget() : this;
        const QPoint centre = target->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, target->mapToGlobal(centre));
        QCoreApplication::sendEvent(target, &menu);
        return true;
    }
    if (code == Qt::Key_Pause || platform().isLetterKey(key, Qt::Key_P))
        togglePause();
    else if (code == Qt::Key_Plus || code == Qt::Key_Equal)
        addMinute();
    else if (platform().isLetterKey(key, Qt::Key_S))
        toggleSound();
    else
        return false;
    return true;
}

void TimerWindow::contextMenuEvent(QContextMenuEvent *e)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each with its key, where a menu shows its shortcuts; the keys
    // themselves are the window's (handleMenuKey), on every layout.
    const auto add = [this, menu](const QString &text, Qt::Key key, bool enabled,
                                  void (TimerWindow::*action)()) {
        QAction *item =
            menu->addAction(text + u'\t' + QKeySequence(key).toString(QKeySequence::NativeText));
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this,
                [this, action] { guarded([this, action] { (this->*action)(); }); });
        return item;
    };
    const Countdown::State state = m_countdown.state();
    add(isPaused() ? m_texts.resume : m_texts.pause, Qt::Key_P,
        state == Countdown::State::Counting || isPaused(), &TimerWindow::togglePause);
    add(m_texts.addMinute, Qt::Key_Plus, m_countdown.isRunning(), &TimerWindow::addMinute);
    add(m_countdown.isRunning() ? m_texts.stopItem : m_texts.startItem, Qt::Key_Space, true,
        &TimerWindow::toggleCountdown);
    QAction *sound = add(m_texts.soundItem, Qt::Key_S, true, &TimerWindow::toggleSound);
    sound->setCheckable(true);
    sound->setChecked(m_ui.soundSwitch->isChecked());
    // From the keyboard, below the start picture, where the focus is.
    const QPoint at = e->reason() == QContextMenuEvent::Mouse
                          ? e->globalPos()
                          : m_ui.startButton->mapToGlobal(m_ui.startButton->rect().center());
    menu->popup(at);
    e->accept();
}

bool TimerWindow::focusNextPrevChild(bool next)
{
    // With no control focused the tab order starts over: Tab gives the first
    // control, Shift+Tab the last.
    if (!activeControl()) {
        if (next)
            m_ui.startButton->setFocus(Qt::TabFocusReason);
        else
            m_ui.hours->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

// The start picture while the button has the focus or loses it: the stop
// picture while counting, else the start picture (the empty entry's, the
// same picture, for an entry with nothing to count).
void TimerWindow::updateStartPicture()
{
    m_ui.startButton->showPicture(isCounting()       ? StartPicture::Stop
                                  : m_entry.isZero() ? StartPicture::Empty
                                                     : StartPicture::Start);
}

void TimerWindow::setFieldBackground()
{
    // The fields show the window's colour, not the theme's field colour.
    for (DigitField *field : {m_ui.hours, m_ui.minutes, m_ui.seconds}) {
        QPalette p = field->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        field->setPalette(p);
    }
}

QWidget *TimerWindow::activeControl() const
{
    QWidget *w = focusWidget();
    return w == this ? nullptr : w;
}

void TimerWindow::focusWindow()
{
    setFocus(Qt::OtherFocusReason);
}

} // namespace velto
