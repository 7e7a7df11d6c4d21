// The platform of a system with no file of its own: what Qt does alike
// everywhere (QtPlatform) and a steady clock; no taskbar progress, no
// notification, English as the language. Built and tested on Linux as well
// (VELTO_PLATFORM=none), so it keeps compiling.

#include "platform/QtPlatform.h"

#include <chrono>

namespace velto {
namespace {

class NonePlatform final : public QtPlatform {
public:
    // Steady, but whether it counts through a suspend is the system's choice.
    std::uint32_t GetTickCount() override
    {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }

    // No version: the window then never asks for a taskbar.
    bool QueryOsVersion(OsVersion &) override { return false; }

    // U.S. English.
    std::uint16_t GetUserDefaultLangID() override { return 0x0409; }

    HResult CoInitialize() override { return E_Fail; }
    HResult CoCreateTaskbarList(TaskbarList **out) override
    {
        *out = nullptr;
        return E_NoInterface;
    }
    void CoUninitialize() override {}

    void ShowNotification(QWidget *, const Notification &,
                          std::function<void(NotificationAction)>) override
    {
    }
    void CloseNotification() override {}
};

} // namespace

Platform &NativePlatform()
{
    static NonePlatform platform;
    return platform;
}

void SetQtEnvironment() {}

} // namespace velto
