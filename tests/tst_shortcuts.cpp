// Space, Enter and the arrows window-wide, and the hidden start button, with
// real key events sent where the focus is, so the application-wide hook sees
// them as a user's keys arrive.

#include "TestForm.h"

#include <QApplication>

namespace {

struct ShortcutFixture : FormFixture {
    TestForm *w = nullptr;

    ShortcutFixture() { w = &show(); }

    // "none" when the window itself holds the focus.
    QString focus() const
    {
        QWidget *c = w->ActiveControl();
        return c ? c->objectName() : QStringLiteral("none");
    }
    void focusOn(const QString &name)
    {
        if (name == "none")
            w->setFocus();
        else
            w->findChild<QWidget *>(name)->setFocus(Qt::OtherFocusReason);
        QCOMPARE(focus(), name);
    }
    // Each start and each stop hands the taskbar one new state.
    int toggles() const { return int(platform.callsStartingWith("SetProgressState").size()); }

    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false)
    {
        send(QEvent::KeyPress, key, mods, repeat);
    }
    static void release(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                        bool repeat = false)
    {
        send(QEvent::KeyRelease, key, mods, repeat);
    }
    static void send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods, bool repeat)
    {
        QString text;
        if (key == Qt::Key_Space)
            text = QStringLiteral(" ");
        else if (key == Qt::Key_Return || key == Qt::Key_Enter)
            text = QStringLiteral("\r");
        else if (key >= Qt::Key_0 && key <= Qt::Key_9)
            text = QChar(char16_t(key));
        QKeyEvent e(type, key, mods, text, repeat);
        QApplication::sendEvent(QApplication::focusWidget(), &e);
    }
};

} // namespace

class TestShortcuts : public QObject {
    Q_OBJECT

private slots:
    void spaceAndEnter_data();
    void spaceAndEnter();
    void heldKeysToggleWithEveryRepeat();
    void keyClicksWithModifiers_data();
    void keyClicksWithModifiers();
    void startUpBeforeAnyField();
    void arrowsBringTheFocusBack_data();
    void arrowsBringTheFocusBack();
    void arrowsBelongToAFocusedField();
    void buttonArrowNavigation_data();
    void buttonArrowNavigation();
    void tabFromNoControl_data();
    void tabFromNoControl();
    void activationFocusesTheButton();
    void alarmRaisingAnInactiveWindow();
    void pictureOnTheButtonsFocus_data();
    void pictureOnTheButtonsFocus();
    void failingToggleStopsTheKey();
};

void TestShortcuts::spaceAndEnter_data()
{
    QTest::addColumn<QString>("focusBefore");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("focusAfter");

    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const char *focus : {"none", "Button1", "EditH", "EditM", "EditS"}) {
        for (const auto &k : keys) {
            QTest::addRow("%s, %s", focus, k.name)
                << QString(focus) << int(k.key) << int(k.mods) << QString("none");
        }
    }
}

// A start from any focus, by any of the keys, toggles exactly once, and no
// space reaches a field.
void TestShortcuts::spaceAndEnter()
{
    QFETCH(QString, focusBefore);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, focusAfter);
    ShortcutFixture f;
    TestForm &w = *f.w;
    f.enter("00", "01", "00");
    f.focusOn(focusBefore);

    f.press(Qt::Key(key), Qt::KeyboardModifiers(mods));
    f.release(Qt::Key(key), Qt::KeyboardModifiers(mods));
    QCOMPARE(f.toggles(), 1);
    QVERIFY(w.FCounting);
    QCOMPARE(f.fields(), (QStringList{"00", "01", "00"}));
    QCOMPARE(f.focus(), focusAfter);

    // The same key stops it again; the entry comes back whole.
    f.press(Qt::Key(key), Qt::KeyboardModifiers(mods));
    f.release(Qt::Key(key), Qt::KeyboardModifiers(mods));
    QCOMPARE(f.toggles(), 2);
    QVERIFY(!w.FCounting);
    QCOMPARE(f.fields(), (QStringList{"00", "01", "00"}));
}

