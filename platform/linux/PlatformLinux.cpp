// Linux services. The taskbar progress goes through the launcher entry
// (LauncherProgress.h), the alarm's notification through the desktop's
// notification server (DesktopNotifications.h).

#include "platform/QtPlatform.h"
#include "platform/linux/CaptionEventsX11.h"
#include "platform/linux/DesktopNotifications.h"
#include "platform/linux/KeyRepeatX11.h"
#include "platform/linux/LauncherProgress.h"
#include "platform/linux/SleepInhibitor.h"
#include "platform/linux/WindowFrontX11.h"
#include "platform/linux/X11.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <ctime>

namespace velto {
namespace {

class LinuxPlatform final : public QtPlatform {
public:
    std::uint32_t monotonicMs() override
    {
        timespec ts{};
        clock_gettime(CLOCK_BOOTTIME, &ts);
        const std::uint64_t ms =
            std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec) / 1000000u;
        return static_cast<std::uint32_t>(ms);
    }

    // The first of the user's interface languages.
    bool prefersRussian() override
    {
        const QStringList ui = QLocale::system().uiLanguages();
        const QLocale locale = ui.isEmpty() ? QLocale::system() : QLocale(ui.first());
        return locale.language() == QLocale::Russian;
    }

    // The launcher entry speaks over the session bus; without one no dock
    // can hear it.
    std::unique_ptr<TaskbarProgress> createTaskbarProgress(QWidget *) override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            return nullptr;
        return std::make_unique<LauncherProgress>(sendLauncherUpdate);
    }

    // Qt would show a minimised X11 window again by a plain map, which the
    // window manager may answer with the keyboard focus.
    bool bringToFront(QWidget *window) override
    {
        if (!x11ShowAgainWithoutFocus(window))
            return QtPlatform::bringToFront(window);
        // The user may have moved on to another workspace meanwhile.
        x11MoveToCurrentDesktop(window);
        raiseKeepingKeyboard(window);
        return false;
    }

    void requestAttention(QWidget *window, bool on) override
    {
        if (!x11SetDemandsAttention(window, on))
            QtPlatform::requestAttention(window, on);
    }

    void hearOwnPropertyChanges(QWidget *window, bool on) override
    {
        x11HearOwnPropertyChanges(window, on);
    }

    bool repeatHeldKeysAsPresses() override { return x11RepeatHeldKeysAsPresses(); }

    bool isLetterKey(const QKeyEvent &key, Qt::Key letter) override
    {
        // X11 and Wayland both hand over the kernel's key code plus 8.
        static constexpr quint32 keyCodes[26] = {
            30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, // A to M
            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44, // N to Z
        };
        if (letter < Qt::Key_A || letter > Qt::Key_Z)
            return false;
        return key.key() == letter || key.nativeScanCode() == keyCodes[letter - Qt::Key_A] + 8;
    }

    void showNotification(QWidget *window, const Notification &notification,
                          std::function<void(NotificationAction)> onAction) override
    {
        if (!m_notifications) {
            const QDBusConnection bus = QDBusConnection::sessionBus();
            if (!bus.isConnected())
                return;
            // Owned by the application, so it goes before the bus does.
            m_notifications = new DesktopNotifications(bus, QCoreApplication::instance());
        }
        const QImage icon = window->windowIcon().pixmap(QSize(64, 64), 1.0).toImage();
        m_notifications->show(notification, icon, std::move(onAction));
    }

    void closeNotification() override
    {
        if (m_notifications)
            m_notifications->close();
    }

    // The desktop entry's actions offer them.
    void setQuickStarts(const QList<QuickStart> &) override {}

    // The portal and the session manager may name the window beside the
    // reason; only an X11 window has a name they all understand.
    std::unique_ptr<SleepHold> holdOffSleep(QWidget *window, const QString &reason) override
    {
        std::uint32_t xid = 0;
#if QT_CONFIG(xcb)
        xid = x11::windowOf(window).id;
#else
        (void)window;
#endif
        const QString portalWindow = xid ? QStringLiteral("x11:%1").arg(xid, 0, 16) : QString();
        return inhibitIdleSuspend(QDBusConnection::sessionBus(), portalWindow, xid, reason);
    }

private:
    QPointer<DesktopNotifications> m_notifications;
};

} // namespace

Platform &nativePlatform()
{
    static LinuxPlatform platform;
    return platform;
}

void setQtEnvironment()
{
    // Each repaint through X11 shared memory comes back as a completion event
    // that wakes the process; a window this small is as quick over the socket.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

// Packages are replaced by the package manager, which needs no mark.
void markRunning() {}

} // namespace velto
