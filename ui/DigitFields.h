#pragma once

// The editing rules of the three two-digit fields. They are the same for the
// hours, the minutes and the seconds but for what one row of the per-field
// table says, so each rule is written once and takes the field's row.

#include <QChar>
#include <Qt>

class TEdit;

enum class AlarmPreamble {
    // Collapse the selection after the inserted character, stay in the field.
    A,
    // Move the caret one place further: a digit typed at caret 0 completes
    // the field, so its release moves on.
    B,
};

struct DigitFieldRow {
    TEdit *field;
    TEdit *next;     // where Right goes from a caret above 0
    TEdit *previous; // where Left goes from caret 0
    // Left lands between the previous field's two characters.
    bool caretOneInPrevious;
    // The highest tens digit Up and Down step to.
    char16_t highestTens;
    // A first character above '5' makes the field "59".
    bool holdTo59;
    // Who gets the focus after the second digit; null: no control.
    TEdit *advanceTo;
    AlarmPreamble preamble;
    bool mouseDownProcessesMessages;
};

// What the rules read and do outside the fields.
class DigitFieldHost {
public:
    virtual bool InAlarm() const = 0;
    virtual void MarkEditedInAlarm() = 0;
    virtual void ProcessMessages() = 0;
    // Leaves no control with the focus: the window itself takes it.
    virtual void FocusNoControl() = 0;

protected:
    ~DigitFieldHost() = default;
};

class DigitFieldRules {
public:
    explicit DigitFieldRules(DigitFieldHost &host) : m_host(host) {}

    // The typed character; set to null, the field ignores it.
    void KeyPress(const DigitFieldRow &row, QChar &key) const;
    void Change(const DigitFieldRow &row) const;
    // Sets handled when the field must not act on the key itself.
    void KeyDown(const DigitFieldRow &row, Qt::Key key, bool &handled) const;
    void KeyUp(const DigitFieldRow &row, Qt::Key key) const;
    void Enter(const DigitFieldRow &row) const;
    void Exit(const DigitFieldRow &row) const;
    void MouseDown(const DigitFieldRow &row) const;

private:
    void AlarmPreambleOf(const DigitFieldRow &row, Qt::Key key) const;

    DigitFieldHost &m_host;
};

// Brings a field that is losing the focus to exactly two characters.
void NormalizeField(TEdit *field);

// Steps the digit after the caret by +1 or -1, wrapping within its place.
void StepDigit(const DigitFieldRow &row, int step);
