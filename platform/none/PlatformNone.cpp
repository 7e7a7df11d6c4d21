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
    std::uint32_t monotonicMs() override
    {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }

    bool prefersRussian() override { return false; }

    std::unique_ptr<TaskbarProgress> createTaskbarProgress(QWidget *) override { return nullptr; }

    void showNotification(QWidget *, const Notification &,
                          std::function<void(NotificationAction)>) override
    {
    }
    void closeNotification() override {}
    void setQuickStarts(const QList<QuickStart> &) override {}
    std::unique_ptr<SleepHold> holdOffSleep(QWidget *, const QString &) override { return nullptr; }
};

} // namespace

Platform &nativePlatform()
{
    static NonePlatform platform;
    return platform;
}

void setQtEnvironment() {}

// Packages are replaced by the package manager, which needs no mark.
void markRunning() {}

} // namespace velto
