// The digit fields, driven by real key and mouse events sent where the
// keyboard focus is, as a user's keys would arrive.

#include "TestWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

using namespace velto;

namespace {

// Puts the text into the field, enters it and places the caret.
void place(DigitField *edit, const QString &text, int caret)
{
    edit->replaceText(text);
    edit->takeFocus();
    // The caret comes last, because a write by the program and the entering of a field both leave
    // it at 0.
    edit->setCaret(caret);
}

// The same toggle stops a running countdown, so this may be called only when none runs. A failing
// QVERIFY leaves just this helper, and the calling test goes on.
void startCountdown(WindowFixture &f, const QString &h, const QString &m, const QString &s)
{
    f.enter(h, m, s);
    f.w->toggleCountdown();
    QVERIFY(f.w->isCounting());
}

// Records the key presses that reach a field: what the field showed when each
// arrived and how many presses were being handled then. Typing goes on while
// the first press is handled: its arrival queues the next key, as the
// keyboard does when the user types faster than the handler runs.
class TypingAhead : public QObject {
public:
    TypingAhead(DigitField *edit, Qt::Key next) : m_edit(edit), m_next(next)
    {
        // The filter sees each event before the field does. QObject takes it off again when the
        // recorder is destroyed.
        edit->installEventFilter(this);
    }
    QStringList arrivals;

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_edit || e->type() != QEvent::KeyPress)
            return false;
        // The two texts go into one arg() call, so a percent sign in either could not be taken for
        // a place marker. An entry reads "5 into 20|1, 1 inside": the key, the field's text and
        // caret before it, and the presses still open.
        arrivals << QString("%1 into %2|%3, %4 inside")
                        .arg(static_cast<QKeyEvent *>(e)->text(), m_edit->text())
                        .arg(m_edit->caret())
                        .arg(m_depth);
        // Only the first arrival queues another key; otherwise each queued key would queue the
        // next without end. The event is allocated with new because postEvent takes ownership. The
        // key's code doubles as its character, which holds for digits.
        if (arrivals.size() == 1)
            QCoreApplication::postEvent(m_edit,
                                        new QKeyEvent(QEvent::KeyPress, m_next, Qt::NoModifier,
                                                      QString(QChar(char16_t(m_next)))));
        ++m_depth;
        // Handed straight to the field's event(): sendEvent would run this filter again and never
        // reach the field. If the field lets waiting events in while it handles this one, they
        // come back through the filter with m_depth already at 1.
        m_edit->event(e);
        --m_depth;
        // The field has had the event by now; returning false would give it the same press a
        // second time.
        return true;
    }

private:
    DigitField *m_edit;
    Qt::Key m_next;
    int m_depth = 0;
};

// The horizontal middle of a field, a little inside the left edge of its text.
QPoint leftEdgeOfText(DigitField *edit)
{
    // The text stands centred, so half the free width is its left edge: a 20-pixel text in a
    // 60-pixel field starts at 20, and the point is at 22. That is before the middle of the first
    // digit, so a click there puts the caret at 0.
    const int width = edit->fontMetrics().horizontalAdvance(edit->text());
    return QPoint((edit->width() - width) / 2 + 2, edit->height() / 2);
}

} // namespace

// Each test builds its own window, or a bare field, so no text, focus or alarm carries over. The
// clipboard is shared by the whole application, and the tests that use it set or clear it first.
class TestDigitFields : public QObject {
    Q_OBJECT

private slots:
    void keystrokes_data();
    void keystrokes();
    void pastedText_data();
    void pastedText();
    void normalizeField_data();
    void normalizeField();
    void leavingAFieldPadsIt_data();
    void leavingAFieldPadsIt();
    void deleteKeyOfX11();
    void enteringAField();
    void autoAdvance_data();
    void autoAdvance();
    void repeatedKeys();
    void clipboardKeysPass();
    void duringCountdown();
    void intoAOneDigitField_data();
    void intoAOneDigitField();
    void caretWhileCounting_data();
    void caretWhileCounting();
    void selectionEditedInAlarm_data();
    void selectionEditedInAlarm();
    void keyQueuedDuringTheAlarmRules_data();
    void keyQueuedDuringTheAlarmRules();
    void editsDuringAlarm_data();
    void editsDuringAlarm();
    void mouseOutsideAlarmMarksNothing();
    void entryTypedInAlarm_data();
    void entryTypedInAlarm();
};

