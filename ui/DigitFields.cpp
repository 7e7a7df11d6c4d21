#include "ui/DigitFields.h"

#include "ui/TEdit.h"

namespace {

constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_DELETE = 46;

// A field character as the rules compare it. The rules were made for
// single-byte code pages, where every character of the upper half sorts
// below '0'; any character outside ASCII does so here, and is kept whole.
int Ord(QChar c)
{
    return c.unicode() < 0x80 ? int(c.unicode()) : -1;
}

bool IsBlank(QChar c)
{
    return c.unicode() <= 32;
}

bool IsDigitKey(int key)
{
    return (key >= '0' && key <= '9') || (key >= 96 && key <= 105);
}

} // namespace

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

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
    const QString t = TrimBlanks(f->Text());
    const bool tooLong = t.size() > 2;
    const bool above59 = row.holdTo59 && t.size() == 2 && Ord(t[0]) > '5';
    if (!tooLong && !above59)
        return;
    const int p = f->SelStart();
    // What the caret stands after was just typed: keep it and drop the
    // character it replaced.
    QString cut = p == 1 ? t.left(1) + t.mid(2, 1) : t.left(2);
    if (row.holdTo59 && !cut.isEmpty() && Ord(cut[0]) > '5')
        cut = QStringLiteral("59");
    f->SetText(cut);
    f->SetSelStart(p);
}

void NormalizeField(TEdit *field)
{
    const QString t = TrimBlanks(field->Text());
    if (t.size() >= 3)
        field->SetText(t.right(2));
    else if (t.isEmpty())
        field->SetText(QStringLiteral("00"));
    else if (t.size() == 1)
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

void DigitFieldRules::AlarmPreambleOf(const DigitFieldRow &row, int key) const
{
    TEdit *const f = row.field;
    const bool collapseOnly = key <= 31 || key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE;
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

void DigitFieldRules::KeyDown(const DigitFieldRow &row, int &key) const
{
    TEdit *const f = row.field;
    if (m_host.InAlarm())
        AlarmPreambleOf(row, key);
    switch (key) {
    case VK_RIGHT:
        if (f->SelStart() > 0) {
            key = 0;
            row.next->SetFocus();
        }
        break;
    case VK_LEFT:
        if (f->SelStart() == 0) {
            row.previous->SetFocus();
            if (row.caretOneInPrevious && row.previous->Text().size() > 1)
                row.previous->SetSelStart(1);
        }
        break;
    case VK_UP:
        key = 0;
        StepDigit(row, +1);
        break;
    case VK_DOWN:
        key = 0;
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

void DigitFieldRules::KeyUp(const DigitFieldRow &row, int &key) const
{
    TEdit *const f = row.field;
    // The key released counts, not whether its digit was taken: a digit typed
    // into a full field still moves on.
    if (TrimBlanks(f->Text()).size() < 2 || !IsDigitKey(key) || f->SelStart() < 2)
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
