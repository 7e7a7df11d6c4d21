#pragma once

#include "platform/Platform.h"

namespace velto {

// The services that Qt gives alike on every operating system.
class QtPlatform : public Platform {
public:
    void sleep(std::uint32_t ms) override;
    bool bringToFront(QWidget *window) override;
    void setStaysOnTop(QWidget *window, bool on) override;
    // Qt takes the mark away only when the window is activated.
    void requestAttention(QWidget *window, bool on) override;
    // A caption change wakes no one unless the window system says otherwise.
    void hearOwnPropertyChanges(QWidget *, bool) override {}
    std::unique_ptr<WavePlayer> createWavePlayer() override;
    std::unique_ptr<Timer> createTimer(TimerRole role, int intervalMs) override;
    void showErrorBox(QWidget *parent, const QString &text) override;
    void showErrorBoxBeside(QWidget *window, const QString &text) override;

protected:
    // bringToFront's last step: raised, and activated only if active.
    static void raiseKeepingKeyboard(QWidget *window);
};

} // namespace velto