void TestDigitFields::keystrokes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("after");
    // Two carets are checked because a digit moves on only at its release: this one is the old
    // field's after the press, caretAfter belongs to whichever field has the focus in the end.
    QTest::addColumn<int>("caretAfterPress");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("caretAfter");

    // These are QList<int>, not lists of Qt::Key, because the column's type must be matched
    // exactly.
    const QList<int> up{Qt::Key_Up}, down{Qt::Key_Down};
    const QList<int> left{Qt::Key_Left}, right{Qt::Key_Right};
    // clang-format off
    QTest::newRow("M 00|0, 4: overwrites the tens")
        << "minutes" << false << "00" << 0 << QList<int>{Qt::Key_4} << "40" << 1 << "minutes" << 1;
    // The 5 overwrites the 0 and the caret reaches 2. That caret is what makes the release go on
    // to the seconds.
    QTest::newRow("M 40|1, 5: second digit moves on")
        << "minutes" << false << "40" << 1 << QList<int>{Qt::Key_5} << "45" << 2 << "seconds" << 0;
    // 70 is no minute, so the field is held to 59. The caret still moves by one, and the next
    // digit will replace the 9.
    QTest::newRow("M 00|0, 7: held to 59")
        << "minutes" << false << "00" << 0 << QList<int>{Qt::Key_7} << "59" << 1 << "minutes" << 1;
    QTest::newRow("H 00|0, 7: hours take any tens")
        << "hours" << false << "00" << 0 << QList<int>{Qt::Key_7} << "70" << 1 << "hours" << 1;
    // This row and the next test both ends of the range of digit keys that move on, 9 and 0.
    QTest::newRow("H 45|1, 9: the top digit key moves on")
        << "hours" << false << "45" << 1 << QList<int>{Qt::Key_9} << "49" << 2 << "minutes" << 0;
    QTest::newRow("M 45|1, 0: the lowest digit key moves on")
        << "minutes" << false << "45" << 1 << QList<int>{Qt::Key_0} << "40" << 2 << "seconds" << 0;
    // The field is full with the caret at its end, so the digit goes nowhere, yet its release
    // moves on all the same. After the seconds that means to no control, and the -1 is then not
    // compared.
    QTest::newRow("S 45|2, 1: dropped, no control after")
        << "seconds" << false << "45" << 2 << QList<int>{Qt::Key_1} << "45" << 2 << "none" << -1;
    // One digit is left and the caret is at 1, so the release does not move on.
    QTest::newRow("M 45|2, Backspace")
        << "minutes" << false << "45" << 2 << QList<int>{Qt::Key_Backspace} << "4" << 1 << "minutes" << 1;
    // The 8 is added after the remaining 4. The caret is at 2 again, so the release moves on as
    // for any second digit.
    QTest::newRow("M 45|2, Backspace then 8")
        << "minutes" << false << "45" << 2 << QList<int>{Qt::Key_Backspace, Qt::Key_8} << "48" << 2
        << "seconds" << 0;
    QTest::newRow("M 40|1, a: letters refused")
        << "minutes" << false << "40" << 1 << QList<int>{Qt::Key_A} << "40" << 1 << "minutes" << 1;
    QTest::newRow("H 40|1, + refused")
        << "hours" << false << "40" << 1 << QList<int>{Qt::Key_Plus} << "40" << 1 << "hours" << 1;
    // Up and Down turn one digit by itself, without touching its neighbour. The tens of minutes
    // and seconds run from 0 to 5, those of the hours from 0 to 9, and the units from 0 to 9
    // everywhere.
    QTest::newRow("M 50|0, Up wraps the tens at 5")
        << "minutes" << false << "50" << 0 << up << "00" << 0 << "minutes" << 0;
    // 59 becomes 50, not 00: the tens stay, and so do the minutes.
    QTest::newRow("S 59|1, Up wraps the units, no carry")
        << "seconds" << false << "59" << 1 << up << "50" << 1 << "seconds" << 1;
    QTest::newRow("S 05|0, Down wraps the tens to 5")
        << "seconds" << false << "05" << 0 << down << "55" << 0 << "seconds" << 0;
    QTest::newRow("H 09|1, Up")
        << "hours" << false << "09" << 1 << up << "00" << 1 << "hours" << 1;
    QTest::newRow("H 00|0, Down wraps the tens to 9")
        << "hours" << false << "00" << 0 << down << "90" << 0 << "hours" << 0;
    QTest::newRow("S 30|1, Down no borrow")
        << "seconds" << false << "30" << 1 << down << "39" << 1 << "seconds" << 1;
    // Up and Down act on the digit after the caret; at the end of the text there is none.
    QTest::newRow("H 45|2, Up at caret 2 does nothing")
        << "hours" << false << "45" << 2 << up << "45" << 2 << "hours" << 2;
    QTest::newRow("M 4|1, Up past the end does nothing")
        << "minutes" << false << "4" << 1 << up << "4" << 1 << "minutes" << 1;
    // From here to the seconds' 18|1 the steps land exactly on 0 or on the top digit without
    // wrapping, so a limit that is off by one shows. 41|0 in the minutes, for instance, must reach
    // 51 and not turn to 01.
    QTest::newRow("H 18|0, Down onto 0")
        << "hours" << false << "18" << 0 << down << "08" << 0 << "hours" << 0;
    QTest::newRow("H 81|1, Down onto 0")
        << "hours" << false << "81" << 1 << down << "80" << 1 << "hours" << 1;
    QTest::newRow("H 81|0, Up onto the top 9")
        << "hours" << false << "81" << 0 << up << "91" << 0 << "hours" << 0;
    QTest::newRow("H 18|1, Up onto the top 9")
        << "hours" << false << "18" << 1 << up << "19" << 1 << "hours" << 1;
    QTest::newRow("M 18|0, Down onto 0")
        << "minutes" << false << "18" << 0 << down << "08" << 0 << "minutes" << 0;
    QTest::newRow("M 41|1, Down onto 0")
        << "minutes" << false << "41" << 1 << down << "40" << 1 << "minutes" << 1;
    QTest::newRow("M 41|0, Up onto the top 5")
        << "minutes" << false << "41" << 0 << up << "51" << 0 << "minutes" << 0;
    QTest::newRow("M 18|1, Up onto the top 9")
        << "minutes" << false << "18" << 1 << up << "19" << 1 << "minutes" << 1;
    QTest::newRow("S 18|0, Down onto 0")
        << "seconds" << false << "18" << 0 << down << "08" << 0 << "seconds" << 0;
    QTest::newRow("S 41|1, Down onto 0")
        << "seconds" << false << "41" << 1 << down << "40" << 1 << "seconds" << 1;
    QTest::newRow("S 41|0, Up onto the top 5")
        << "seconds" << false << "41" << 0 << up << "51" << 0 << "seconds" << 0;
    QTest::newRow("S 18|1, Up onto the top 9")
        << "seconds" << false << "18" << 1 << up << "19" << 1 << "seconds" << 1;
    // With a single digit in the field a typed one goes in front of it, giving 54. Overwriting, as
    // in a full field, would leave just 5.
    QTest::newRow("M 4|0, 5: typed in front of the one digit")
        << "minutes" << false << "4" << 0 << QList<int>{Qt::Key_5} << "54" << 1 << "minutes" << 1;
    // The insertion gives 74, above the limit for minutes, so it is held to 59. The hours in the
    // next row keep 74.
    QTest::newRow("M 4|0, 7: in front of the one digit, held to 59")
        << "minutes" << false << "4" << 0 << QList<int>{Qt::Key_7} << "59" << 1 << "minutes" << 1;
    QTest::newRow("H 4|0, 7: in front of the one digit, hours keep both")
        << "hours" << false << "4" << 0 << QList<int>{Qt::Key_7} << "74" << 1 << "hours" << 1;
    // The 5 goes in front and gives 54 with the caret at 1; there are two digits now, so the 6
    // overwrites the 4.
    QTest::newRow("H 4|0, 5 then 6: the second digit typed moves on")
        << "hours" << false << "4" << 0 << QList<int>{Qt::Key_5, Qt::Key_6} << "56" << 2
        << "minutes" << 0;
    QTest::newRow("S 4|1, 5: after the one digit, no control after")
        << "seconds" << false << "4" << 1 << QList<int>{Qt::Key_5} << "45" << 2 << "none" << -1;
    // The result is 5 and not 05: padding belongs to leaving a field, and the focus has stayed.
    QTest::newRow("M 4|0, Up steps the one digit")
        << "minutes" << false << "4" << 0 << up << "5" << 0 << "minutes" << 0;
    QTest::newRow("M 4|0, Right moves the caret past the one digit")
        << "minutes" << false << "4" << 0 << right << "4" << 1 << "minutes" << 1;
    // Caret 1 is the end of a one-digit text, so Right leaves the field, and leaving pads it to
    // 04.
    QTest::newRow("M 4|1, Right moves on, the one digit padded")
        << "minutes" << false << "4" << 1 << right << "04" << 0 << "seconds" << 0;
    // In a full field Right leaves from caret 1 already, without a stop at 2. The old field keeps
    // its caret.
    QTest::newRow("H 12|1, Right moves on")
        << "hours" << false << "12" << 1 << right << "12" << 1 << "minutes" << 0;
    QTest::newRow("H 12|0, Right moves the caret")
        << "hours" << false << "12" << 0 << right << "12" << 1 << "hours" << 1;
    // Moving left enters a full field at caret 1, before its second digit, so that repeated Left
    // presses visit each digit in turn.
    QTest::newRow("M 37|0, Left lands between the hours' digits")
        << "minutes" << false << "37" << 0 << left << "37" << 0 << "hours" << 1;
    // The wrap from the hours to the seconds is different: it enters at 0, not at 1.
    QTest::newRow("H 12|0, Left wraps to the seconds at 0")
        << "hours" << false << "12" << 0 << left << "12" << 0 << "seconds" << 0;
    QTest::newRow("S 37|1, Left moves the caret")
        << "seconds" << false << "37" << 1 << left << "37" << 0 << "seconds" << 0;
    QTest::newRow("S 37|2, Right wraps to the hours")
        << "seconds" << false << "37" << 2 << right << "37" << 2 << "hours" << 0;
    // The alarm rows expect what the same keys do outside the alarm. They also check, through the
    // stop at the end of the test, that the entry counts as edited.
    QTest::newRow("alarm, M 00|0, 3: as outside the alarm")
        << "minutes" << true << "00" << 0 << QList<int>{Qt::Key_3} << "30" << 1 << "minutes" << 1;
    QTest::newRow("alarm, M 30|1, 5: second digit moves on")
        << "minutes" << true << "30" << 1 << QList<int>{Qt::Key_5} << "35" << 2 << "seconds" << 0;
    QTest::newRow("alarm, H 00|0, 3")
        << "hours" << true << "00" << 0 << QList<int>{Qt::Key_3} << "30" << 1 << "hours" << 1;
    QTest::newRow("alarm, S 00|0, 3")
        << "seconds" << true << "00" << 0 << QList<int>{Qt::Key_3} << "30" << 1 << "seconds" << 1;
    QTest::newRow("alarm, M 00|0, Up steps the tens")
        << "minutes" << true << "00" << 0 << up << "10" << 0 << "minutes" << 0;
    QTest::newRow("alarm, M 00|0, CapsLock: collapse only")
        << "minutes" << true << "00" << 0 << QList<int>{Qt::Key_CapsLock} << "00" << 0 << "minutes" << 0;
    QTest::newRow("alarm, M 00|0, Right: collapse only")
        << "minutes" << true << "00" << 0 << right << "00" << 1 << "minutes" << 1;
    QTest::newRow("alarm, M 00|0, Shift: collapse only")
        << "minutes" << true << "00" << 0 << QList<int>{Qt::Key_Shift} << "00" << 0 << "minutes" << 0;
    // With nothing selected the collapse changes nothing, and Delete then takes the digit after
    // caret 0.
    QTest::newRow("alarm, M 00|0, Delete: collapse only, then deletes")
        << "minutes" << true << "00" << 0 << QList<int>{Qt::Key_Delete} << "0" << 0 << "minutes" << 0;
    QTest::newRow("alarm, M 00|0, F5: the caret stays")
        << "minutes" << true << "00" << 0 << QList<int>{Qt::Key_F5} << "00" << 0 << "minutes" << 0;
    // clang-format on
}

