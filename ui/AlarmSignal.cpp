#include "ui/AlarmSignal.h"

#include "ui/ErrorBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

namespace velto {

namespace {

// The role of the text colour: a field's text, or a label's.
QPalette::ColorRole textRole(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) ? QPalette::Text : QPalette::WindowText;
}

} // namespace

AlarmSignal::AlarmSignal(QWidget *window, QList<QWidget *> digits)
    : m_window(window), m_digits(std::move(digits)),
      m_flash(platform().createTimer(TimerRole::Flash, flashMs))
{
    m_flash->callOnTimeout([this] { guarded([this] { flash(); }); });
}

bool AlarmSignal::start()
{
    m_flash->stop();
    m_flashesLeft = flashesPerAlarm;
    m_flash->start();
    const bool activationAsked = platform().bringToFront(m_window);
    platform().setStaysOnTop(m_window, true);
    // Desktops without a launcher entry still mark the taskbar button.
    platform().requestAttention(m_window, true);
    return activationAsked;
}

void AlarmSignal::stop()
{
    platform().closeNotification();
    platform().setStaysOnTop(m_window, false);
    // Whatever stopped the alarm, the mark ends with it.
    platform().requestAttention(m_window, false);
    m_flash->stop();
    m_flashesLeft = 0;
    setDigitColour(QColor());
}

void AlarmSignal::flash()
{
    m_flash->stop();
    m_window->setWindowTitle(m_flashesLeft % 2 != 0 ? QStringLiteral("00:00:00")
                                                    : QStringLiteral("!!!"));
    setDigitColour(Qt::red);
    if (m_flashesLeft > 0) {
        --m_flashesLeft;
        m_flash->start();
    }
}

void AlarmSignal::followTheme()
{
    const bool red = !m_digits.isEmpty() && m_digits.front()->palette().color(
                                                textRole(m_digits.front())) == QColor(Qt::red);
    setDigitColour(red ? QColor(Qt::red) : QColor());
}

void AlarmSignal::setDigitColour(const QColor &colour)
{
    // No colour means the theme's own text colour: black on a light theme,
    // and readable on a dark one, where the fields show the dark window colour.
    const auto wanted = [&colour](const QWidget *w) {
        return colour.isValid() ? colour : QApplication::palette(w).color(textRole(w));
    };
    // Every flash asks for red, and a new palette is costly even when it is
    // the same: repaint only what changes.
    bool same = true;
    for (const QWidget *w : m_digits)
        same = same && w->palette().color(textRole(w)) == wanted(w);
    if (same)
        return;
    for (QWidget *w : m_digits) {
        QPalette p = w->palette();
        p.setColor(textRole(w), wanted(w));
        w->setPalette(p);
    }
}

} // namespace velto
