#pragma once

#include "platform/Platform.h"

namespace velto {

// The services that Qt gives alike on every operating system.
class QtPlatform : public Platform {
public:
    void Sleep(std::uint32_t ms) override;
    void SetForegroundWindow(QWidget *window) override;
    void SetWindowTopMost(QWidget *window, bool topMost) override;
    void Alert(QWidget *window) override;
    // A caption change wakes no one unless the window system says otherwise.
    void HearOwnPropertyChanges(QWidget *, bool) override {}
    std::unique_ptr<WavePlayer> CreateWavePlayer() override;
    std::unique_ptr<Timer> CreateTimer(int intervalMs) override;
    void ShowErrorBox(QWidget *parent, const QString &text) override;
};

} // namespace velto