// Each key is pressed where the focus is and released where the focus is
// then; text and caret are read after the last press, focus after its release.
void TestDigitFields::keystrokes()
{
    QFETCH(QString, field);
    QFETCH(bool, alarm);
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QList<int>, keys);
    QFETCH(QString, after);
    QFETCH(int, caretAfterPress);
    QFETCH(QString, focusAfter);
    QFETCH(int, caretAfter);
    WindowFixture f;
    f.show();
    // The alarm comes before the text is placed, because reaching it runs a countdown that writes
    // the fields itself.
    if (alarm)
        f.reachAlarm();
    DigitField *edit = f.field(field);
    place(edit, before, caret);

    // Earlier keys are typed whole, so their releases may already move the focus. The last one is
    // split into press and release to allow a look in between.
    for (int i = 0; i < keys.size() - 1; ++i)
        f.type(keys[i]);
    f.press(keys.last());
    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->caret(), caretAfterPress);
    // For an arrow that changed fields this release arrives in the new field, where it must not
    // move the focus again.
    f.release(keys.last());

    QCOMPARE(f.focus(), focusAfter);
    // No field belongs to "none", so the caret is compared only when a field has the focus.
    if (DigitField *now = f.field(focusAfter)) {
        QCOMPARE(now->caret(), caretAfter);
        QCOMPARE(now->selectionLength(), 0);
    }
    if (alarm)
        QVERIFY(f.stopKeepsEdit());
}

void TestDigitFields::pastedText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<bool>("byMenu"); // the menu's Paste, else Ctrl+V
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    // With a length of 0 the selection's start is simply the caret.
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
    // clang-format off
    QTest::newRow("123 into hours at 0: first two")
        << "hours" << false << false << "00" << 0 << 0 << "123" << "12" << 2;
    // The 9 put in front of 12 gives 912, and the middle digit is dropped. The result, 92 with the
    // caret at 1, is the same as typing 9 over the 1.
    QTest::newRow("one digit at 0: first and third")
        << "hours" << false << false << "12" << 0 << 0 << "9" << "92" << 1;
    QTest::newRow("over the whole text")
        << "hours" << false << false << "00" << 0 << 2 << "345" << "34" << 2;
    // At the end of a full field the new digit would be the third, and it is cut. The seconds then
    // read 00 like the rest, so this entry cannot be started.
    QTest::newRow("at the end: dropped")
        << "seconds" << false << false << "00" << 2 << 0 << "9" << "00" << 2;
    // A sign goes while its digit stays: only the characters 0 to 9 are taken, and the text is not
    // read as a number.
    QTest::newRow("-5 over the minutes: 5")
        << "minutes" << false << false << "00" << 0 << 2 << "-5" << "5" << 1;
    QTest::newRow("+3 over the seconds: 3")
        << "seconds" << false << false << "00" << 0 << 2 << "+3" << "3" << 1;
    QTest::newRow("1. by the menu: 1")
        << "hours" << false << true << "00" << 0 << 2 << "1." << "1" << 1;
    // Just the 1 remains of the clipboard; 100 is cut to 10, and the caret stands after the one
    // digit that came in.
    QTest::newRow("1: at 0: 1 before the 00, cut")
        << "hours" << false << false << "00" << 0 << 0 << "1:" << "10" << 1;
    QTest::newRow("0x over the minutes: 0")
        << "minutes" << false << false << "12" << 0 << 2 << "0x" << "0" << 1;
    QTest::newRow("digits among letters and blanks")
        << "seconds" << false << true << "00" << 0 << 2 << " 1a2 " << "12" << 2;
    // The 7 gives 70 after the cut, and the limit for minutes then makes it 59, as for a typed 7.
    QTest::newRow("7x at 0 in the minutes: held to 59")
        << "minutes" << false << false << "00" << 0 << 0 << "7x" << "59" << 1;
    // A paste without digits must not delete the selection either: 34 was selected and is still
    // there.
    QTest::newRow("a letter alone changes nothing")
        << "minutes" << false << false << "34" << 0 << 2 << "x" << "34" << 0;
    // Unicode calls these digits too, and QChar::isDigit accepts them, so the filter has to test
    // for the ASCII range.
    QTest::newRow("Arabic-Indic digits change nothing")
        << "seconds" << false << false << "21" << 1 << 0 << "٣٤" << "21" << 1;
    QTest::newRow("full-width digits change nothing")
        << "hours" << false << true << "05" << 0 << 2 << "３４" << "05" << 0;
    // This character takes two UTF-16 units, and neither may slip through as half a character.
    QTest::newRow("outside the basic plane changes nothing")
        << "hours" << false << false << "00" << 1 << 0 << "😀" << "00" << 1;
    QTest::newRow("alarm: -5 at 0 in the minutes")
        << "minutes" << true << false << "00" << 0 << 0 << "-5" << "50" << 1;
    QTest::newRow("alarm: 0x4 at 0 in the seconds")
        << "seconds" << true << false << "00" << 0 << 0 << "0x4" << "04" << 2;
    QTest::newRow("alarm: a letter alone changes nothing")
        << "hours" << true << false << "00" << 0 << 2 << "h" << "00" << 0;
    // clang-format on
}

