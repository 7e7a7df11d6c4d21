#include "ui/DigitFields.h"

#include "platform/Blanks.h"
#include "ui/TEdit.h"

#include <QStringList>

namespace {

// The characters of a text, each as its own string: a character outside the
// basic plane (two UTF-16 units) is one character and is never cut in two.
QStringList Characters(const QString &text)
{
    QStringList chars;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        chars << text.mid(i, n);
        i += n - 1;
    }
    return chars;
}

// A field character as the rules compare it with digits. The rules were made
// for single-byte code pages, where every character of the upper half sorts
// below '0'; any character outside ASCII does so here, and is kept whole.
int FieldOrder(QChar c)
{
    return c.unicode() < 0x80 ? int(c.unicode()) : -1;
}

// A digit of the main keys or of the keypad (the same key, with the keypad
// modifier).
bool IsDigitKey(Qt::Key key)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

// The keys after which the alarm preamble leaves the caret where it is and
// only collapses the selection: Left, Right, Delete and the control keys
// (Backspace, Tab, Enter, Escape, Pause, Clear, the modifiers and locks).
bool CollapsesOnly(Qt::Key key)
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

void DigitFieldRules::KeyPress(const DigitFieldRow &, QChar &key) const
{
    // Control characters pass, so Backspace and the clipboard keys work.
    if (key.unicode() <= 31 || (key >= u'0' && key <= u'9'))
        return;
    key = QChar();
}

void DigitFieldRules::Change(const DigitFieldRow &row) const
{
    TEdit *const f = row.field;
    const QStringList t = Characters(Trimmed(f->Text()));
    const bool tooLong = t.size() > 2;
    const bool above59 = row.holdTo59 && t.size() == 2 && FieldOrder(t[0][0]) > '5';
    if (!tooLong && !above59)
        return;
    const int p = f->SelStart();
    // What the caret stands after was just typed: keep it and drop the
    // character it replaced.
    QString cut = Characters(f->Text().left(p)).size() == 1 ? t[0] + t.value(2) : t[0] + t[1];
    if (row.holdTo59 && FieldOrder(cut[0]) > '5')
        cut = QStringLiteral("59");
    f->SetText(cut);
    f->SetSelStart(p);
}

void NormalizeField(TEdit *field)
{
    const QString t = Trimmed(field->Text());
    const QStringList chars = Characters(t);
    if (chars.size() >= 3)
        field->SetText(chars[chars.size() - 2] + chars.back());
    else if (t.isEmpty())
        field->SetText(QStringLiteral("00"));
    else if (chars.size() == 1)
        field->SetText(u'0' + t);
}

void DigitFieldRules::Exit(const DigitFieldRow &row) const
{
    NormalizeField(row.field);
}

void DigitFieldRules::Enter(const DigitFieldRow &row) const
{
    if (row.field->SelLength() > 0)
        row.field->SetSelLength(0);
}

void DigitFieldRules::AlarmPreambleOf(const DigitFieldRow &row, Qt::Key key) const
{
    TEdit *const f = row.field;
    const bool collapseOnly = CollapsesOnly(key);
    m_host.MarkEditedInAlarm();
    // The character of this key press goes in first.
    m_host.ProcessMessages();
    if (row.preamble == AlarmPreamble::A) {
        if (!collapseOnly)
            f->SetSelStart(f->SelStart() + f->SelLength());
        f->SetSelLength(0);
        f->SetFocus();
    } else {
        f->SetFocus();
        if (!collapseOnly)
            f->SetSelStart(f->SelStart() + 1);
        f->SetSelLength(0);
        m_host.ProcessMessages();
    }
}

void DigitFieldRules::KeyDown(const DigitFieldRow &row, Qt::Key key, bool &handled) const
{
    TEdit *const f = row.field;
    if (m_host.InAlarm())
        AlarmPreambleOf(row, key);
    switch (key) {
    case Qt::Key_Right:
        if (f->SelStart() > 0) {
            handled = true;
            row.next->SetFocus();
        }
        break;
    case Qt::Key_Left:
        if (f->SelStart() == 0) {
            row.previous->SetFocus();
            if (row.caretOneInPrevious && row.previous->Text().size() > 1)
                row.previous->SetSelStart(1);
        }
        break;
    case Qt::Key_Up:
        handled = true;
        StepDigit(row, +1);
        break;
    case Qt::Key_Down:
        handled = true;
        StepDigit(row, -1);
        break;
    default:
        break;
    }
}

void StepDigit(const DigitFieldRow &row, int step)
{
    TEdit *const f = row.field;
    const int p = f->SelStart();
    if (p >= 2)
        return;
    const char16_t highest = p == 0 ? row.highestTens : u'9';
    QString text = f->Text();
    if (p >= text.size() || text[p] < u'0' || text[p] > u'9')
        return;
    // Each place wraps on its own: no carry into the other digit.
    char16_t c = char16_t(text[p].unicode() + step);
    if (c > highest)
        c = u'0';
    else if (c < u'0')
        c = highest;
    text[p] = QChar(c);
    f->SetText(text);
    f->SetSelStart(p);
    f->SetSelLength(0);
}

void DigitFieldRules::KeyUp(const DigitFieldRow &row, Qt::Key key) const
{
    TEdit *const f = row.field;
    // The key released counts, not whether its digit was taken: a digit typed
    // into a full field still moves on.
    if (Trimmed(f->Text()).size() < 2 || !IsDigitKey(key) || f->SelStart() < 2)
        return;
    if (row.advanceTo)
        row.advanceTo->SetFocus();
    else
        m_host.FocusNoControl();
}

void DigitFieldRules::MouseDown(const DigitFieldRow &row) const
{
    if (!m_host.InAlarm())
        return;
    TEdit *const f = row.field;
    m_host.MarkEditedInAlarm();
    if (row.mouseDownProcessesMessages)
        m_host.ProcessMessages();
    f->SetSelStart(f->SelStart() + f->SelLength());
    f->SetSelLength(0);
    f->SetFocus();
}