void TestShortcuts::keyClicksWithModifiers_data()
{
    QTest::addColumn<QString>("focusBefore");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("toggles");
    QTest::newRow("Shift+Space in the minutes")
        << "EditM" << int(Qt::Key_Space) << int(Qt::ShiftModifier) << 1;
    QTest::newRow("Ctrl+Enter with no control")
        << "none" << int(Qt::Key_Return) << int(Qt::ControlModifier) << 1;
    QTest::newRow("Ctrl+Shift+Enter on the button")
        << "Button1" << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::ShiftModifier) << 1;
    QTest::newRow("Alt+Enter is the system's")
        << "EditS" << int(Qt::Key_Return) << int(Qt::AltModifier) << 0;
    QTest::newRow("Alt+Space is the system's")
        << "none" << int(Qt::Key_Space) << int(Qt::AltModifier) << 0;
}

// Whole key clicks as QTest sends them, the modifier keys pressed and
// released around the key: each modifier is a key event of its own.
void TestShortcuts::keyClicksWithModifiers()
{
    QFETCH(QString, focusBefore);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(int, toggles);
    ShortcutFixture f;
    f.enter("00", "01", "00");
    f.focusOn(focusBefore);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(mods));
    QCOMPARE(f.toggles(), toggles);
    QCOMPARE(f.w->FCounting, toggles == 1);
    QCOMPARE(f.fields(), (QStringList{"00", "01", "00"}));
}

// A held key arrives as repeated presses (on X11 each with a repeated
// release before it): every press toggles, no repeated release is a key-up.
void TestShortcuts::heldKeysToggleWithEveryRepeat()
{
    ShortcutFixture f;
    TestForm &w = *f.w;
    f.enter("00", "01", "00");

    f.focusOn("EditS");
    f.press(Qt::Key_Space);
    for (int i = 0; i < 2; ++i) {
        f.release(Qt::Key_Space, Qt::NoModifier, true);
        f.press(Qt::Key_Space, Qt::NoModifier, true);
    }
    f.release(Qt::Key_Space);
    QCOMPARE(f.toggles(), 3);
    QVERIFY(w.FCounting);
    QCOMPARE(f.fields(), (QStringList{"00", "01", "00"}));

    f.press(Qt::Key_Return);
    for (int i = 0; i < 2; ++i) {
        f.release(Qt::Key_Return, Qt::NoModifier, true);
        f.press(Qt::Key_Return, Qt::NoModifier, true);
    }
    f.release(Qt::Key_Return);
    QCOMPARE(f.toggles(), 6);
    QVERIFY(!w.FCounting);

    // Counting, no control focused: held Left brings the focus back only on
    // its real release.
    w.Button1Click(w.Button1);
    QCOMPARE(f.focus(), QString("none"));
    f.press(Qt::Key_Left);
    f.release(Qt::Key_Left, Qt::NoModifier, true);
    f.press(Qt::Key_Left, Qt::NoModifier, true);
    QCOMPARE(f.focus(), QString("none"));
    f.release(Qt::Key_Left);
    QCOMPARE(f.focus(), QString("EditM"));
}

// Before any field was entered the button holds the focus: Space clicks it
// on release, Enter toggles at once through the hook.
void TestShortcuts::startUpBeforeAnyField()
{
    ShortcutFixture f;
    TestForm &w = *f.w;
    QCOMPARE(f.focus(), QString("Button1"));
    f.enter("00", "00", "30");

    f.press(Qt::Key_Space);
    QCOMPARE(f.toggles(), 0);
    f.release(Qt::Key_Space);
    QCOMPARE(f.toggles(), 1);
    QVERIFY(w.FCounting);

    w.Button1->setFocus(Qt::TabFocusReason);
    f.press(Qt::Key_Return);
    QCOMPARE(f.toggles(), 2);
    QVERIFY(!w.FCounting);
    f.release(Qt::Key_Return);
    QCOMPARE(f.toggles(), 2);
}