// Only the ASCII digits of a paste reach the field, then the change rule cuts
// them; what shows can always be started, or stops the alarm with the pasted
// entry kept.
void TestDigitFields::pastedText()
{
    QFETCH(QString, field);
    QFETCH(bool, alarm);
    QFETCH(bool, byMenu);
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);
    WindowFixture f;
    f.show();
    if (alarm)
        f.reachAlarm();
    else
        f.enter("00", "00", "01");
    DigitField *edit = f.field(field);
    place(edit, before, selStart);
    // Set after place(), which puts the caret at the selection's start and leaves nothing
    // selected.
    edit->setSelectionLength(selLength);
    QApplication::clipboard()->setText(clipboard);

    if (byMenu)
        edit->paste();
    else
        f.type(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->caret(), caretAfter);

    // Read before Return is pressed, because starting or stopping may write the fields.
    const QStringList entry = f.fields();
    const QString digits = entry.join("");
    // The texts are joined and not read as numbers, as a field may hold one digit: 00, 0 and 01
    // give 00001, with four zeros in five characters, so not zero.
    const bool zero = digits.count('0') == digits.size();
    f.type(Qt::Key_Return);
    if (alarm) {
        QVERIFY(!f.w->running());
        // Pasted in the alarm, the entry is kept as typed would be.
        QCOMPARE(f.fields(), entry);
    } else {
        // Outside the alarm Return starts the countdown unless every digit is a zero, which leaves
        // nothing to count.
        QCOMPARE(f.w->isCounting(), !zero);
    }
}

void TestDigitFields::normalizeField_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty") << ""
                           << "00";
    // Two blanks already make two characters, so the blanks have to go before the length is looked
    // at.
    QTest::newRow("blanks only") << "  "
                                 << "00";
    QTest::newRow("one digit") << "7"
                               << "07";
    QTest::newRow("one digit between blanks") << " 7\t"
                                              << "07";
    // One character but two bytes in UTF-8: the padding counts characters, otherwise this text
    // would pass as full. Leaving a field does not check for digits.
    QTest::newRow("one character outside ASCII") << "é"
                                                 << "0é";
    QTest::newRow("two digits") << "12"
                                << "12";
    QTest::newRow("two with blanks: the blanks never come in") << " 12 "
                                                               << "12";
    // The last two are kept here, while the rule for changes keeps the first two of a long paste.
    // The two must not be swapped.
    QTest::newRow("three: the last two") << "123"
                                         << "23";
    QTest::newRow("five with blanks: the last two") << " 12345 "
                                                    << "45";
}

// On a bare field, so that no change rule shortens the text first.
void TestDigitFields::normalizeField()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    // The function under test has the same name as this slot, which would hide it here; the
    // leading colons below reach the free function.
    DigitField edit(nullptr);
    edit.setText(before);
    ::normalizeField(&edit);
    QCOMPARE(edit.text(), after);
}

void TestDigitFields::leavingAFieldPadsIt_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QList<int>>("edit");
    QTest::addColumn<QString>("after");
    QTest::newRow("S 45, Backspace, leave: 04")
        << "seconds" << QList<int>{Qt::Key_End, Qt::Key_Backspace} << "04";
    // End puts the caret at 2, and two Backspaces empty the field. An empty field is allowed while
    // it has the focus and becomes 00 when left.
    QTest::newRow("M emptied, leave: 00")
        << "minutes" << QList<int>{Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace} << "00";
    // No End is needed: the caret is at 0, and Delete takes the 4 after it, leaving 5.
    QTest::newRow("H 45, Delete at 0, leave: 05") << "hours" << QList<int>{Qt::Key_Delete} << "05";
}

// Leaving by Tab runs the exit rule on the old field before the new one is
// entered.
void TestDigitFields::leavingAFieldPadsIt()
{
    QFETCH(QString, field);
    QFETCH(QList<int>, edit);
    QFETCH(QString, after);
    WindowFixture f;
    f.show();
    DigitField *e = f.field(field);
    place(e, "45", 0);
    for (int key : edit)
        f.type(key);
    f.type(Qt::Key_Tab);
    QCOMPARE(e->text(), after);
    QVERIFY(f.focus() != field);
}

// X11 gives Delete the text DEL: it still deletes, it is no typed character.
void TestDigitFields::deleteKeyOfX11()
{
    WindowFixture f;
    TestWindow &w = f.show();
    place(w.hours(), "45", 0);
    // Built by hand because the text matters: a filter that looks only at the text would take DEL
    // for a typed character and refuse it. sendEvent takes no ownership, so the event can live on
    // the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QApplication::sendEvent(w.hours(), &press);
    QCOMPARE(w.hours()->text(), QString("5"));
    QCOMPARE(w.hours()->caret(), 0);
}

void TestDigitFields::enteringAField()
{
    WindowFixture f;
    TestWindow &w = f.show();
    w.seconds()->replaceText("37");
    // Entered by the program: caret 0, nothing selected.
    w.seconds()->takeFocus();
    QCOMPARE(w.seconds()->caret(), 0);
    QCOMPARE(w.seconds()->selectionLength(), 0);
    // Entered by Shift+Tab: the same.
    f.type(Qt::Key_Backtab, Qt::ShiftModifier);
    // A line edit in Qt normally selects its whole text when entered by Tab or Shift+Tab. Here
    // that must not remain, or the first digit typed would replace both.
    QCOMPARE(f.focus(), QString("minutes"));
    QCOMPARE(w.minutes()->caret(), 0);
    QCOMPARE(w.minutes()->selectionLength(), 0);
    // Entered by the mouse: the caret stands where the press was.
    QTest::mouseClick(w.seconds(), Qt::LeftButton, {},
                      QPoint(w.seconds()->width() - 5, w.seconds()->height() / 2));
    // The press was near the right edge, beyond the centred text, so the caret goes to its end.
    // The rule that enters at 0 must not override the mouse.
    QCOMPARE(f.focus(), QString("seconds"));
    QCOMPARE(w.seconds()->caret(), 2);
    QCOMPARE(w.seconds()->selectionLength(), 0);
}

void TestDigitFields::autoAdvance_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("H, top row") << "hours" << false << "minutes";
    // Keypad digits carry a modifier, which must not make them pass for a shortcut or keep them
    // from moving on.
    QTest::newRow("M, keypad") << "minutes" << true << "seconds";
    QTest::newRow("S, keypad: no control") << "seconds" << true << "none";
    QTest::newRow("S, top row: no control") << "seconds" << false << "none";
}

void TestDigitFields::autoAdvance()
{
    QFETCH(QString, field);
    QFETCH(bool, keypad);
    QFETCH(QString, focusAfter);
    WindowFixture f;
    f.show();
    place(f.field(field), "20", 1);
    const Qt::KeyboardModifiers mods = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    f.press(Qt::Key_4, mods);
    // The 4 has filled the field, but the focus waits for the release. Moving at the press would
    // send the release, and any repeat of a held key, to the next field.
    QCOMPARE(f.focus(), field);
    f.release(Qt::Key_4, mods);
    QCOMPARE(f.field(field)->text(), QString("24"));
    QCOMPARE(f.focus(), focusAfter);
}

