/*
 * Treats three digit fields as one colon-separated entry that can be read, tested for zero,
 * overwritten with a time, saved and restored. All of it works on the same three field pointers,
 * which are null after default construction. keep() has to run before putBack() or kept(), which
 * otherwise work with empty strings.
 */
#include "ui/EntryFields.h"

#include "base/Trimmed.h"
#include "ui/DigitField.h"

namespace velto {

namespace {

QByteArray local8Bit(const DigitField *field)
{
    return field->text().toLocal8Bit();
}

} // namespace

EntryFields::EntryFields(DigitField *hours, DigitField *minutes, DigitField *seconds)
    : m_fields{hours, minutes, seconds}
{
}

QByteArray EntryFields::text() const
{
    return local8Bit(m_fields[0]) + ':' + local8Bit(m_fields[1]) + ':' + local8Bit(m_fields[2]);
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

// Field i takes two characters from position 3 * i, so "01:23:45" gives 01, 23 and 45.
QString EntryFields::showTime(const QByteArray &timeText)
{
    // replaceText writes, and so repaints, only a text that differs.
    for (int i = 0; i < 3; ++i)
        m_fields[size_t(i)]->replaceText(QString::fromLatin1(timeText.mid(3 * i, 2)));
    // Read back from the fields because replaceText() runs the change handler, which may alter
    // what was written.
    return m_fields[0]->text() + u':' + m_fields[1]->text() + u':' + m_fields[2]->text();
}

void EntryFields::setReadOnly(bool on)
{
    for (DigitField *field : m_fields)
        field->setReadOnly(on);
}

void EntryFields::keep()
{
    for (size_t i = 0; i < 3; ++i)
        m_kept[i] = local8Bit(m_fields[i]);
}

void EntryFields::putBack()
{
    // Saved before any write, since replaceText() with a different text moves the caret to 0.
    int start[3], length[3];
    for (size_t i = 0; i < 3; ++i) {
        start[i] = m_fields[i]->caret();
        length[i] = m_fields[i]->selectionLength();
    }
    for (size_t i = 0; i < 3; ++i)
        m_fields[i]->replaceText(QString::fromLocal8Bit(m_kept[i]));
    for (size_t i = 0; i < 3; ++i) {
        m_fields[i]->setCaret(start[i]);
        m_fields[i]->setSelectionLength(length[i]);
    }
}

QByteArray EntryFields::kept() const
{
    return m_kept[0] + ':' + m_kept[1] + ':' + m_kept[2];
}

} // namespace velto
