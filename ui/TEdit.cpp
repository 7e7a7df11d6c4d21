#include "ui/TEdit.h"

#include <QFocusEvent>

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    // Typing reaches the change rule through textChanged; writes by the
    // program raise it themselves in SetText.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange();
    });
}

void TEdit::SetText(const QString &value)
{
    if (value == text())
        return;
    {
        const QSignalBlocker blocker(this);
        setText(value);
        setCursorPosition(0);
    }
    if (OnChange)
        OnChange();
}

int TEdit::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TEdit::SetSelStart(int position)
{
    setCursorPosition(qBound(0, position, int(text().size())));
}

int TEdit::SelLength() const
{
    return hasSelectedText() ? int(selectedText().size()) : 0;
}

void TEdit::SetSelLength(int length)
{
    const int start = SelStart();
    if (length <= 0)
        setCursorPosition(start);
    else
        setSelection(start, qMin(length, int(text().size()) - start));
}

void TEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // Coming back to the window is no entering of the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    if (e->reason() != Qt::MouseFocusReason)
        selectAll();
    if (OnEnter)
        OnEnter();
}

void TEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    if (OnExit)
        OnExit();
}