// A held key repeats its press; only the real release moves on.
void TestDigitFields::repeatedKeys()
{
    WindowFixture f;
    TestWindow &w = f.show();
    place(w.hours(), "00", 0);
    f.type(Qt::Key_1);
    QCOMPARE(w.hours()->text(), QString("10"));
    // The third argument marks the event as an automatic repeat. The second 1 fills the field: 10
    // becomes 11.
    f.press(Qt::Key_1, Qt::NoModifier, true);
    QCOMPARE(w.hours()->text(), QString("11"));
    QCOMPARE(w.hours()->caret(), 2);
    // At caret 2 a repeated release is no key-up: the focus stays.
    f.release(Qt::Key_1, Qt::NoModifier, true);
    QCOMPARE(f.focus(), QString("hours"));
    // The field is full and still has the focus, so further repeats are dropped and do not spill
    // into the minutes.
    f.press(Qt::Key_1, Qt::NoModifier, true);
    QCOMPARE(w.hours()->text(), QString("11"));
    f.release(Qt::Key_1);
    QCOMPARE(f.focus(), QString("minutes"));
}

// Copy, cut and undo reach the field although the filter refuses letters.
void TestDigitFields::clipboardKeysPass()
{
    WindowFixture f;
    TestWindow &w = f.show();
    place(w.minutes(), "42", 0);
    w.minutes()->selectAll();
    // Cleared first, so that text left by another test cannot pass for a successful copy.
    QApplication::clipboard()->clear();
    f.type(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("42"));
    f.type(Qt::Key_X, Qt::ControlModifier);
    // The cut leaves the field empty and not 00, since it still has the focus.
    QCOMPARE(w.minutes()->text(), QString());
    f.type(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.minutes()->text(), QString("42"));
}

// Counting: typed characters are refused, the arrows still move and Up and
// Down still step until the next refresh.
void TestDigitFields::duringCountdown()
{
    WindowFixture f;
    TestWindow &w = f.show();
    startCountdown(f, "01", "20", "00");
    // Starting takes the focus away, so the test has to enter a field again before it types.
    QCOMPARE(f.focus(), QString("none"));
    w.minutes()->takeFocus();
    f.type(Qt::Key_3);
    QCOMPARE(w.minutes()->text(), QString("20"));
    QCOMPARE(w.minutes()->caret(), 0);
    f.type(Qt::Key_Up);
    // The step changes the shown text only; the countdown does not learn of it.
    QCOMPARE(w.minutes()->text(), QString("30"));
    f.type(Qt::Key_Right);
    QCOMPARE(w.minutes()->caret(), 1);
    f.type(Qt::Key_Right);
    QCOMPARE(f.focus(), QString("seconds"));
    f.type(Qt::Key_Left);
    QCOMPARE(f.focus(), QString("minutes"));
    QCOMPARE(w.minutes()->caret(), 1);
    f.platform.advance(1000);
    w.tick();
    // 01:20:00 less a second. The stepped 30 is gone, because the refresh writes from the time
    // left and not from the fields.
    QCOMPARE(f.fields(), (QStringList{"01", "19", "59"}));
    QVERIFY(w.isCounting());
}

void TestDigitFields::intoAOneDigitField_data()
{
    QTest::addColumn<bool>("putBack"); // the one digit put back by a stop
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("into");
    QTest::addColumn<QList<int>>("next");
    QTest::addColumn<QString>("textThere");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("caretAfter");
    // clang-format off
    QTest::newRow("S 37|0, Left into M 4: caret 0, 5 goes in front")
        << false << "seconds" << 0 << int(Qt::Key_Left) << "minutes" << QList<int>{Qt::Key_5}
        << "54" << "minutes" << 1;
    // The hours hold one digit, so Left enters at 0 and not at 1. The next Left therefore leaves
    // at once, pads the hours to 04 and wraps to the seconds.
    QTest::newRow("M 37|0, Left into H 4: caret 0, Left goes on to S")
        << false << "minutes" << 0 << int(Qt::Key_Left) << "hours" << QList<int>{Qt::Key_Left}
        << "04" << "seconds" << 0;
    // The 5 goes in front of the 4, the 6 replaces the 4, and the full field moves on.
    QTest::newRow("M 37|0, Left into H 4: 5 then 6 give 56 and move on")
        << false << "minutes" << 0 << int(Qt::Key_Left) << "hours"
        << QList<int>{Qt::Key_5, Qt::Key_6} << "56" << "minutes" << 0;
    QTest::newRow("H 37|0, Left into S 4: caret 0, 7 gives 59")
        << false << "hours" << 0 << int(Qt::Key_Left) << "seconds" << QList<int>{Qt::Key_7}
        << "59" << "seconds" << 1;
    // The first Right only enters at 0, the second passes the 4, and the 5 is then added behind
    // it. 45 is full, so the release moves on.
    QTest::newRow("H 37|1, Right into M 4: caret 0, Right then 5 give 45 and move on")
        << false << "hours" << 1 << int(Qt::Key_Right) << "minutes"
        << QList<int>{Qt::Key_Right, Qt::Key_5} << "45" << "seconds" << 0;
    QTest::newRow("S 37|2, Right into H 4: caret 0, Up steps it")
        << false << "seconds" << 2 << int(Qt::Key_Right) << "hours" << QList<int>{Qt::Key_Up}
        << "5" << "hours" << 0;
    // Here the 4 comes from the entry that a stop restored, text for text, and the arrows must
    // treat it like one written directly.
    QTest::newRow("put back by a stop, M 37|1, Right into S 4: 5 goes in front")
        << true << "minutes" << 1 << int(Qt::Key_Right) << "seconds" << QList<int>{Qt::Key_5}
        << "54" << "seconds" << 1;
    QTest::newRow("put back by a stop, M 37|0, Left into H 4: Left goes on to S")
        << true << "minutes" << 0 << int(Qt::Key_Left) << "hours" << QList<int>{Qt::Key_Left}
        << "04" << "seconds" << 0;
    // clang-format on
}

// A field that holds one digit, as Velto.ini may leave it (the restore writes
// it as the program does) or a stop puts it back: the arrows from a
// neighbour enter it at caret 0 (Left puts the caret at 1 only in a field of
// two characters), and the next keys act from there.
void TestDigitFields::intoAOneDigitField()
{
    QFETCH(bool, putBack);
    QFETCH(QString, from);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(QString, into);
    QFETCH(QList<int>, next);
    QFETCH(QString, textThere);
    QFETCH(QString, focusAfter);
    QFETCH(int, caretAfter);
    WindowFixture f;
    TestWindow &w = f.show();
    DigitField *const there = f.field(into);
    f.enter("00", "00", "00");
    // Written by the program and never entered, so no exit rule pads it to 04.
    there->replaceText("4");
    if (putBack) {
        w.toggleCountdown();
        QVERIFY(w.isCounting());
        f.platform.advance(1000);
        QVERIFY(w.tick());
        // Shows that the countdown really overwrote the field, for example with 03; without this
        // check the comparison with "4" after the stop would prove nothing.
        QVERIFY(there->text() != "4");
        w.toggleCountdown();
        QVERIFY(!w.running());
    }
    QCOMPARE(there->text(), QString("4"));
    // The focus starts in the neighbour. The field under test is first entered by the arrow key
    // itself.
    place(f.field(from), "37", caret);

    f.type(key);
    QCOMPARE(f.focus(), into);
    // This is the point of the test: at caret 1 the next digit would be added behind the 4, and
    // Left would need one press more to leave.
    QCOMPARE(there->caret(), 0);
    QCOMPARE(there->selectionLength(), 0);
    for (int k : next)
        f.type(k);
    QCOMPARE(there->text(), textThere);
    QCOMPARE(f.focus(), focusAfter);
    QCOMPARE(f.field(focusAfter)->caret(), caretAfter);
}

