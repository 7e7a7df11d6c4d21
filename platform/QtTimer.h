#pragma once

#include "platform/Platform.h"

#include <QTimer>

namespace velto {

// Timer on a QTimer of the UI thread. Enabling an enabled timer changes
// nothing; enabling a disabled one starts a fresh interval.
class QtTimer : public Timer {
public:
    explicit QtTimer(int intervalMs);
    void setEnabled(bool on) override;
    bool enabled() const override { return m_timer.isActive(); }
    void setInterval(int ms) override { m_timer.setInterval(ms); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

} // namespace velto
