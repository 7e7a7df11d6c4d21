#pragma once

#include "platform/Platform.h"

#include <QTimer>

namespace velto {

// Timer on a QTimer of the UI thread.
class QtTimer : public Timer {
public:
    explicit QtTimer(int intervalMs);
    void start() override;
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    void setInterval(int ms) override { m_timer.setInterval(ms); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

} // namespace velto
