#pragma once

// What the window does at zero so the alarm cannot be missed, but for the
// sound and the desktop notification: it comes to the front and stays on top,
// asks for attention, turns its digits red and flashes its caption between
// "!!!" and "00:00:00". Its stop takes the notification away with the rest.

#include "platform/Platform.h"

#include <QColor>
#include <QList>

#include <memory>

class QWidget;

namespace velto {

class AlarmSignal {
public:
    // About three changes a second: quick enough to catch the eye, slow
    // enough to read "!!!" and "00:00:00" each time.
    static constexpr int flashMs = 330;
    // Flashes of one alarm: 259200 + 1 of 330 ms, almost a day (23 h 46 min),
    // so an alarm missed overnight still flashes in the morning, and one left
    // for good stops waking the process after a day.
    static constexpr int flashesPerAlarm = 259200;

    // digits: the widgets whose text turns red (the fields and the colons).
    AlarmSignal(QWidget *window, QList<QWidget *> digits);

    // Flashing, to the front, on top, attention. Returns whether the window
    // system was asked to activate the window while it was not active (see
    // Platform::bringToFront).
    bool start();
    // The notification taken away, off the top, the flashing stopped, the
    // digits in the theme's colour again.
    void stop();
    // Still flashing: the alarm is on and less than a day old.
    bool isFlashing() const { return m_flashesLeft != 0; }

    // The digits' colour after a change of theme: red stays red, the theme's
    // colour follows the new theme.
    void followTheme();

private:
    void flash();
    // An invalid colour is the theme's own.
    void setDigitColour(const QColor &colour);

    QWidget *m_window;
    QList<QWidget *> m_digits;
    std::unique_ptr<velto::Timer> m_flash;
    int m_flashesLeft = 0;
};

} // namespace velto
