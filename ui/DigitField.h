#pragma once

// A single-line field with the editing contract the window's digit rules rely
// on:
// - replaceText() with a different text runs the change handler at once and
//   leaves the caret at 0;
// - a field entered other than by the mouse has its whole text selected before
//   entered() runs, and the old field's left() runs before the new one's
//   entered();
// - one key press runs keyDown() (which may keep the field from acting on the
//   key), then keyPress() on its character (which may drop it), then the line
//   edit's own handling, then changed(); releasing the key runs keyUp();
// - a handler that processes pending events during keyDown() sees the
//   character of that same key press delivered at that point, exactly once.
// Each handler runs guarded: an error shows in the standard error box.

#include <QLineEdit>

class DigitField;

// What a field's events run; one handler may serve several fields.
class DigitFieldHandler {
public:
    // The typed character; set it to null and the field ignores it.
    virtual void keyPress(DigitField &field, QChar &key) = 0;
    virtual void changed(DigitField &field) = 0;
    // The key pressed; set handled and the field does not act on the key (its
    // character, if any, still comes).
    virtual void keyDown(DigitField &field, Qt::Key key, bool &handled) = 0;
    // The key released; a held key's repeats are no releases.
    virtual void keyUp(DigitField &field, Qt::Key key) = 0;
    virtual void entered(DigitField &field) = 0;
    virtual void left(DigitField &field) = 0;
    // A press of any mouse button; for the left one the field already has the
    // focus and the caret stands at the press.
    virtual void mouseDown(DigitField &field) = 0;

protected:
    ~DigitFieldHandler() = default;
};

class DigitField : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitField(QWidget *parent);

    // Null: the field's events run nothing.
    void setHandler(DigitFieldHandler *handler) { m_handler = handler; }

    void replaceText(const QString &value);
    // The caret, or the start of the selection.
    int caret() const;
    void setCaret(int position);
    int selectionLength() const;
    void setSelectionLength(int length);
    // Makes this the focused control (a non-mouse focus move).
    void takeFocus() { setFocus(Qt::OtherFocusReason); }

    // Hands the character of the key press now in keyDown() to its field, if
    // that has not happened yet: the character that stands queued behind a
    // key press.
    static void deliverPendingCharacter();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void deliverCharacter(QKeyEvent *e);
    // Runs the handler's event, guarded; nothing without a handler.
    template <typename Event> void run(Event &&event);

    DigitFieldHandler *m_handler = nullptr;
};
