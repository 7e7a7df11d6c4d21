// Linux services. The taskbar progress goes through the launcher entry
// (LauncherEntry.h).

#include "platform/LauncherEntry.h"
#include "platform/QtPlatform.h"

#include <QDBusConnection>
#include <QLocale>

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
};

} // namespace

Platform &NativePlatform()
{
    static LinuxPlatform platform;
    return platform;
}

} // namespace velto
