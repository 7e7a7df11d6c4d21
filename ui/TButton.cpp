/*
 * Moves the focus on arrow keys and runs OnEnter or OnExit as it comes or goes within the window.
 */
#include "ui/TButton.h"

#include <QFocusEvent>
#include <QKeyEvent>

TButton::TButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

void TButton::keyPressEvent(QKeyEvent *e)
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
        // Space must reach Qt here, or it would no longer click the button.
        QPushButton::keyPressEvent(e);
    }
}

// Coming back to the window is no entering of the button.
static bool WindowSwitch(const QFocusEvent *e)
{
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

void TButton::focusInEvent(QFocusEvent *e)
{
    QPushButton::focusInEvent(e);
    // Calling an empty std::function throws, so an unset handler is skipped.
    if (!WindowSwitch(e) && OnEnter)
        OnEnter();
}

void TButton::focusOutEvent(QFocusEvent *e)
{
    // Qt's own focus handling is done before OnExit runs.
    QPushButton::focusOutEvent(e);
    if (!WindowSwitch(e) && OnExit)
        OnExit();
}
