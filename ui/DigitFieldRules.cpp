#include "ui/DigitFieldRules.h"

#include "base/Trimmed.h"

#include <QStringList>

namespace velto {

namespace {

// The characters of a text, each as its own string: a character outside the
// basic plane (two UTF-16 units) is one character and is never cut in two.
QStringList charactersOf(const QString &text)
{
    QStringList chars;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        chars << text.mid(i, n);
        i += n - 1;
    }
    return chars;
}

// A field character as the rules compare it with digits: ASCII by its code,
// any other character below '0' and kept whole, so a pasted letter of another
// script is never taken for a digit above '5', whatever the system's encoding.
int fieldOrder(QChar c)
{
    return c.unicode() < 0x80 ? int(c.unicode()) : -1;
}

// A digit of the main keys or of the keypad (the same key, with the keypad
// modifier).
bool isDigitKey(Qt::Key key)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

// The keys after which the alarm preamble leaves the caret where it is and
// only collapses the selection: Left, Right, Delete and the control keys
// (Backspace, Tab, Enter, Escape, Pause, Clear, the modifiers and locks).
bool collapsesOnly(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Clear:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Pause:
    case Qt::Key_CapsLock:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

} // namespace

void DigitFieldRules::setRows(const std::array<DigitFieldRow, 3> &rows)
{
    m_rows = rows;
    for (const DigitFieldRow &row : m_rows)
        row.field->setHandler(this);
}

const DigitFieldRow &DigitFieldRules::rowOf(const DigitField &field) const
{
    for (const DigitFieldRow &row : m_rows)
        if (row.field == &field)
            return row;
    Q_UNREACHABLE();
}

void DigitFieldRules::filterCharacter(DigitField &, QChar &character)
{
    // Control characters pass, so Backspace and the clipboard keys work.
    if (character.unicode() <= 31 || (character >= u'0' && character <= u'9'))
        return;
    character = QChar();
}

void DigitFieldRules::textEdited(DigitField &field)
{
    const DigitFieldRow &row = rowOf(field);
    DigitField *const f = row.field;
    const QStringList t = charactersOf(trimmed(f->text()));
    const bool tooLong = t.size() > 2;
    const bool above59 = row.holdTo59 && t.size() == 2 && fieldOrder(t[0][0]) > '5';
    if (!tooLong && !above59)
        return;
    const int p = f->caret();
    // What the caret stands after was just typed: keep it and drop the
    // character it replaced.
    QString cut = charactersOf(f->text().left(p)).size() == 1 ? t[0] + t.value(2) : t[0] + t[1];
    if (row.holdTo59 && fieldOrder(cut[0]) > '5')
        cut = QStringLiteral("59");
    f->replaceText(cut);
    f->setCaret(p);
}

void normalizeField(DigitField *field)
{
    const QString t = trimmed(field->text());
    const QStringList chars = charactersOf(t);
    if (chars.size() >= 3)
        field->replaceText(chars[chars.size() - 2] + chars.back());
    else if (t.isEmpty())
        field->replaceText(QStringLiteral("00"));
    else if (chars.size() == 1)
        field->replaceText(u'0' + t);
}

void DigitFieldRules::focusOut(DigitField &field)
{
    normalizeField(&field);
}

void DigitFieldRules::focusIn(DigitField &field)
{
    if (field.selectionLength() > 0)
        field.setSelectionLength(0);
}

void DigitFieldRules::alarmPreamble(const DigitFieldRow &row, Qt::Key key) const
{
    DigitField *const f = row.field;
    m_host.markEditedInAlarm();
    // The character of this key press goes in first.
    f->runQueuedEvents();
    // The caret stays where the user put it, so a new entry is typed in the
    // alarm as outside it: two digits in each field, then on.
    if (!collapsesOnly(key))
        f->setCaret(f->caret() + f->selectionLength());
    f->setSelectionLength(0);
    f->takeFocus();
}

void DigitFieldRules::keyPressed(DigitField &field, Qt::Key key, bool &handled)
{
    const DigitFieldRow &row = rowOf(field);
    DigitField *const f = row.field;
    if (m_host.inAlarm())
        alarmPreamble(row, key);
    switch (key) {
    case Qt::Key_Right:
        if (f->caret() > 0) {
            handled = true;
            row.next->takeFocus();
        }
        break;
    case Qt::Key_Left:
        if (f->caret() == 0) {
            row.previous->takeFocus();
            if (row.caretOneInPrevious && row.previous->text().size() > 1)
                row.previous->setCaret(1);
        }
        break;
    case Qt::Key_Up:
        handled = true;
        stepDigit(row, +1);
        break;
    case Qt::Key_Down:
        handled = true;
        stepDigit(row, -1);
        break;
    default:
        break;
    }
}

void stepDigit(const DigitFieldRow &row, int step)
{
    DigitField *const f = row.field;
    const int p = f->caret();
    if (p >= 2)
        return;
    const char16_t highest = p == 0 ? row.highestTens : u'9';
    QString text = f->text();
    if (p >= text.size() || text[p] < u'0' || text[p] > u'9')
        return;
    // Each place wraps on its own: no carry into the other digit.
    char16_t c = char16_t(text[p].unicode() + step);
    if (c > highest)
        c = u'0';
    else if (c < u'0')
        c = highest;
    text[p] = QChar(c);
    f->replaceText(text);
    f->setCaret(p);
    f->setSelectionLength(0);
}

void DigitFieldRules::keyReleased(DigitField &field, Qt::Key key)
{
    const DigitFieldRow &row = rowOf(field);
    DigitField *const f = row.field;
    // The key released counts, not whether its digit was taken: a digit typed
    // into a full field still moves on.
    if (trimmed(f->text()).size() < 2 || !isDigitKey(key) || f->caret() < 2)
        return;
    if (row.advanceTo)
        row.advanceTo->takeFocus();
    else
        m_host.focusNoControl();
}

void DigitFieldRules::mousePressed(DigitField &field)
{
    const DigitFieldRow &row = rowOf(field);
    if (!m_host.inAlarm())
        return;
    DigitField *const f = row.field;
    m_host.markEditedInAlarm();
    if (row.mousePressRunsQueuedEvents)
        f->runQueuedEvents();
    f->setCaret(f->caret() + f->selectionLength());
    f->setSelectionLength(0);
    f->takeFocus();
}

} // namespace velto
