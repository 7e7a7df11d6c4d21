// Linux services. The taskbar progress goes through the launcher entry
// (LauncherEntry.h), the alarm's notification through the desktop's
// notification server (Notifications.h).

#include "platform/CaptionEvents.h"
#include "platform/LauncherEntry.h"
#include "platform/Notifications.h"
#include "platform/QtPlatform.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QIcon>
#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <ctime>

namespace velto {
namespace {

class LauncherList final : public TaskbarList {
public:
    HResult QueryInterface3(TaskbarList3 **out) override
    {
        *out = new LauncherProgress(SendLauncherUpdate);
        return S_Ok;
    }
    unsigned long Release() override
    {
        delete this;
        return 0;
    }
};

class LinuxPlatform final : public QtPlatform {
public:
    std::uint32_t GetTickCount() override
    {
        timespec ts{};
        clock_gettime(CLOCK_BOOTTIME, &ts);
        const std::uint64_t ms =
            std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec) / 1000000u;
        return static_cast<std::uint32_t>(ms);
    }

    bool QueryOsVersion(OsVersion &out) override
    {
        // The launcher entry needs no version gate: report a version new
        // enough for the taskbar progress.
        out.major = 10;
        out.minor = 0;
        return true;
    }

    std::uint16_t GetUserDefaultLangID() override
    {
        const QStringList ui = QLocale::system().uiLanguages();
        const QLocale locale = ui.isEmpty() ? QLocale::system() : QLocale(ui.first());
        switch (locale.language()) {
        case QLocale::Russian:
            return 0x0419;
        case QLocale::Ukrainian:
            return 0x0422;
        case QLocale::Belarusian:
            return 0x0423;
        default:
            return 0x0409;
        }
    }

    HResult CoInitialize() override
    {
        return QDBusConnection::sessionBus().isConnected() ? S_Ok : E_Fail;
    }

    HResult CoCreateTaskbarList(TaskbarList **out) override
    {
        *out = new LauncherList;
        return S_Ok;
    }

    void CoUninitialize() override {}

    void HearOwnPropertyChanges(QWidget *window, bool on) override
    {
        X11HearOwnPropertyChanges(window, on);
    }

    void ShowNotification(QWidget *window, const Notification &notification,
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
        m_notifications->Show(notification, icon, std::move(onAction));
    }

    void CloseNotification() override
    {
        if (m_notifications)
            m_notifications->Close();
    }

private:
    QPointer<DesktopNotifications> m_notifications;
};

} // namespace

Platform &NativePlatform()
{
    static LinuxPlatform platform;
    return platform;
}

void SetQtEnvironment()
{
    // Each repaint through X11 shared memory comes back as a completion event
    // that wakes the process; a window this small is as quick over the socket.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

} // namespace velto

// The meta-object of the notification client, whose class is whole in its
// header.
#include "moc_Notifications.cpp"
