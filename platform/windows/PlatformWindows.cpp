// Windows services: the tick counter, the language, the shell's taskbar
// progress interface through COM, the window's place in the
// z-order and its taskbar button, the wave API's players, the power request
// of a running countdown (PowerRequestHold.cpp), the alarm's notification
// (AlarmNotification.cpp, its toast in ToastCenter.cpp), the process's identity with the
// shell, and the mark of a running Velto. The settings folders are in
// FoldersWindows.cpp.

#include "platform/QtPlatform.h"
#include "platform/windows/AlarmNotification.h"
#include "platform/windows/JumpList.h"
#include "platform/windows/LanguageId.h"
#include "platform/windows/PowerRequestHold.h"
#include "platform/windows/ToastXml.h"
#include "sound/windows/WaveOutPlayer.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <windows.h>

#include <sddl.h>
#include <shobjidl.h>

namespace velto {
namespace {

// A windowed program has no console: the debugger's output is where such a
// line can be seen (DebugView, a debugger).
void reportRunningMark(const char *what, DWORD error)
{
    const QString line =
        QStringLiteral("velto: %1 Global\\VeltoTimerRunning, so setup may not see this Velto "
                       "running: %2\n")
            .arg(QLatin1String(what), qt_error_string(int(error)));
    ::OutputDebugStringW(reinterpret_cast<const wchar_t *>(line.utf16()));
}

HWND hwndOf(QWidget *window)
{
    return reinterpret_cast<HWND>(window->winId());
}

// The shell's ITaskbarList3 for one window, inside a COM initialisation of
// its own that ends with it. When Explorer restarts (a crash, an update) it
// makes the window a new taskbar button without a bar, and says so with the
// registered message "TaskbarButtonCreated": the bar then goes on again.
class ComTaskbarProgress final : public TaskbarProgress, public QAbstractNativeEventFilter {
public:
    static std::unique_ptr<TaskbarProgress> create(QWidget *window)
    {
        if (FAILED(::CoInitialize(nullptr)))
            return nullptr;
        ITaskbarList3 *list = nullptr;
        const HRESULT hr = ::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                              IID_ITaskbarList3, reinterpret_cast<void **>(&list));
        // The object takes no other call before HrInit.
        if (FAILED(hr) || !list || FAILED(list->HrInit())) {
            if (list)
                list->Release();
            ::CoUninitialize();
            return nullptr;
        }
        return std::unique_ptr<TaskbarProgress>(new ComTaskbarProgress(window, list));
    }

    ~ComTaskbarProgress() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        m_list->Release();
        ::CoUninitialize();
    }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const MSG *msg = static_cast<const MSG *>(message);
        if (m_buttonCreated != 0 && msg->message == m_buttonCreated &&
            reinterpret_cast<WId>(msg->hwnd) == m_window->internalWinId())
            showAgain();
        return false;
    }

protected:
    void showState(State state) override
    {
        const TBPFLAG flag = state == State::Normal   ? TBPF_NORMAL
                             : state == State::Alarm  ? TBPF_ERROR
                             : state == State::Paused ? TBPF_PAUSED
                                                      : TBPF_NOPROGRESS;
        m_list->SetProgressState(hwndOf(m_window), flag);
    }

    void showValue(std::uint64_t done, std::uint64_t total) override
    {
        m_list->SetProgressValue(hwndOf(m_window), done, total);
    }

private:
    ComTaskbarProgress(QWidget *window, ITaskbarList3 *list)
        : m_window(window), m_list(list),
          m_buttonCreated(::RegisterWindowMessageW(L"TaskbarButtonCreated"))
    {
        // Explorer runs without elevation: an elevated timer lets its message in.
        if (m_buttonCreated != 0)
            ::ChangeWindowMessageFilterEx(hwndOf(m_window), m_buttonCreated, MSGFLT_ALLOW, nullptr);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    QWidget *m_window;
    ITaskbarList3 *m_list;
    UINT m_buttonCreated;
};

// After a resume from sleep the wave devices held may no longer play; the
// players open theirs afresh. WM_POWERBROADCAST goes to every top-level
// window, and the main window is one of Qt's.
class ResumeWatch final : public QAbstractNativeEventFilter {
public:
    // Once per application object; kept for the life of the process.
    static void install()
    {
        static ResumeWatch *watch = new ResumeWatch;
        static QPointer<QCoreApplication> installedOn;
        QCoreApplication *app = QCoreApplication::instance();
        if (app && installedOn != app) {
            app->installNativeEventFilter(watch);
            installedOn = app;
        }
    }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_POWERBROADCAST && msg->wParam == PBT_APMRESUMEAUTOMATIC)
            reopenWaveOutDevicesAtNextPlay();
        return false;
    }
};

// Where no toast can be shown: the balloon of an icon in the notification
// area that is there only while it is; a click on either is Stop.
class TrayBalloon final : public Balloon {
public:
    ~TrayBalloon() override { close(); }

    void show(QWidget *window, const Notification &notification,
              std::function<void()> onClick) override
    {
        close();
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            return;
        m_tray = new QSystemTrayIcon(window->windowIcon(), window);
        m_tray->setToolTip(notification.summary + QLatin1Char(' ') + notification.body);
        QObject::connect(m_tray, &QSystemTrayIcon::messageClicked, m_tray, onClick);
        QObject::connect(m_tray, &QSystemTrayIcon::activated, m_tray,
                         [onClick](QSystemTrayIcon::ActivationReason reason) {
                             if (reason == QSystemTrayIcon::Trigger ||
                                 reason == QSystemTrayIcon::DoubleClick)
                                 onClick();
                         });
        m_tray->show();
        m_tray->showMessage(notification.summary, notification.body, window->windowIcon());
    }