void TestDigitFields::caretWhileCounting_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("ms"); // from the start to the tick
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("caretAfterTick");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("caretAfter");
    // The entry 01:20:30.
    // clang-format off
    QTest::newRow("S|1 refreshed to 29: caret 0, Up steps the tens")
        << "seconds" << 1 << 1000 << "29" << 0 << int(Qt::Key_Up) << "39" << "seconds" << 0;
    QTest::newRow("S|1 refreshed to 29: Down steps the tens")
        << "seconds" << 1 << 1000 << "29" << 0 << int(Qt::Key_Down) << "19" << "seconds" << 0;
    // A caret kept at 1 would make this Right leave the field. From 0 it only moves between the
    // digits.
    QTest::newRow("S|1 refreshed to 29: Right moves the caret")
        << "seconds" << 1 << 1000 << "29" << 0 << int(Qt::Key_Right) << "29" << "seconds" << 1;
    QTest::newRow("S|1 refreshed to 29: Left moves to the minutes")
        << "seconds" << 1 << 1000 << "29" << 0 << int(Qt::Key_Left) << "29" << "minutes" << 1;
    // After 100 ms the time left is 29.9 s, rounded up to 30, so the text is the same and the
    // caret is left alone. Up then turns the 0 to 1.
    QTest::newRow("S|1 still 30: the caret stays, Up steps the units")
        << "seconds" << 1 << 100 << "30" << 1 << int(Qt::Key_Up) << "31" << "seconds" << 1;
    // The second has passed but the minutes still read 20, so their caret stays at 1 and Down
    // wraps the units from 0 to 9. Each field is judged by its own text.
    QTest::newRow("M|1 still 20: the caret stays, Down steps the units")
        << "minutes" << 1 << 1000 << "20" << 1 << int(Qt::Key_Down) << "29" << "minutes" << 1;
    QTest::newRow("M|1 still 20: Right moves on to the seconds")
        << "minutes" << 1 << 1000 << "20" << 1 << int(Qt::Key_Right) << "20" << "seconds" << 0;
    // 31 s take 01:20:30 to 01:19:59. The minutes change, so the caret falls to 0 and a single
    // Left leaves for the hours.
    QTest::newRow("M|1 refreshed to 19: caret 0, Left moves to the hours")
        << "minutes" << 1 << 31000 << "19" << 0 << int(Qt::Key_Left) << "19" << "hours" << 1;
    // clang-format on
}

// While counting the refresh writes the fields: a field whose text changes
// has its caret at 0, as after any write by the program, and one that keeps
// its text keeps its caret; the keys then act from where the caret stands.
void TestDigitFields::caretWhileCounting()
{
    QFETCH(QString, field);
    QFETCH(int, caret);
    QFETCH(int, ms);
    QFETCH(QString, shown);
    QFETCH(int, caretAfterTick);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(QString, focusAfter);
    QFETCH(int, caretAfter);
    WindowFixture f;
    TestWindow &w = f.show();
    startCountdown(f, "01", "20", "30");
    DigitField *const edit = f.field(field);
    // After the start, because starting leaves no field focused.
    edit->takeFocus();
    edit->setCaret(caret);
    f.platform.advance(std::uint32_t(ms));
    QVERIFY(w.tick());
    QCOMPARE(edit->text(), shown);
    // A refresh may reset the caret but must not take the focus from the user.
    QCOMPARE(f.focus(), field);
    QCOMPARE(edit->caret(), caretAfterTick);

    f.type(key);
    QCOMPARE(edit->text(), after);
    QCOMPARE(f.focus(), focusAfter);
    QCOMPARE(f.field(focusAfter)->caret(), caretAfter);
    QVERIFY(w.isCounting());
}

void TestDigitFields::selectionEditedInAlarm_data()
{
    QTest::addColumn<QString>("field");
    // "drag", "double-click", "Shift+Right" at 0, "Shift+Left" at 2
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfterPress");
    QTest::addColumn<QString>("focusAfter");
    // Each field holds 45 when the selection is made.
    // clang-format off
    QTest::newRow("M, Shift+Right, Delete: collapsed, the first digit goes")
        << "minutes" << "Shift+Right" << 0 << 1 << int(Qt::Key_Delete) << "5" << 0 << "minutes";
    // Backspace deletes the selection itself, the 4, while Delete in the row before drops the
    // selection and deletes the digit after the caret. With one digit selected at the start both
    // leave 5; the rows with both digits selected tell them apart.
    QTest::newRow("M, Shift+Right, Backspace: the selection goes")
        << "minutes" << "Shift+Right" << 0 << 1 << int(Qt::Key_Backspace) << "5" << 0 << "minutes";
    QTest::newRow("M, Shift+Right, 2: typed over")
        << "minutes" << "Shift+Right" << 0 << 1 << int(Qt::Key_2) << "25" << 1 << "minutes";
    // The caret ends behind the selected 4, at 1, so the 5 is the digit that steps: 46, not 55.
    QTest::newRow("M, Shift+Right, Up: the digit after the selection steps")
        << "minutes" << "Shift+Right" << 0 << 1 << int(Qt::Key_Up) << "46" << 1 << "minutes";
    QTest::newRow("M, Shift+Right, Down: the digit after the selection steps")
        << "minutes" << "Shift+Right" << 0 << 1 << int(Qt::Key_Down) << "44" << 1 << "minutes";
    // The caret drops to the selection's start, 0, and from there Left leaves the field in the
    // same press.
    QTest::newRow("M, Shift+Right, Left: collapsed at its start, on to the hours")
        << "minutes" << "Shift+Right" << 0 << 1 << int(Qt::Key_Left) << "45" << 0 << "hours";
    QTest::newRow("M, Shift+Right, Right: collapsed at its start, the caret to 1")
        << "minutes" << "Shift+Right" << 0 << 1 << int(Qt::Key_Right) << "45" << 1 << "minutes";
    QTest::newRow("M, Shift+Right, Shift: collapsed at its start")
        << "minutes" << "Shift+Right" << 0 << 1 << int(Qt::Key_Shift) << "45" << 0 << "minutes";
    QTest::newRow("M, Shift+Right, Escape: collapsed at its start")
        << "minutes" << "Shift+Right" << 0 << 1 << int(Qt::Key_Escape) << "45" << 0 << "minutes";
    // Only the 5 is selected. The 2 replaces it, the caret reaches 2, and the release moves on to
    // no control.
    QTest::newRow("S, Shift+Left, 2: typed over, no control after")
        << "seconds" << "Shift+Left" << 1 << 1 << int(Qt::Key_2) << "42" << 2 << "none";
    QTest::newRow("S, Shift+Left, Delete: collapsed, the second digit goes")
        << "seconds" << "Shift+Left" << 1 << 1 << int(Qt::Key_Delete) << "4" << 1 << "seconds";
    // The usual double-click selection is undone, with the caret at the end. The field counts as
    // full, so the 2 is dropped and its release still moves on.
    QTest::newRow("M, double-clicked: no selection, the caret after it; 2 dropped, on")
        << "minutes" << "double-click" << 2 << 0 << int(Qt::Key_2) << "45" << 2 << "seconds";
    // One digit replaces both and leaves the caret at 1, so the focus stays for the second digit.
    QTest::newRow("H, dragged over both, 2: typed over")
        << "hours" << "drag" << 0 << 2 << int(Qt::Key_2) << "2" << 1 << "hours";
    // Just one digit goes: the selection is dropped with the caret at 0, and Delete takes the 4.
    // Backspace, in the next row, removes both.
    QTest::newRow("H, dragged over both, Delete: collapsed, the first digit goes")
        << "hours" << "drag" << 0 << 2 << int(Qt::Key_Delete) << "5" << 0 << "hours";
    QTest::newRow("H, dragged over both, Backspace: both go")
        << "hours" << "drag" << 0 << 2 << int(Qt::Key_Backspace) << "" << 0 << "hours";
    QTest::newRow("H, dragged over both, Up: nothing after the selection to step")
        << "hours" << "drag" << 0 << 2 << int(Qt::Key_Up) << "45" << 2 << "hours";
    QTest::newRow("H, dragged over both, Down: nothing after the selection to step")
        << "hours" << "drag" << 0 << 2 << int(Qt::Key_Down) << "45" << 2 << "hours";
    // clang-format on
}

