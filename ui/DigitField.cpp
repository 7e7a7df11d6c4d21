#include "ui/DigitField.h"

#include "ui/ErrorBox.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace velto {

namespace {

// The character a key press types: Ctrl with a letter gives the control code
// (Ctrl+C is 3, Ctrl+V is 22) whatever text the platform attached.
QChar characterOf(const QKeyEvent &e)
{
    if ((e.modifiers() & Qt::ControlModifier) && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
        return QChar(char16_t(e.key() - Qt::Key_A + 1));
    // X11 gives Delete the text DEL, but it is an editing key, not a
    // character to filter.
    if (e.key() == Qt::Key_Delete)
        return QChar();
    return e.text().isEmpty() ? QChar() : e.text().front();
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString asciiDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (isAsciiDigit(c))
            digits += c;
    return digits;
}

// Every change the line edit makes itself passes here before it is shown:
// the part it put in is what lies between what the old and the new text
// have in common at their ends.
class DigitField::PastedDigits final : public QValidator {
public:
    explicit PastedDigits(DigitField *field) : QValidator(field), m_field(field) {}

    State validate(QString &input, int &pos) const override
    {
        if (std::all_of(input.begin(), input.end(), isAsciiDigit))
            return Acceptable;
        const QString &before = m_field->m_accepted;
        qsizetype head = 0;
        while (head < before.size() && head < input.size() && before[head] == input[head])
            ++head;
        qsizetype tail = 0;
        while (tail < before.size() - head && tail < input.size() - head &&
               before[before.size() - 1 - tail] == input[input.size() - 1 - tail])
            ++tail;
        const QString digits = asciiDigits(input.mid(head, input.size() - head - tail));
        if (digits.isEmpty())
            return Invalid; // the line edit keeps what it had
        input = input.left(head) + digits + input.right(tail);
        pos = int(head + digits.size());
        return Acceptable;
    }

private:
    DigitField *m_field;
};

DigitField::DigitField(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new PastedDigits(this));
    // Typing reaches the change rule through textChanged; writes by the
    // program raise it themselves in replaceText.
    connect(this, &QLineEdit::textChanged, this, [this] {
        m_accepted = text();
        run([this](DigitFieldHandler &h) { h.textEdited(*this); });
    });
}

template <typename Event> void DigitField::run(Event &&event)
{
    if (DigitFieldHandler *h = m_handler)
        velto::guarded([&] { event(*h); });
}

void DigitField::replaceText(const QString &value)
{
    if (value == text())
        return;
    {
        const QSignalBlocker blocker(this);
        setText(value);
        setCursorPosition(0);
        m_accepted = text();
    }
    run([this](DigitFieldHandler &h) { h.textEdited(*this); });
}

int DigitField::caret() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void DigitField::setCaret(int position)
{
    setCursorPosition(qBound(0, position, int(text().size())));
}

int DigitField::selectionLength() const
{
    return hasSelectedText() ? int(selectedText().size()) : 0;
}

void DigitField::setSelectionLength(int length)
{
    const int start = caret();
    if (length <= 0)
        setCursorPosition(start);
    else
        setSelection(start, qMin(length, int(text().size()) - start));
}

void DigitField::keyPressEvent(QKeyEvent *e)
{
    PendingKey pending{e, characterOf(*e).isNull()};
    struct Scope {
        DigitField *field;
        PendingKey *outer;
        ~Scope() { field->m_pendingKey = outer; }
    } scope{this, std::exchange(m_pendingKey, &pending)};

    bool handled = false;
    run([&](DigitFieldHandler &h) { h.keyPressed(*this, Qt::Key(e->key()), handled); });
    if (!pending.delivered) {
        pending.delivered = true;
        deliverCharacter(e);
    } else if (!handled && characterOf(*e).isNull()) {
        // A key without a character: caret movement, Delete and the like.
        QLineEdit::keyPressEvent(e);
    } else {
        e->accept();
    }
}

void DigitField::runQueuedEvents()
{
    if (m_pendingKey && !m_pendingKey->delivered) {
        m_pendingKey->delivered = true;
        deliverCharacter(m_pendingKey->event);
    }
    QCoreApplication::processEvents();
}

void DigitField::deliverCharacter(QKeyEvent *e)
{
    // A read-only field ignores typed characters on its own.
    if (!isReadOnly()) {
        QChar c = characterOf(*e);
        run([&](DigitFieldHandler &h) { h.filterCharacter(*this, c); });
        if (c.isNull()) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void DigitField::keyReleaseEvent(QKeyEvent *e)
{
    // A held key repeats its press; only the real release is a key-up.
    if (!e->isAutoRepeat())
        run([&](DigitFieldHandler &h) { h.keyReleased(*this, Qt::Key(e->key())); });
    QLineEdit::keyReleaseEvent(e);
}

void DigitField::mousePressEvent(QMouseEvent *e)
{
    QLineEdit::mousePressEvent(e);
    run([this](DigitFieldHandler &h) { h.mousePressed(*this); });
}

void DigitField::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    run([this](DigitFieldHandler &h) { h.mousePressed(*this); });
}

void DigitField::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // Coming back to the window is no entering of the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    if (e->reason() != Qt::MouseFocusReason)
        selectAll();
    run([this](DigitFieldHandler &h) { h.focusIn(*this); });
}

void DigitField::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    run([this](DigitFieldHandler &h) { h.focusOut(*this); });
}

} // namespace velto
