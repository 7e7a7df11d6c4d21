#pragma once

// The services of the operating system that the timer relies on, behind one
// interface. Each operating system has one implementation file, chosen in
// CMake, so the window code never needs #ifdef. Tests install a fake.

#include "platform/Error.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace velto {

// Mode values of a wave player, as the media player reports them.
enum class PlayerMode : int {
    NotReady = 0,
    Stopped = 1,
    Playing = 2,
    Recording = 3,
    Seeking = 4,
    Paused = 5,
    Open = 6,
};

// Plays one wave file. Open() reads the file and reserves the audio output;
// Play() returns at once and rewinds first when the last play ran to its end.
class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    virtual void setFileName(const QString &name) = 0;
    // Throws velto::Error with a message naming the file when it cannot be used.
    virtual void Open() = 0;
    virtual bool isOpen() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual PlayerMode Mode() const = 0;
};

// A one-shot style timer: enabling starts a fresh interval, the handler runs
// on the UI thread, Tag is free for the handler's own counter.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setEnabled(bool on) = 0;
    virtual bool enabled() const = 0;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // Called on every expiry while enabled.
    std::function<void()> OnTimer;
    int Tag = 0;
};

// COM-style result codes for the taskbar calls.
using HResult = std::int32_t;
constexpr HResult S_Ok = 0;
constexpr HResult S_False = 1;
constexpr HResult E_Fail = static_cast<HResult>(0x80004005u);
constexpr HResult E_NoInterface = static_cast<HResult>(0x80004002u);
inline bool Succeeded(HResult hr)
{
    return hr >= 0;
}

// Progress states of the taskbar button.
enum TaskbarProgressState : int {
    TBPF_NOPROGRESS = 0,
    TBPF_INDETERMINATE = 1,
    TBPF_NORMAL = 2,
    TBPF_ERROR = 4,
    TBPF_PAUSED = 8,
};

// The taskbar progress interface (ITaskbarList3 on Windows).
class TaskbarList3 {
public:
    virtual HResult SetProgressState(QWidget *window, int state) = 0;
    virtual HResult SetProgressValue(QWidget *window, std::uint64_t completed,
                                     std::uint64_t total) = 0;
    virtual unsigned long Release() = 0;

protected:
    virtual ~TaskbarList3() = default;
};

// The taskbar list first obtained from the shell (ITaskbarList on Windows).
class TaskbarList {
public:
    virtual HResult QueryInterface3(TaskbarList3 **out) = 0;
    virtual unsigned long Release() = 0;

protected:
    virtual ~TaskbarList() = default;
};

struct OsVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
};

// The alarm's desktop notification: where the window may go unseen (another
// workspace, minimised, or a window system that lets no program come to the
// front by itself) it still tells the user. Its actions stop the alarm, or
// stop it and start the same countdown again.
struct Notification {
    QString summary;
    QString body;
    QString stopText;    // the label of the Stop action
    QString restartText; // the label of the Restart action
};

enum class NotificationAction { Stop, Restart };

class Platform {
public:
    virtual ~Platform() = default;

    // Milliseconds of a clock that keeps counting through suspend, 32 bits.
    virtual std::uint32_t GetTickCount() = 0;
    virtual void Sleep(std::uint32_t ms) = 0;
    virtual bool QueryOsVersion(OsVersion &out) = 0;
    virtual std::uint16_t GetUserDefaultLangID() = 0;

    virtual HResult CoInitialize() = 0;
    virtual HResult CoCreateTaskbarList(TaskbarList **out) = 0;
    virtual void CoUninitialize() = 0;

    virtual void SetForegroundWindow(QWidget *window) = 0;
    virtual void SetWindowTopMost(QWidget *window, bool topMost) = 0;
    // Asks the window system to mark the window as wanting attention.
    virtual void Alert(QWidget *window) = 0;
    // Whether the window hears of changes to its own window-system properties.
    // On X11 each new caption comes back as several events, which a countdown
    // that rewrites the caption every second does not need; turned on again,
    // the window's state is read afresh. Elsewhere it changes nothing.
    virtual void HearOwnPropertyChanges(QWidget *window, bool on) = 0;

    // Shows the notification with the window's icon, in place of the one
    // shown before; onAction runs with the action the user invokes (a click
    // on the notification itself is Stop). Without a notification service
    // nothing happens and nothing is said.
    virtual void ShowNotification(QWidget *window, const Notification &notification,
                                  std::function<void(NotificationAction)> onAction) = 0;
    // Takes the notification away, if one is up; its action no longer runs.
    virtual void CloseNotification() = 0;

    virtual std::unique_ptr<WavePlayer> CreateWavePlayer() = 0;
    virtual std::unique_ptr<Timer> CreateTimer(int intervalMs) = 0;

    // The standard error box: caption "Timer", error icon, OK, modal.
    virtual void ShowErrorBox(QWidget *parent, const QString &text) = 0;
};

// The platform in use. The native one unless a test installed another.
Platform &Plat();
// Installs p (not owned); nullptr goes back to the native platform.
void SetPlatform(Platform *p);
// The implementation for this operating system.
Platform &NativePlatform();

// Sets what Qt reads from the environment as the application object is
// made, for this operating system's window system. Called before it exists.
void SetQtEnvironment();

} // namespace velto