    // Later, not at once: the click that stops the alarm comes from the icon.
    void close() override
    {
        if (!m_tray)
            return;
        m_tray->hide();
        m_tray->deleteLater();
        m_tray = nullptr;
    }

private:
    QPointer<QSystemTrayIcon> m_tray;
};

class WindowsPlatform final : public QtPlatform {
public:
    std::uint32_t monotonicMs() override { return ::GetTickCount(); }

    // The user's default language id: the regional format's language.
    bool prefersRussian() override { return isRussianLanguageId(::GetUserDefaultLangID()); }

    bool isLetterKey(const QKeyEvent &key, Qt::Key letter) override
    {
        // The virtual-key codes of the letter keys are their US letters on
        // every layout, and Qt's letter keys share those codes.
        return key.key() == letter || (letter >= Qt::Key_A && letter <= Qt::Key_Z &&
                                       key.nativeVirtualKey() == quint32(letter));
    }

    std::unique_ptr<TaskbarProgress> createTaskbarProgress(QWidget *window) override
    {
        return ComTaskbarProgress::create(window);
    }

    void setStaysOnTop(QWidget *window, bool on) override
    {
        // Without SWP_NOACTIVATE the move to the top activates the window too.
        ::SetWindowPos(hwndOf(window), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    bool bringToFront(QWidget *window) override
    {
        // The keyboard stays where the user types: SetForegroundWindow would
        // succeed for a Velto started from the console the user types in, and
        // the next Space would stop the alarm. Shown without activation, on
        // top (setStaysOnTop), its button flashing (requestAttention); Qt
        // follows the window's state from the messages the show sends.
        const HWND hwnd = hwndOf(window);
        if (::IsIconic(hwnd))
            ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        return false;
    }

    // Flashes the taskbar button until the user brings the window to the
    // front; a window in front already has the user's eye and does not flash.
    // Off stops the flashing, which would otherwise go on after an alarm
    // stopped from the notification.
    void requestAttention(QWidget *window, bool on) override
    {
        const HWND hwnd = hwndOf(window);
        if (on && ::GetForegroundWindow() == hwnd)
            return;
        FLASHWINFO flash{};
        flash.cbSize = sizeof flash;
        flash.hwnd = hwnd;
        flash.dwFlags = on ? FLASHW_ALL | FLASHW_TIMERNOFG : FLASHW_STOP;
        flash.uCount = 0;
        flash.dwTimeout = 0;
        ::FlashWindowEx(&flash);
    }

    std::unique_ptr<WavePlayer> createWavePlayer() override
    {
        ResumeWatch::install();
        return createWaveOutPlayer();
    }

    // Windows does not let a program come to the front while the user types
    // in another one, and a window on another virtual desktop is not seen:
    // the notification tells, a toast where Windows shows one for Velto.
    void showNotification(QWidget *window, const Notification &notification,
                          std::function<void(NotificationAction)> onAction) override
    {
        if (!m_notification)
            m_notification = std::make_unique<AlarmNotification>(createToastCenter(),
                                                                 std::make_unique<TrayBalloon>());
        m_notification->show(window, notification, std::move(onAction));
    }

    void closeNotification() override
    {
        if (m_notification)
            m_notification->close();
    }

    void setQuickStarts(const QList<QuickStart> &starts) override { setJumpListTasks(starts); }

    std::unique_ptr<SleepHold> holdOffSleep(QWidget *, const QString &reason) override
    {
        return PowerRequestHold::create(reason);
    }

private:
    std::unique_ptr<AlarmNotification> m_notification;
};

} // namespace

Platform &nativePlatform()
{
    static WindowsPlatform platform;
    return platform;
}

// Qt's defaults suit the Windows platform plug-in. Before any window: the
// taskbar groups the windows, the jump list and the toasts by the identity
// the process has when its first window is made, and the installer's
// Start-menu shortcut carries the same one.
void setQtEnvironment()
{
    const QString id = QString::fromLatin1(appUserModelId);
    ::SetCurrentProcessExplicitAppUserModelID(reinterpret_cast<const wchar_t *>(id.utf16()));
}

// The installer and the uninstaller look for it (resources/velto.nsi): a
// file of a running program cannot be replaced or deleted. Its handle stays
// open until the process ends, whoever else holds the name too.
//
// The first Velto to create the name decides who may open it. With the
// default security only its own user at its own elevation could, so another
// user's Velto (fast user switching, Remote Desktop) or one beside an
// elevated one would hold nothing and setup would miss it. So everyone may
// open it for SYNCHRONIZE, and that is all each Velto asks for.
void markRunning()
{
    const wchar_t name[] = L"Global\\VeltoTimerRunning";
    // Everyone: SYNCHRONIZE; the system: all access.
    const wchar_t sddl[] = L"D:(A;;0x00100000;;;WD)(A;;GA;;;SY)";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor,
                                                                nullptr)) {
        reportRunningMark("cannot make the security of the mutex", ::GetLastError());
        return;
    }
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof attributes;
    attributes.lpSecurityDescriptor = descriptor;
    attributes.bInheritHandle = FALSE;
    if (!::CreateMutexExW(&attributes, name, 0, SYNCHRONIZE))
        reportRunningMark("cannot create or open the mutex", ::GetLastError());
    ::LocalFree(descriptor);
}

} // namespace velto
