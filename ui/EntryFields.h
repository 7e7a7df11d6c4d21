#pragma once

// The three digit fields as one entry: what the countdown reads from them,
// what it shows in them and the entry it puts back at the stop.

#include "countdown/Countdown.h"

#include <QString>

#include <array>

class QWidget;

namespace velto {

class DigitField;

class EntryFields {
public:
    EntryFields() = default;
    EntryFields(DigitField *hours, DigitField *minutes, DigitField *seconds);

    // The fields' texts in the locale's 8-bit encoding, as the countdown
    // keeps and reads them: a character the encoding lacks (the ANSI code
    // page on Windows) is kept as '?', never a digit.
    EntryTexts entry() const;
    // Nothing to count: every field blank or "00".
    bool isZero() const;
    // The field, if the widget is one of the three.
    DigitField *fieldOf(QWidget *widget) const;

    // Shows an "HH:MM:SS", a field written only where its digits change.
    void showTime(const QString &time);
    void setReadOnly(bool on);

    // Puts an entry back; carets and selections stay where they are.
    void putBack(const EntryTexts &entry);

private:
    std::array<DigitField *, 3> m_fields{};
};

} // namespace velto