void TestShortcuts::arrowsBringTheFocusBack_data()
{
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<QString>("focusBefore");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("caret");
    QTest::newRow("counting, Left") << false << "none" << int(Qt::Key_Left) << 0;
    QTest::newRow("counting, Right") << false << "none" << int(Qt::Key_Right) << 1;
    QTest::newRow("alarm, Left") << true << "none" << int(Qt::Key_Left) << 0;
    QTest::newRow("alarm, Right") << true << "none" << int(Qt::Key_Right) << 1;
    QTest::newRow("button focused, Left release") << false << "Button1" << int(Qt::Key_Left) << 0;
    QTest::newRow("button focused, Right release") << false << "Button1" << int(Qt::Key_Right) << 1;
}

// Releasing Left or Right with no field focused puts the caret before or
// between the minutes' digits.
void TestShortcuts::arrowsBringTheFocusBack()
{
    QFETCH(bool, alarm);
    QFETCH(QString, focusBefore);
    QFETCH(int, key);
    QFETCH(int, caret);
    ShortcutFixture f;
    TestForm &w = *f.w;
    if (alarm) {
        f.reachAlarm();
    } else {
        f.enter("00", "42", "00");
        w.Button1Click(w.Button1);
    }
    f.focusOn(focusBefore);
    f.release(Qt::Key(key));
    QCOMPARE(f.focus(), QString("EditM"));
    QCOMPARE(w.EditM->SelStart(), caret);
    QCOMPARE(w.EditM->SelLength(), 0);
    // In the alarm the minutes now take a new entry.
    if (alarm) {
        f.press(Qt::Key_4);
        QCOMPARE(w.EditM->Text(), QString(caret == 0 ? "40" : "04"));
        QVERIFY(w.FEditedInAlarm);
    }
}

void TestShortcuts::arrowsBelongToAFocusedField()
{
    ShortcutFixture f;
    TestForm &w = *f.w;
    f.enter("12", "34", "56");
    w.EditS->SetFocus();
    w.EditS->SetSelStart(1);
    f.press(Qt::Key_Left);
    f.release(Qt::Key_Left);
    QCOMPARE(f.focus(), QString("EditS"));
    QCOMPARE(w.EditS->SelStart(), 0);
    f.press(Qt::Key_Left);
    f.release(Qt::Key_Left);
    QCOMPARE(f.focus(), QString("EditM"));
    QCOMPARE(w.EditM->SelStart(), 1);
}

void TestShortcuts::buttonArrowNavigation_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("Right: minutes") << int(Qt::Key_Right) << "EditM";
    QTest::newRow("Down: minutes") << int(Qt::Key_Down) << "EditM";
    QTest::newRow("Left: hours") << int(Qt::Key_Left) << "EditH";
    QTest::newRow("Up: hours") << int(Qt::Key_Up) << "EditH";
}

void TestShortcuts::buttonArrowNavigation()
{
    QFETCH(int, key);
    QFETCH(QString, focusAfter);
    ShortcutFixture f;
    TestForm &w = *f.w;
    f.enter("12", "34", "56");
    QCOMPARE(f.focus(), QString("Button1"));
    f.press(Qt::Key(key));
    QCOMPARE(f.focus(), focusAfter);
    f.release(Qt::Key(key));
    QCOMPARE(f.focus(), focusAfter);
    auto *edit = w.findChild<TEdit *>(focusAfter);
    QCOMPARE(edit->SelStart(), 0);
    QCOMPARE(edit->SelLength(), 0);
    QCOMPARE(f.fields(), (QStringList{"12", "34", "56"}));
}

void TestShortcuts::tabFromNoControl_data()
{
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("Tab: the button") << false << "Button1";
    QTest::newRow("Shift+Tab: the hours") << true << "EditH";
}

void TestShortcuts::tabFromNoControl()
{
    QFETCH(bool, back);
    QFETCH(QString, focusAfter);
    ShortcutFixture f;
    f.focusOn("none");
    if (back)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(f.focus(), focusAfter);
}

