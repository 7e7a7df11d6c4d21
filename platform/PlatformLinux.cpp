// Linux services. The taskbar progress goes through the launcher-entry D-Bus
// signal that the docks of KDE Plasma, Ubuntu, Dash to Panel and Plank show.

#include "platform/QtPlatform.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QLocale>
#include <QVariantMap>

#include <ctime>

namespace velto {
namespace {

// The desktop entry id under which the app is installed.
const QString kAppUri = QStringLiteral("application://velto.desktop");
const QString kEntryPath = QStringLiteral("/com/canonical/unity/launcherentry/3520715458");
const QString kEntryInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");

void sendUpdate(const QVariantMap &props)
{
    QDBusMessage signal = QDBusMessage::createSignal(kEntryPath, kEntryInterface, "Update");
    signal << kAppUri << props;
    QDBusConnection::sessionBus().send(signal);
}

class LauncherProgress final : public TaskbarList3 {
public:
    // Sends only what changed: a full bar is handed over again at every tick
    // of a countdown's last second.
    void update(const QVariantMap &props)
    {
        QVariantMap changed;
        for (auto it = props.begin(); it != props.end(); ++it)
            if (m_shown.value(it.key()) != it.value())
                changed.insert(it.key(), it.value());
        if (changed.isEmpty())
            return;
        m_shown.insert(changed);
        sendUpdate(changed);
    }

    HResult SetProgressState(QWidget *, int state) override
    {
        switch (state) {
        case TBPF_NOPROGRESS:
            update({{"progress-visible", false}, {"urgent", false}});
            break;
        case TBPF_ERROR:
            // The bar stays as it was; the button asks for attention.
            update({{"urgent", true}});
            break;
        default:
            update({{"progress-visible", true}, {"urgent", false}});
            break;
        }
        return S_Ok;
    }

    HResult SetProgressValue(QWidget *, std::uint64_t completed, std::uint64_t total) override
    {
        double fraction = total == 0 ? 0.0 : double(completed) / double(total);
        if (fraction > 1.0)
            fraction = 1.0;
        update({{"progress", fraction}, {"progress-visible", true}});
        return S_Ok;
    }

    unsigned long Release() override
    {
        // Leave no bar behind on the dock.
        update({{"progress-visible", false}, {"urgent", false}});
        delete this;
        return 0;
    }

private:
    QVariantMap m_shown;
};

class LauncherList final : public TaskbarList {
public:
    HResult QueryInterface3(TaskbarList3 **out) override
    {
        *out = new LauncherProgress;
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
};

} // namespace

Platform &NativePlatform()
{
    static LinuxPlatform platform;
    return platform;
}

} // namespace velto
