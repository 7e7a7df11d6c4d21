#pragma once

// The three digit fields as one entry: its text "H:M:S" in the locale's 8-bit
// encoding, the form the duration is read from (countdown/EntryText.h), what
// a countdown shows in them, and the entry kept at a start and put back at
// the stop in that same form: a pasted character the encoding lacks (the
// ANSI code page on Windows) comes back as '?', never a digit.

#include <QByteArray>
#include <QString>

#include <array>

class QWidget;

namespace velto {

class DigitField;

class EntryFields {
public:
    EntryFields() = default;
    EntryFields(DigitField *hours, DigitField *minutes, DigitField *seconds);

    // "H:M:S" as the fields hold it.
    QByteArray text() const;
    // Nothing to count: every field blank or "00".
    bool isZero() const;
    // The field, if the widget is one of the three.
    DigitField *fieldOf(QWidget *widget) const;

    // Shows the "HH:MM:SS" at the start of a time text, a field written only
    // where its digits change; returns the "HH:MM:SS" the fields show.
    QString showTime(const QByteArray &timeText);
    void setReadOnly(bool on);

    // Keeps what the fields hold now.
    void keep();
    // Puts the kept entry back; carets and selections stay where they are.
    void putBack();
    // The kept entry as "H:M:S".
    QByteArray kept() const;

private:
    std::array<DigitField *, 3> m_fields{};
    std::array<QByteArray, 3> m_kept;
};

} // namespace velto
