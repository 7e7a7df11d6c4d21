#pragma once

// The taskbar progress on Linux: the launcher-entry D-Bus signal that the
// docks of KDE Plasma, Ubuntu, Dash to Panel and Plank show. A signal is not
// a property a dock can ask for, so a dock started after it missed it: every
// change of state hands over the whole state, and so does a beat once a
// second while the entry asks for attention. Progress alone is sent only
// when it changed.

#include "platform/Platform.h"

#include <QTimer>
#include <QVariantMap>

#include <functional>

namespace velto {

class LauncherProgress final : public TaskbarProgress {
public:
    using Send = std::function<void(const QVariantMap &props)>;
    explicit LauncherProgress(Send send, int beatMs = 1000);
    // Leaves no bar behind on the dock.
    ~LauncherProgress() override;

protected:
    void showState(State state) override;
    void showValue(std::uint64_t done, std::uint64_t total) override;

private:
    void sendAll();

    Send m_send;
    double m_progress = 0.0;
    bool m_visible = false;
    bool m_urgent = false;
    // The last progress handed over; below 0 before any.
    double m_sentProgress = -1.0;
    QTimer m_beat;
};

// Sends the launcher entry's Update signal for this app on the session bus.
void sendLauncherUpdate(const QVariantMap &props);

} // namespace velto
