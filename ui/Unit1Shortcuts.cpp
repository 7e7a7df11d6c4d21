// Space and Enter start and stop from anywhere in the window; Left and Right
// bring the focus back into the minutes when no field has it; the hidden
// start button refreshes the start picture as the focus comes and goes.

#include "ui/Unit1.h"

#include <QKeyEvent>

void TForm1::ApplicationEvents1Message(QKeyEvent *Msg, bool &)
{
    // With Alt held a key is the system's (its menu, its shortcuts), not ours.
    if (Msg->modifiers() & Qt::AltModifier)
        return;
    const auto key = Qt::Key(Msg->key());
    QWidget *const active = ActiveControl();
    if (Msg->type() == QEvent::KeyPress) {
        // Modifiers do not matter, and a held key toggles with every repeat.
        // A focused button clicks itself on the release of Space.
        if ((key == Qt::Key_Space && active != Button1) || key == Qt::Key_Return ||
            key == Qt::Key_Enter)
            Button1Click(this);
        return;
    }
    // A release; a held key's repeated releases are no releases.
    if (Msg->isAutoRepeat() || (active && active != Button1))
        return;
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        EditM->SetFocus();
        EditM->SetSelStart(key == Qt::Key_Left ? 0 : 1);
    }
}

bool TForm1::focusNextPrevChild(bool next)
{
    // With no control focused the tab order starts over: Tab gives the first
    // control, Shift+Tab the last.
    if (!ActiveControl()) {
        if (next)
            Button1->setFocus(Qt::TabFocusReason);
        else
            EditH->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void TForm1::Button1Enter(QObject *)
{
    Image1->Show(ImageList1, FCounting ? 2 : IsZeroEntry() ? 0 : 1);
}

void TForm1::Button1Exit(QObject *Sender)
{
    Button1Enter(Sender);
}

void TForm1::ApplicationEvents1Activate(QObject *) {}
