#pragma once

// The hidden start button. It holds the keyboard focus whenever no digit field
// does, so the window always has a focused control: Enter and Space then
// reach it as on any dialog's default button, and a screen reader has a
// button to announce. It lies outside the window's visible area, since the
// start picture is what users see and click. Arrow keys move the focus along
// the tab order as a dialog's buttons do: Right and Down forward, Left and Up
// backward.

#include <QPushButton>

namespace velto {

class StartButton : public QPushButton {
    Q_OBJECT
public:
    StartButton(const QString &caption, QWidget *parent);

signals:
    // The focus came to the button, or left it, within the window.
    void focusIn();
    void focusOut();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

} // namespace velto
