#include "ui/TEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace {

// The key press whose OnKeyDown is running, innermost first: its character
// may be delivered early, but only once.
struct PendingKey {
    TEdit *edit;
    QKeyEvent *event;
    bool delivered;
};
PendingKey *pendingKey = nullptr;

// The character a key press types: Ctrl with a letter gives the control code
// (Ctrl+C is 3, Ctrl+V is 22) whatever text the platform attached.
QChar CharacterOf(const QKeyEvent &e)
{
    if ((e.modifiers() & Qt::ControlModifier) && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
        return QChar(char16_t(e.key() - Qt::Key_A + 1));
    // X11 gives Delete the text DEL, but it is an editing key, not a
    // character to filter.
    if (e.key() == Qt::Key_Delete)
        return QChar();
    return e.text().isEmpty() ? QChar() : e.text().front();
}

} // namespace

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

void TEdit::keyPressEvent(QKeyEvent *e)
{
    PendingKey pending{this, e, CharacterOf(*e).isNull()};
    struct Scope {
        PendingKey *outer;
        ~Scope() { pendingKey = outer; }
    } scope{std::exchange(pendingKey, &pending)};

    bool handled = false;
    if (OnKeyDown)
        OnKeyDown(Qt::Key(e->key()), handled);
    if (!pending.delivered) {
        pending.delivered = true;
        DeliverCharacter(e);
    } else if (!handled && CharacterOf(*e).isNull()) {
        // A key without a character: caret movement, Delete and the like.
        QLineEdit::keyPressEvent(e);
    } else {
        e->accept();
    }
}

void TEdit::DeliverPendingCharacter()
{
    if (!pendingKey || pendingKey->delivered)
        return;
    pendingKey->delivered = true;
    pendingKey->edit->DeliverCharacter(pendingKey->event);
}

void TEdit::DeliverCharacter(QKeyEvent *e)
{
    // A read-only field ignores typed characters on its own.
    if (!isReadOnly()) {
        QChar c = CharacterOf(*e);
        if (OnKeyPress)
            OnKeyPress(c);
        if (c.isNull()) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TEdit::keyReleaseEvent(QKeyEvent *e)
{
    // A held key repeats its press; only the real release is a key-up.
    if (!e->isAutoRepeat() && OnKeyUp)
        OnKeyUp(Qt::Key(e->key()));
    QLineEdit::keyReleaseEvent(e);
}

void TEdit::mousePressEvent(QMouseEvent *e)
{
    QLineEdit::mousePressEvent(e);
    if (OnMouseDown)
        OnMouseDown();
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    if (OnMouseDown)
        OnMouseDown();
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