// A selection made in the alarm with the mouse or Shift and an arrow, then
// edited: the key's rules act on it as they do on a typed entry, and the stop
// keeps what the field shows. The arrows, Delete and the control keys
// collapse it at its start, the other keys at its end; a mouse press
// collapses it at its end at once.
void TestDigitFields::selectionEditedInAlarm()
{
    QFETCH(QString, field);
    QFETCH(QString, how);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(int, caretAfterPress);
    QFETCH(QString, focusAfter);
    WindowFixture f;
    f.show();
    f.reachAlarm();
    DigitField *const edit = f.field(field);
    if (how == "double-click") {
        // The mouse ways do not use place(): the press itself has to bring the focus.
        edit->replaceText("45");
        QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
    } else if (how == "drag") {
        edit->replaceText("45");
        // Right of the centred text, so the drag passes the second digit and both are selected.
        const QPoint end(edit->width() - 2, edit->height() / 2);
        QTest::mousePress(edit, Qt::LeftButton, {}, leftEdgeOfText(edit));
        QTest::mouseMove(edit, end);
        QTest::mouseRelease(edit, Qt::LeftButton, {}, end);
    } else {
        // Shift+Right from 0 selects the first digit, Shift+Left from 2 the second.
        place(edit, "45", how == "Shift+Right" ? 0 : 2);
        f.type(how == "Shift+Right" ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
    }
    QCOMPARE(f.focus(), field);
    // With text selected, caret() gives the selection's start, whichever way it was made: 1 for
    // Shift+Left from 2.
    QCOMPARE(edit->caret(), selStart);
    QCOMPARE(edit->selectionLength(), selLength);

    f.press(key);
    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->caret(), caretAfterPress);
    // No key may leave a selection behind, or the next digit would replace more than one.
    QCOMPARE(edit->selectionLength(), 0);
    f.release(key);
    QCOMPARE(f.focus(), focusAfter);
    // The stop takes the focus away: a field left with one digit or none is
    // padded.
    QVERIFY(f.stopKeepsEdit());
    // Padded from the left as the exit rule does: "5" becomes 05, an empty text 00, and two digits
    // stay.
    QCOMPARE(edit->text(), after.rightJustified(2, u'0'));
}

void TestDigitFields::keyQueuedDuringTheAlarmRules_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("hours") << "hours" << QStringList{"25", "00", "00"};
    QTest::newRow("minutes") << "minutes" << QStringList{"00", "25", "00"};
    QTest::newRow("seconds") << "seconds" << QStringList{"00", "00", "25"};
}

// In the alarm a key's rules let the waiting input in before they go on, so
// a second key typed quickly arrives inside the first one's handling, after
// the first character went in. Each character goes in once, in the order
// typed: 2 then 5 read 25.
void TestDigitFields::keyQueuedDuringTheAlarmRules()
{
    QFETCH(QString, field);
    QFETCH(QStringList, kept);
    WindowFixture f;
    TestWindow &w = f.show();
    f.reachAlarm();
    DigitField *edit = f.field(field);
    place(edit, "00", 0);
    // Declared after the window's fixture, so it goes first and its filter is removed while the
    // field still exists.
    const TypingAhead typing(edit, Qt::Key_5);

    // Pressed but never released, so no release can move the focus on and both digits stay in one
    // field.
    f.press(Qt::Key_2);
    // Delivers a 5 that is still waiting. Such a late one would be recorded as "0 inside", and the
    // comparison of the arrivals below would fail.
    QCoreApplication::processEvents();
    QCOMPARE(edit->text(), QString("25"));
    QCOMPARE(edit->caret(), 2);
    QCOMPARE(edit->selectionLength(), 0);
    QCOMPARE(f.focus(), field);
    // The 5 came while the 2 was handled, after the 2 went in.
    QCOMPARE(typing.arrivals, (QStringList{"2 into 00|0, 0 inside", "5 into 20|1, 1 inside"}));

    w.toggleCountdown();
    QVERIFY(!w.isAlarmOn() && !w.isCounting());
    QCOMPARE(f.fields(), kept);
}

void TestDigitFields::editsDuringAlarm_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("typed into the minutes") << "keys M";
    QTest::newRow("typed into the hours") << "keys H";
    QTest::newRow("a click into the seconds") << "click S";
    QTest::newRow("untouched") << "";
    QTest::newRow("only tabbed through") << "tab";
}

// A key or a mouse press in a field during the alarm marks the entry as
// edited: the stop then keeps what the fields show instead of the entry.
void TestDigitFields::editsDuringAlarm()
{
    QFETCH(QString, how);
    WindowFixture f;
    TestWindow &w = f.show();
    f.reachAlarm();
    // What the stop brings back when nothing was edited: the entry that led to the alarm. The ways
    // that edit replace it below.
    QStringList expected{"00", "00", "01"};
    if (how == "keys M") {
        place(w.minutes(), "00", 0);
        f.type(Qt::Key_2);
        f.type(Qt::Key_5);
        expected = QStringList{"00", "25", "00"};
    } else if (how == "keys H") {
        place(w.hours(), "00", 0);
        // One digit is enough for the mark. It overwrites the tens, so the hours keep 10.
        f.type(Qt::Key_1);
        expected = QStringList{"10", "00", "00"};
    } else if (how == "click S") {
        QTest::mouseClick(w.seconds(), Qt::LeftButton, {}, leftEdgeOfText(w.seconds()));
        QCOMPARE(f.focus(), QString("seconds"));
        QCOMPARE(w.seconds()->selectionLength(), 0);
        // The click typed nothing, but it marks the entry, so the zeros shown in the alarm are
        // kept and 00 00 01 does not return.
        expected = QStringList{"00", "00", "00"};
    } else if (how == "tab") {
        // Tab is the window's navigation, not a key for the field's rules.
        place(w.minutes(), "00", 0);
        // Two Tabs from the minutes end in the hours. No edit is marked on the way, so the
        // expected entry stays 00 00 01.
        f.type(Qt::Key_Tab);
        f.type(Qt::Key_Tab);
        QCOMPARE(f.focus(), QString("hours"));
    }
    w.toggleCountdown();
    QVERIFY(!w.isAlarmOn() && !w.isCounting());
    QCOMPARE(f.fields(), expected);
    // The next countdown gets its own entry back at its stop.
    startCountdown(f, "00", "00", "05");
    f.platform.advance(2000);
    QVERIFY(w.tick());
    QCOMPARE(f.fields(), (QStringList{"00", "00", "03"}));
    w.toggleCountdown();
    // A mark left over from the alarm before would keep the 00 00 03 on show.
    QCOMPARE(f.fields(), (QStringList{"00", "00", "05"}));
}

