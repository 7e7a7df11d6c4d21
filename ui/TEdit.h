#pragma once

// A single-line field with the editing contract the window's rules rely on:
// - writing a different text raises OnChange at once and leaves the caret at 0;
// - a field entered other than by the mouse has its whole text selected before
//   OnEnter runs, and the old field's OnExit runs before the new one's OnEnter;
// - one key press runs OnKeyDown (which may keep the field from acting on the
//   key), then OnKeyPress on its character (which may drop it), then the line
//   edit's own handling, then OnChange; releasing the key runs OnKeyUp;
// - a handler that processes pending events during OnKeyDown sees the
//   character of that same key press delivered at that point, exactly once.

#include <QLineEdit>

#include <functional>

class QKeyEvent;

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent);

    QString Text() const { return text(); }
    void SetText(const QString &value);
    int SelStart() const;
    void SetSelStart(int position);
    int SelLength() const;
    void SetSelLength(int length);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    // Makes this the focused control (a non-mouse focus move).
    void SetFocus() { setFocus(Qt::OtherFocusReason); }

    std::function<void()> OnChange;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    // The typed character; set it to null and the field ignores it.
    std::function<void(QChar &key)> OnKeyPress;
    // The key pressed; set handled and the field does not act on the key (its
    // character, if any, still comes).
    std::function<void(Qt::Key key, bool &handled)> OnKeyDown;
    // The key released; a held key's repeats are no releases.
    std::function<void(Qt::Key key)> OnKeyUp;
    // A press of any mouse button; for the left one the field already has the
    // focus and the caret stands at the press.
    std::function<void()> OnMouseDown;

    // Hands the character of the key press now in OnKeyDown to its field, if
    // that has not happened yet: the character message that stands queued
    // behind a key-down.
    static void DeliverPendingCharacter();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void DeliverCharacter(QKeyEvent *e);
};
