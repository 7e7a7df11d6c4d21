#include "ui/EntryFields.h"

#include "base/Trimmed.h"
#include "ui/DigitField.h"

namespace velto {

EntryFields::EntryFields(DigitField *hours, DigitField *minutes, DigitField *seconds)
    : m_fields{hours, minutes, seconds}
{
}

EntryTexts EntryFields::entry() const
{
    EntryTexts entry;
    for (size_t i = 0; i < 3; ++i)
        entry[i] = m_fields[i]->text().toLocal8Bit();
    return entry;
}

bool EntryFields::isZero() const
{
    for (const DigitField *field : m_fields) {
        const QString text = field->text();
        // A lone "0" does not count as zero: only a blank field or exactly "00" does.
        if (!trimmed(text.toLocal8Bit()).isEmpty() && text != QLatin1String("00"))
            return false;
    }
    return true;
}

DigitField *EntryFields::fieldOf(QWidget *widget) const
{
    for (DigitField *field : m_fields)
        if (field == widget)
            return field;
    return nullptr;
}

void EntryFields::showTime(const QString &time)
{
    // replaceText writes, and so repaints, only a text that differs.
    for (int i = 0; i < 3; ++i)
        m_fields[size_t(i)]->replaceText(time.mid(3 * i, 2));
}

void EntryFields::setReadOnly(bool on)
{
    for (DigitField *field : m_fields)
        field->setReadOnly(on);
}

void EntryFields::putBack(const EntryTexts &entry)
{
    int start[3], length[3];
    for (size_t i = 0; i < 3; ++i) {
        start[i] = m_fields[i]->caret();
        length[i] = m_fields[i]->selectionLength();
    }
    for (size_t i = 0; i < 3; ++i)
        m_fields[i]->replaceText(QString::fromLocal8Bit(entry[i]));
    for (size_t i = 0; i < 3; ++i) {
        m_fields[i]->setCaret(start[i]);
        m_fields[i]->setSelectionLength(length[i]);
    }
}

} // namespace velto