// Outside the alarm a click is an ordinary one: the caret stands where it
// landed, and the entry is not marked as edited. A click while counting would
// carry such a mark into the alarm, whose stop would then keep the zeros the
// fields show instead of bringing the entry back.
void TestDigitFields::mouseOutsideAlarmMarksNothing()
{
    WindowFixture f;
    TestWindow &w = f.show();
    place(w.minutes(), "45", 0);
    // A selection in the field that is about to lose the focus must not affect where the click
    // puts the caret in the other one.
    w.minutes()->setSelectionLength(2);
    QTest::mouseClick(w.seconds(), Qt::LeftButton, {}, leftEdgeOfText(w.seconds()));
    QCOMPARE(f.focus(), QString("seconds"));
    QCOMPARE(w.seconds()->caret(), 0);

    startCountdown(f, "00", "00", "02");
    QTest::mouseClick(w.minutes(), Qt::LeftButton, {}, leftEdgeOfText(w.minutes()));
    QCOMPARE(f.focus(), QString("minutes"));
    // One millisecond past the end of the 2 s, so this single tick starts the alarm.
    f.platform.advance(2001);
    QVERIFY(w.tick());
    QVERIFY(w.isAlarmOn());
    QCOMPARE(f.fields(), (QStringList{"00", "00", "00"}));
    // False is the result wanted here: the entry 00 00 02 came back, so the click made while
    // counting left no mark.
    QVERIFY(!f.stopKeepsEdit({"00", "00", "02"}));
    QVERIFY(!w.running());
}

void TestDigitFields::entryTypedInAlarm_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QStringList>("kept");
    // clang-format off
    QTest::newRow("click before the hours' first digit")
        << "click hours 0" << "123456" << QStringList{"12", "34", "56"};
    // The caret is before the hours' second digit, so the 1 makes 01 and moves on. 23 fills the
    // minutes, and the 4 becomes the tens of the seconds: 40.
    QTest::newRow("click before the hours' second digit")
        << "click hours 1" << "1234" << QStringList{"01", "23", "40"};
    QTest::newRow("click before the minutes' first digit")
        << "click minutes 0" << "2503" << QStringList{"00", "25", "03"};
    // The 7 goes into the units and is not held to 59, as it would be in the tens: 07. The 03 then
    // lands in the seconds.
    QTest::newRow("click before the minutes' second digit")
        << "click minutes 1" << "703" << QStringList{"00", "07", "03"};
    QTest::newRow("click before the seconds' first digit")
        << "click seconds 0" << "45" << QStringList{"00", "00", "45"};
    QTest::newRow("click before the seconds' second digit")
        << "click seconds 1" << "7" << QStringList{"00", "00", "07"};
    // 90 is held to 59 with the caret at 1, and the 0 then replaces the 9. The caret has not moved
    // on early.
    QTest::newRow("minutes, 9 then 0: held to 59, then 50")
        << "click minutes 0" << "90" << QStringList{"00", "50", "00"};
    // With no control focused, an arrow in either direction enters the minutes at caret 0, as this
    // row and the next show.
    QTest::newRow("Left: before the minutes' tens")
        << "Left" << "0203" << QStringList{"00", "02", "03"};
    QTest::newRow("Right: before the minutes' tens")
        << "Right" << "0105" << QStringList{"00", "01", "05"};
    QTest::newRow("Right from the start button: the minutes entered")
        << "button Right" << "0203" << QStringList{"00", "02", "03"};
    // The first Tab enters the hours and the second the minutes. Tab itself types nothing, so the
    // hours stay 00.
    QTest::newRow("Tab twice: the minutes entered")
        << "Tab Tab" << "2503" << QStringList{"00", "25", "03"};
    QTest::newRow("Shift+Tab: the hours entered")
        << "Backtab" << "010203" << QStringList{"01", "02", "03"};
    // clang-format on
}

// A new entry typed in the alarm, whichever way the focus got into a field,
// is typed as at any other time and is the one the stop keeps. The alarm
// starts with no control focused; its fields read 00.
void TestDigitFields::entryTypedInAlarm()
{
    QFETCH(QString, way);
    QFETCH(QString, digits);
    QFETCH(QStringList, kept);
    WindowFixture f;
    TestWindow &w = f.show();
    f.reachAlarm("00", "00", "01");
    // The keyboard ways depend on this start: Left, Right and Tab are pressed with no field
    // focused.
    QCOMPARE(f.focus(), QString("none"));

    const QStringList steps = way.split(' ');
    if (steps[0] == "click") {
        DigitField *edit = f.field(steps[1]);
        // The middle of the field lies between the two centred digits, so a click there gives
        // caret 1, and one at the text's left edge caret 0.
        const QPoint at =
            steps[2] == "0" ? leftEdgeOfText(edit) : QPoint(edit->width() / 2, edit->height() / 2);
        QTest::mouseClick(edit, Qt::LeftButton, {}, at);
        QCOMPARE(f.focus(), steps[1]);
        QCOMPARE(edit->caret(), steps[2].toInt());
    } else if (steps[0] == "button") {
        f.focusOn("startButton");
        f.type(Qt::Key_Right);
    } else {
        for (const QString &step : steps)
            f.type(step == "Left"    ? Qt::Key_Left
                   : step == "Right" ? Qt::Key_Right
                   : step == "Tab"   ? Qt::Key_Tab
                                     : Qt::Key_Backtab);
    }
    // The key codes for 0 to 9 follow one another, so the digit's value is the offset. Each key
    // goes to the field that has the focus by then, so the digits spread over the fields by the
    // moving on alone.
    for (const QChar digit : digits)
        f.type(Qt::Key_0 + digit.digitValue());

    // Typing must not end the alarm. If it had, the toggle below would start a countdown instead
    // of stopping the alarm.
    QVERIFY(w.isAlarmOn());
    w.toggleCountdown();
    QVERIFY(!w.isAlarmOn() && !w.isCounting());
    QCOMPARE(f.fields(), kept);
}

// Unlike the countdown's own test, this one needs a QApplication: for the widgets, the focus, the
// clipboard and the queued events.
QTEST_MAIN(TestDigitFields)
#include "tst_digitfields.moc"
