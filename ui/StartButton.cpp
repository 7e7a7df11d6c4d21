#include "ui/StartButton.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace velto {

StartButton::StartButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

void StartButton::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextChild();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusPreviousChild();
        break;
    default:
        QPushButton::keyPressEvent(e);
    }
}

// Coming back to the window is no entering of the button.
static bool windowSwitch(const QFocusEvent *e)
{
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

void StartButton::focusInEvent(QFocusEvent *e)
{
    QPushButton::focusInEvent(e);
    if (!windowSwitch(e))
        emit focusIn();
}

void StartButton::focusOutEvent(QFocusEvent *e)
{
    QPushButton::focusOutEvent(e);
    if (!windowSwitch(e))
        emit focusOut();
}

} // namespace velto
