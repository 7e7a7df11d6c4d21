#pragma once

// The services of the operating system that the timer relies on, behind one
// interface in the timer's own terms. Each operating system has one
// implementation file, chosen in CMake, so the window code never needs
// #ifdef. Tests install a fake.

#include "base/Error.h"
#include "sound/WavePlayer.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QWidget;

namespace velto {

// What a timer is for; a fake platform tells the window's timers apart by it.
enum class TimerRole {
    Tick,        // the countdown's refresh
    Flash,       // the alarm's flashing caption and digits
    AlarmRepeat, // the alarm sound's repeat
    AlarmAwake,  // how long after zero the computer is kept awake for the alarm
};

// A timer on the UI thread. start() on a stopped timer begins a fresh
// interval, on a running one it changes nothing; it fires again and again
// until stopped. Its handler usually stops it first and starts it again when
// it wants another round.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // What every expiry runs while the timer is active.
    void callOnTimeout(std::function<void()> handler) { m_onTimeout = std::move(handler); }

protected:
    void timeout()
    {
        if (m_onTimeout)
            m_onTimeout();
    }

private:
    std::function<void()> m_onTimeout;
};

// The progress bar on the window's taskbar button (or dock icon). Gone with
// the object: destroying it takes the bar away.
class TaskbarProgress {
public:
    enum class State {
        None,   // no bar
        Normal, // a bar that fills
        Alarm,  // the bar as it stands, marked (red), asking for attention
        Paused, // the bar as it stands, marked paused (yellow) where the
                // taskbar has such a mark
    };
    virtual ~TaskbarProgress() = default;
    void setState(State state)
    {
        m_state = state;
        showState(state);
    }
    void setValue(std::uint64_t done, std::uint64_t total)
    {
        m_value = {done, total, true};
        showValue(done, total);
    }
    // A taskbar button made anew (the shell restarted) shows no bar: the last
    // state and value go onto it again.
    void showAgain()
    {
        showState(m_state);
        if (m_state != State::None && m_value.set)
            showValue(m_value.done, m_value.total);
    }

protected:
    virtual void showState(State state) = 0;
    virtual void showValue(std::uint64_t done, std::uint64_t total) = 0;

private:
    State m_state = State::None;
    struct {
        std::uint64_t done = 0, total = 0;
        bool set = false;
    } m_value;
};

// What an answer to the alarm's notification asks for.
enum class NotificationAction { Stop, Restart, AddMinute };

// The alarm's desktop notification: where the window may go unseen (another
// workspace, minimised, or a window system that lets no program come to the
// front by itself) it still tells the user. Its actions stop the alarm, or
// stop it and start the same countdown again.
struct Notification {
    // One answer the notification offers: what it asks for, and its words.
    struct Action {
        NotificationAction id;
        QString label;
    };
    QString summary;
    QString body;
    // Its buttons, in this order.
    QList<Action> actions;
    // A click on the notification itself; a server that lists it among the
    // buttons shows its label beside them.
    Action click;
};

// An action's name where the system hands it back (a notification server's
// action key, a toast button's arguments): the same on every system.
QString notificationActionKey(NotificationAction action);
// The action of that name, if it is one.
std::optional<NotificationAction> notificationActionOfKey(const QString &key);

// Keeps the computer from suspending on its idle timer while it lives; the
// screen still dims, blanks and locks as the user set it, and a suspend the
// user asks for still happens. Let go with the object.
class SleepHold {
public:
    virtual ~SleepHold() = default;
};

// A start offered beside the program's own entry: a title and the command
// line after the program's name ("--start", "25m").
struct QuickStart {
    QString title;
    QString arguments;
    bool operator==(const QuickStart &) const = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Milliseconds of a clock that keeps counting through suspend; it wraps
    // at 32 bits, so only differences count.
    virtual std::uint32_t monotonicMs() = 0;
    // Blocks the calling thread.
    virtual void sleep(std::uint32_t ms) = 0;
    // Whether the interface should speak Russian: the user's language is.
    virtual bool prefersRussian() = 0;