// Every activation that finds no control focused gives the button the focus,
// not only the first: coming back to the window during a countdown.
void TestShortcuts::activationFocusesTheButton()
{
    ShortcutFixture f;
    TestForm &w = *f.w;
    f.enter("00", "05", "00");
    w.Button1Click(w.Button1);
    QCOMPARE(f.focus(), QString("none"));

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(f.focus(), QString("Button1"));
    QCOMPARE(w.Image1->shownIndex(), 2);

    // A field that had the focus keeps it.
    w.EditS->SetFocus();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(f.focus(), QString("EditS"));
}

// The alarm brings an inactive window to the front; the window system
// activates it a moment later. That activation passes through the button
// and leaves no control focused, as the alarm wants.
void TestShortcuts::alarmRaisingAnInactiveWindow()
{
    ShortcutFixture f;
    TestForm &w = *f.w;
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.reachAlarm();
    QCOMPARE(f.platform.callsStartingWith("SetForegroundWindow").size(), 1);

    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(f.focus(), QString("none"));
    QCOMPARE(w.Image1->shownIndex(), 2);
    f.press(Qt::Key_Right);
    f.release(Qt::Key_Right);
    QCOMPARE(f.focus(), QString("EditM"));
    QCOMPARE(w.EditM->SelStart(), 1);

    // Later activations are ordinary again.
    w.Button1Click(w.Button1);
    w.setFocus();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(f.focus(), QString("Button1"));
}

void TestShortcuts::pictureOnTheButtonsFocus_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("entry");
    QTest::addColumn<int>("picture");
    QTest::newRow("idle, 00 00 00") << "idle" << QStringList{"00", "00", "00"} << 0;
    QTest::newRow("idle, empty and 00") << "idle" << QStringList{"", " ", "00"} << 0;
    QTest::newRow("idle, 00 00 01") << "idle" << QStringList{"00", "00", "01"} << 1;
    QTest::newRow("idle, 0 0 0") << "idle" << QStringList{"0", "0", "0"} << 1;
    QTest::newRow("counting") << "counting" << QStringList{"00", "10", "00"} << 2;
    QTest::newRow("alarm") << "alarm" << QStringList{"00", "00", "01"} << 2;
}

// Tabbing onto the button and off again shows the picture of the entry, or
// the stop picture while counting and in the alarm; typing does not.
void TestShortcuts::pictureOnTheButtonsFocus()
{
    QFETCH(QString, state);
    QFETCH(QStringList, entry);
    QFETCH(int, picture);
    ShortcutFixture f;
    TestForm &w = *f.w;
    w.EditH->SetFocus();
    f.enter(entry[0], entry[1], entry[2]);
    if (state == "counting") {
        w.Button1Click(w.Button1);
    } else if (state == "alarm") {
        w.Button1Click(w.Button1);
        f.platform.advance(1000);
        w.TimerRefTimer(nullptr);
        QVERIFY(w.FAlarm);
    }
    w.Image1->Show(w.ImageList1, 1 - picture % 2);
    f.focusOn("none");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(f.focus(), QString("Button1"));
    QCOMPARE(w.Image1->shownIndex(), picture);

    w.Image1->Show(w.ImageList1, 1 - picture % 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(f.focus(), QString("EditM"));
    QCOMPARE(w.Image1->shownIndex(), picture);

    if (state == "idle") {
        // Typing a non-zero entry leaves the picture as it stands.
        f.press(Qt::Key_2);
        f.release(Qt::Key_2);
        QCOMPARE(w.Image1->shownIndex(), picture);
    }
}

// An exception that leaves the toggle inside the hook is shown, and that key
// goes no further: the field does not get its character.
void TestShortcuts::failingToggleStopsTheKey()
{
    ShortcutFixture f;
    TestForm &w = *f.w;
    w.EditM->SetFocus();
    w.ApplicationEvents1->OnMessage = [](QKeyEvent *msg, bool &) {
        if (msg->type() == QEvent::KeyPress)
            throw velto::Error("No device open");
    };
    f.press(Qt::Key_4);
    QCOMPARE(f.platform.errorBoxes, QStringList{"No device open."});
    QCOMPARE(w.EditM->Text(), QString("00"));
}

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
