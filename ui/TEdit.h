#pragma once

// A single-line field with the editing contract the window's rules rely on:
// writing a different text raises OnChange at once and leaves the caret at 0,
// and a field entered other than by the mouse has its whole text selected
// before OnEnter runs.

#include <QLineEdit>

#include <functional>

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

    std::function<void()> OnChange;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};