    // The progress of the window's taskbar button; null where the system
    // shows none (no taskbar service, no session bus).
    virtual std::unique_ptr<TaskbarProgress> createTaskbarProgress(QWidget *window) = 0;
    // Shows the window again if it is minimised and raises it, as far as the
    // window system lets a program do that by itself, without taking the
    // keyboard from the program the user types in. Returns whether the window
    // system was asked to activate the window while it was not active (Windows
    // is, and refuses when the user works elsewhere): an activation the user
    // did not make may then still come.
    virtual bool bringToFront(QWidget *window) = 0;
    virtual void setStaysOnTop(QWidget *window, bool on) = 0;
    // Asks the window system to mark the window as wanting attention (on),
    // or to take the mark away (off), as far as it lets a program do that.
    virtual void requestAttention(QWidget *window, bool on) = 0;
    // Whether the window hears of changes to its own window-system properties.
    // On X11 each new caption comes back as several events, which a countdown
    // that rewrites the caption every second does not need; turned on again,
    // the window's state is read afresh. Elsewhere it changes nothing.
    virtual void hearOwnPropertyChanges(QWidget *window, bool on) = 0;
    // Has a held key repeat as presses alone, so that a key release Qt does
    // not mark as a repeat is the key let go. X11 sends a release before each
    // repeat unless asked not to, and Qt does not always tell that release
    // from the real one; false where the X server would not. Elsewhere a held
    // key already repeats that way, or with its releases marked.
    virtual bool repeatHeldKeysAsPresses() { return true; }
    // Whether the key pressed is the letter's (Qt::Key_A to Qt::Key_Z): the
    // letter itself or, where the system says which key it was, the key that
    // bears the letter on a US keyboard, so that a letter key also works on a
    // layout without Latin letters (Russian, Greek) where that key types
    // another letter.
    virtual bool isLetterKey(const QKeyEvent &key, Qt::Key letter);

    // Shows the notification with the window's icon, in place of the one
    // shown before; onAction runs with the action the user invokes (a click
    // on the notification itself is its click's). Without a notification
    // service nothing happens and nothing is said.
    virtual void showNotification(QWidget *window, const Notification &notification,
                                  std::function<void(NotificationAction)> onAction) = 0;
    // Takes the notification away, if one is up; its action no longer runs.
    virtual void closeNotification() = 0;

    // Asks the system not to suspend on its idle timer, giving the reason the
    // user is shown where the system lists what holds it awake. Null where
    // nothing can be asked (no session bus, no service that takes it):
    // nothing is said then.
    virtual std::unique_ptr<SleepHold> holdOffSleep(QWidget *window, const QString &reason) = 0;

    // Offers the quick starts where the system lists them for the running
    // program (the jump list of its taskbar button and Start-menu entry on
    // Windows); where they come from elsewhere (the desktop entry's actions
    // on Linux) or the system has no such list, nothing happens.
    virtual void setQuickStarts(const QList<QuickStart> &starts) = 0;

    virtual std::unique_ptr<WavePlayer> createWavePlayer() = 0;
    virtual std::unique_ptr<Timer> createTimer(TimerRole role, int intervalMs) = 0;

    // The standard error box: caption "Timer", error icon, OK, modal.
    virtual void showErrorBox(QWidget *parent, const QString &text) = 0;
    // The same box holding up nothing: the window goes on taking keys and
    // clicks (an alarm can be stopped) while it stays above the window, and
    // it goes when the window does. Returns at once.
    virtual void showErrorBoxBeside(QWidget *window, const QString &text) = 0;
};

// The platform in use. The native one unless a test installed another.
Platform &platform();
// Installs p (not owned); nullptr goes back to the native platform.
void setPlatform(Platform *p);
// The implementation for this operating system.
Platform &nativePlatform();

// Sets what Qt reads from the environment as the application object is
// made, for this operating system's window system, and where the system has
// one, the process's identity with its shell. Called before it exists.
void setQtEnvironment();

// Marks the process as a running timer until it ends, for an installer that
// must not replace a program in use (on Windows a named mutex, several
// windows may run side by side); elsewhere nothing.
void markRunning();

} // namespace velto
