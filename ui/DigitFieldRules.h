#pragma once

// The editing rules of the three two-digit fields. They are the same for the
// hours, the minutes and the seconds but for what one row of the per-field
// table says, so each rule is written once and takes the field's row.

#include <QChar>
#include <Qt>

#include "ui/DigitField.h"

#include <array>

namespace velto {

// What differs between the hours, the minutes and the seconds.
struct DigitFieldRow {
    DigitField *field;
    DigitField *next;     // where Right goes from a caret above 0
    DigitField *previous; // where Left goes from caret 0
    // Left lands between the previous field's two characters.
    bool caretOneInPrevious;
    // The highest tens digit Up and Down step to.
    char16_t highestTens;
    // A first character above '5' makes the field "59".
    bool holdTo59;
    // Who gets the focus after the second digit; null: no control.
    DigitField *advanceTo;
    // A mouse press in the alarm lets queued events run first.
    bool mousePressRunsQueuedEvents;
};

// What the rules read and do outside the fields.
class DigitFieldHost {
public:
    virtual bool inAlarm() const = 0;
    virtual void markEditedInAlarm() = 0;
    // Leaves no control with the focus: the window itself takes it.
    virtual void focusNoControl() = 0;

protected:
    ~DigitFieldHost() = default;
};

// The one rule set of the three fields, each event taking its field's row.
class DigitFieldRules final : public DigitFieldHandler {
public:
    explicit DigitFieldRules(DigitFieldHost &host) : m_host(host) {}

    // The rows, and each row's field bound to these rules.
    void setRows(const std::array<DigitFieldRow, 3> &rows);

    void filterCharacter(DigitField &field, QChar &character) override;
    void textEdited(DigitField &field) override;
    void keyPressed(DigitField &field, Qt::Key key, bool &handled) override;
    void keyReleased(DigitField &field, Qt::Key key) override;
    void focusIn(DigitField &field) override;
    void focusOut(DigitField &field) override;
    void mousePressed(DigitField &field) override;

private:
    const DigitFieldRow &rowOf(const DigitField &field) const;
    void alarmPreamble(const DigitFieldRow &row, Qt::Key key) const;

    DigitFieldHost &m_host;
    std::array<DigitFieldRow, 3> m_rows{};
};

// Brings a field that is losing the focus to exactly two characters.
void normalizeField(DigitField *field);

// Steps the digit after the caret by +1 or -1, wrapping within its place.
void stepDigit(const DigitFieldRow &row, int step);

} // namespace velto
