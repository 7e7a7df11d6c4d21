#pragma once

// A single-line field with the editing contract the window's digit rules rely
// on:
// - replaceText() with a different text runs the change handler at once and
//   leaves the caret at 0;
// - a field entered other than by the mouse has its whole text selected before
//   focusIn() runs, and the old field's focusOut() runs before the new one's
//   focusIn();
// - one key press runs keyPressed() (which may keep the field from acting on
//   the key), then filterCharacter() on its character (which may drop it),
//   then the line edit's own handling, then textEdited(); releasing the key
//   runs keyReleased();
// - runQueuedEvents() during keyPressed() delivers the character of that same
//   key press first, exactly once, as the system would have queued it;
// - what a paste, a drop or the menu puts in keeps only its ASCII digits, and
//   one that brings none changes nothing, so the field never holds a text
//   that cannot be started (typed characters go through filterCharacter()).
// Each handler runs guarded: an error shows in the standard error box.

#include <QLineEdit>

namespace velto {

// The ASCII digits of a text, in order.
QString asciiDigits(const QString &text);

class DigitField;

// What a field's events run; one handler may serve several fields.
class DigitFieldHandler {
public:
    // The typed character; set it to null and the field ignores it.
    virtual void filterCharacter(DigitField &field, QChar &character) = 0;
    // The text changed, by typing or by replaceText().
    virtual void textEdited(DigitField &field) = 0;
    // The key pressed; set handled and the field does not act on the key (its
    // character, if any, still comes).
    virtual void keyPressed(DigitField &field, Qt::Key key, bool &handled) = 0;
    // The key released; a held key's repeats are no releases.
    virtual void keyReleased(DigitField &field, Qt::Key key) = 0;
    // The keyboard focus came or went, other than by a switch of windows.
    virtual void focusIn(DigitField &field) = 0;
    virtual void focusOut(DigitField &field) = 0;
    // A press of any mouse button; for the left one the field already has the
    // focus and the caret stands at the press.
    virtual void mousePressed(DigitField &field) = 0;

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

    // Lets every event already queued run, re-entering the event loop from
    // inside this field's handler. The character of the key press now in
    // keyPressed() goes in first, once: the system queues it before anything
    // that came after the key.
    void runQueuedEvents();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    // The key press whose keyPressed() runs; a nested one (from
    // runQueuedEvents) stands in for it while it lasts.
    struct PendingKey {
        QKeyEvent *event;
        bool delivered;
    };

    class PastedDigits;

    void deliverCharacter(QKeyEvent *e);
    // Runs the handler's event, guarded; nothing without a handler.
    template <typename Event> void run(Event &&event);

    DigitFieldHandler *m_handler = nullptr;
    PendingKey *m_pendingKey = nullptr;
    // The text before the edit now being checked: what a paste is told from.
    QString m_accepted;
};

} // namespace velto
