// Space and Enter start and stop from anywhere in the window; Left and Right
// bring the focus back into the minutes when no field has it; the start
// button refreshes its picture as the focus comes and goes.

#include "ui/StartButton.h"
#include "ui/TimerWindow.h"

#include <QKeyEvent>

namespace velto {

void TimerWindow::handleKey(QKeyEvent *key)
{
    // With Alt held a key is the system's (its menu, its shortcuts), not ours.
    if (key->modifiers() & Qt::AltModifier)
        return;
    const auto code = Qt::Key(key->key());
    QWidget *const active = activeControl();
    if (key->type() == QEvent::KeyPress) {
        // Modifiers do not matter, and a held key toggles with every repeat.
        // A focused button clicks itself on the release of Space.
        if ((code == Qt::Key_Space && active != m_ui.startButton) || code == Qt::Key_Return ||
            code == Qt::Key_Enter)
            toggleCountdown();
        return;
    }
    // A release; a held key's repeated releases are no releases.
    if (key->isAutoRepeat() || (active && active != m_ui.startButton))
        return;
    if (code == Qt::Key_Left || code == Qt::Key_Right) {
        m_ui.minutes->takeFocus();
        // In the alarm the user comes back to type a new entry: from the
        // minutes' first digit it is typed as at any other time.
        m_ui.minutes->setCaret(code == Qt::Key_Left || isAlarmOn() ? 0 : 1);
    }
}

bool TimerWindow::focusNextPrevChild(bool next)
{
    // With no control focused the tab order starts over: Tab gives the first
    // control, Shift+Tab the last.
    if (!activeControl()) {
        if (next)
            m_ui.startButton->setFocus(Qt::TabFocusReason);
        else
            m_ui.hours->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

// The start picture while the button has the focus or loses it: the stop
// picture while counting, else the start picture (the empty entry's, the
// same picture, for an entry with nothing to count).
void TimerWindow::updateStartPicture()
{
    m_ui.startButton->showPicture(isCounting()       ? StartPicture::Stop
                                  : m_entry.isZero() ? StartPicture::Empty
                                                     : StartPicture::Start);
}

} // namespace velto
