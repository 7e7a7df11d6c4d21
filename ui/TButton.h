#pragma once

// The push button that carries the focus and the start action. Arrow keys
// move the focus along the tab order as a dialog's buttons do: Right and Down
// forward, Left and Up backward.

#include <QPushButton>

#include <functional>

class TButton : public QPushButton {
    Q_OBJECT
public:
    TButton(const QString &caption, QWidget *parent);

    std::function<void()> OnEnter;
    std::function<void()> OnExit;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};
