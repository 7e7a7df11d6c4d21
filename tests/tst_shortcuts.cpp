// Space, Enter and the arrows window-wide, and the hidden start button, with
// real key events sent where the focus is, so the application-wide hook sees
// them as a user's keys arrive.

#include "TestWindow.h"
#include "ui/KeyFilter.h"

#include <QApplication>

using namespace velto;

namespace {

// Each start and each stop hands the taskbar one new state.
int startsAndStops(const WindowFixture &f)
{
    return int(f.platform.callsStartingWith("ProgressState").size());
}

} // namespace

class TestShortcuts : public QObject {
    Q_OBJECT

private slots:
    void spaceAndEnter_data();
    void spaceAndEnter();
    void heldKeys_data();
    void heldKeys();
    void heldSpaceWithUnmarkedRepeats();
    void heldLeftOnlyOnItsRelease();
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
    QTest::addColumn<bool>("starts");

    struct Key {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    // The modifier keys are pressed and released around the key, each a key
    // event of its own.
    const Key keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier},
        {"Ctrl+Shift+Enter", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const char *focus : {"none", "startButton", "hours", "minutes", "seconds"})
        for (const Key &k : keys)
            QTest::addRow("%s, %s", focus, k.name)
                << QString(focus) << int(k.key) << int(k.mods) << true;
    // Alt with a key is the system's (the focused button still takes its own
    // Space natively).
    const Key systemKeys[] = {
        {"Alt+Enter", Qt::Key_Return, Qt::AltModifier},
        {"Alt+Space", Qt::Key_Space, Qt::AltModifier},
    };
    for (const char *focus : {"none", "hours", "minutes", "seconds"})
        for (const Key &k : systemKeys)
            QTest::addRow("%s, %s", focus, k.name)
                << QString(focus) << int(k.key) << int(k.mods) << false;
}

// A start from any focus, by any of the keys, toggles exactly once, and no
// space reaches a field; Alt keys toggle nothing.
void TestShortcuts::spaceAndEnter()
{
    QFETCH(QString, focusBefore);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(bool, starts);
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "01", "00");
    f.focusOn(focusBefore);

    f.type(key, Qt::KeyboardModifiers(mods));
    QCOMPARE(startsAndStops(f), starts ? 1 : 0);
    QCOMPARE(w.isCounting(), starts);
    QCOMPARE(f.fields(), (QStringList{"00", "01", "00"}));
    if (!starts)
        return;
    QCOMPARE(f.focus(), QString("none"));

    // The same key stops it again; the entry comes back whole.
    f.type(key, Qt::KeyboardModifiers(mods));
    QCOMPARE(startsAndStops(f), 2);
    QVERIFY(!w.isCounting());
    QCOMPARE(f.fields(), (QStringList{"00", "01", "00"}));
}

void TestShortcuts::heldKeys_data()
{
    QTest::addColumn<QString>("focusBefore");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("whileHeld");
    QTest::addColumn<int>("afterRelease");
    QTest::newRow("seconds, Space: every press") << "seconds" << int(Qt::Key_Space) << 3 << 3;
    QTest::newRow("seconds, Enter: every press") << "seconds" << int(Qt::Key_Return) << 3 << 3;
    QTest::newRow("none, Enter: every press") << "none" << int(Qt::Key_Return) << 3 << 3;
    QTest::newRow("none, Space: every press") << "none" << int(Qt::Key_Space) << 3 << 3;
    // The focused button clicks itself once, on the real release.
    QTest::newRow("startButton, Space: once, released")
        << "startButton" << int(Qt::Key_Space) << 0 << 1;
    QTest::newRow("startButton, Enter: every press")
        << "startButton" << int(Qt::Key_Return) << 3 << 3;
}

// A held key arrives as repeated presses (on X11 each with a repeated
// release before it): the window's keys toggle with every press, no repeated
// release is a key-up, and the hidden button takes Space as any button does.
void TestShortcuts::heldKeys()
{
    QFETCH(QString, focusBefore);
    QFETCH(int, key);
    QFETCH(int, whileHeld);
    QFETCH(int, afterRelease);
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "01", "00");
    f.focusOn(focusBefore);

    f.press(key);
    for (int i = 0; i < 2; ++i) {
        f.release(key, Qt::NoModifier, true);
        f.press(key, Qt::NoModifier, true);
    }
    QCOMPARE(startsAndStops(f), whileHeld);
    f.release(key);
    QCOMPARE(startsAndStops(f), afterRelease);
    QCOMPARE(w.isCounting(), afterRelease % 2 == 1);
    QCOMPARE(f.fields(), (QStringList{"00", "01", "00"}));
}

// An X server that will not repeat a held key as presses alone sends a
// release before each repeat, which Qt may leave unmarked: the button still
// stays down while Space is held and clicks once, after the real release.
void TestShortcuts::heldSpaceWithUnmarkedRepeats()
{
    WindowFixture f;
    f.platform.repeatsAsPresses = false;
    TestWindow &w = f.show();
    f.enter("00", "01", "00");
    f.focusOn("startButton");

    f.press(Qt::Key_Space);
    for (int i = 0; i < 2; ++i) {
        f.release(Qt::Key_Space);
        f.press(Qt::Key_Space);
    }
    QCOMPARE(startsAndStops(f), 0);
    QVERIFY(w.startButton()->isDown());
    f.release(Qt::Key_Space);
    QTRY_COMPARE(startsAndStops(f), 1);
    QVERIFY(w.isCounting());
    QVERIFY(!w.startButton()->isDown());
}

// Counting, no control focused: held Left brings the focus back only on its
// real release.
void TestShortcuts::heldLeftOnlyOnItsRelease()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "01", "00");
    w.toggleCountdown();
    QCOMPARE(f.focus(), QString("none"));
    f.press(Qt::Key_Left);
    f.release(Qt::Key_Left, Qt::NoModifier, true);
    f.press(Qt::Key_Left, Qt::NoModifier, true);
    QCOMPARE(f.focus(), QString("none"));
    f.release(Qt::Key_Left);
    QCOMPARE(f.focus(), QString("minutes"));
}

// Before any field was entered the button holds the focus: Space clicks it
// on release, Enter toggles at once through the hook.
void TestShortcuts::startUpBeforeAnyField()
{
    WindowFixture f;
    TestWindow &w = f.show();
    QCOMPARE(f.focus(), QString("startButton"));
    f.enter("00", "00", "30");

    f.press(Qt::Key_Space);
    QCOMPARE(startsAndStops(f), 0);
    f.release(Qt::Key_Space);
    QCOMPARE(startsAndStops(f), 1);
    QVERIFY(w.isCounting());

    w.startButton()->setFocus(Qt::TabFocusReason);
    f.press(Qt::Key_Return);
    QCOMPARE(startsAndStops(f), 2);
    QVERIFY(!w.isCounting());
    f.release(Qt::Key_Return);
    QCOMPARE(startsAndStops(f), 2);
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
    // In the alarm the new entry is typed from the minutes' first digit.
    QTest::newRow("alarm, Right") << true << "none" << int(Qt::Key_Right) << 0;
    QTest::newRow("button focused, Left release")
        << false << "startButton" << int(Qt::Key_Left) << 0;
    QTest::newRow("button focused, Right release")
        << false << "startButton" << int(Qt::Key_Right) << 1;
}

// Releasing Left or Right with no field focused puts the caret before or
// between the minutes' digits.
void TestShortcuts::arrowsBringTheFocusBack()
{
    QFETCH(bool, alarm);
    QFETCH(QString, focusBefore);
    QFETCH(int, key);
    QFETCH(int, caret);
    WindowFixture f;
    TestWindow &w = f.show();
    if (alarm) {
        f.reachAlarm();
    } else {
        f.enter("00", "42", "00");
        w.toggleCountdown();
    }
    f.focusOn(focusBefore);
    f.release(Qt::Key(key));
    QCOMPARE(f.focus(), QString("minutes"));
    QCOMPARE(w.minutes()->caret(), caret);
    QCOMPARE(w.minutes()->selectionLength(), 0);
    // In the alarm the minutes now take a new entry.
    if (alarm) {
        f.press(Qt::Key_4);
        QCOMPARE(w.minutes()->text(), QString(caret == 0 ? "40" : "04"));
        f.release(Qt::Key_4);
        QVERIFY(f.stopKeepsEdit());
    }
}

void TestShortcuts::arrowsBelongToAFocusedField()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("12", "34", "56");
    w.seconds()->takeFocus();
    w.seconds()->setCaret(1);
    f.press(Qt::Key_Left);
    f.release(Qt::Key_Left);
    QCOMPARE(f.focus(), QString("seconds"));
    QCOMPARE(w.seconds()->caret(), 0);
    f.press(Qt::Key_Left);
    f.release(Qt::Key_Left);
    QCOMPARE(f.focus(), QString("minutes"));
    QCOMPARE(w.minutes()->caret(), 1);
}

void TestShortcuts::buttonArrowNavigation_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("Right: minutes") << int(Qt::Key_Right) << "minutes";
    QTest::newRow("Down: minutes") << int(Qt::Key_Down) << "minutes";
    QTest::newRow("Left: hours") << int(Qt::Key_Left) << "hours";
    QTest::newRow("Up: hours") << int(Qt::Key_Up) << "hours";
}

void TestShortcuts::buttonArrowNavigation()
{
    QFETCH(int, key);
    QFETCH(QString, focusAfter);
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("12", "34", "56");
    QCOMPARE(f.focus(), QString("startButton"));
    f.press(Qt::Key(key));
    QCOMPARE(f.focus(), focusAfter);
    f.release(Qt::Key(key));
    QCOMPARE(f.focus(), focusAfter);
    auto *edit = w.findChild<DigitField *>(focusAfter);
    QCOMPARE(edit->caret(), 0);
    QCOMPARE(edit->selectionLength(), 0);
    QCOMPARE(f.fields(), (QStringList{"12", "34", "56"}));
}

void TestShortcuts::tabFromNoControl_data()
{
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("Tab: the button") << false << "startButton";
    QTest::newRow("Shift+Tab: the hours") << true << "hours";
}

void TestShortcuts::tabFromNoControl()
{
    QFETCH(bool, back);
    QFETCH(QString, focusAfter);
    WindowFixture f;
    f.show();
    f.focusOn("none");
    if (back)
        f.type(Qt::Key_Backtab, Qt::ShiftModifier);
    else
        f.type(Qt::Key_Tab);
    QCOMPARE(f.focus(), focusAfter);
}

// Every activation that finds no control focused gives the button the focus,
// not only the first: coming back to the window during a countdown.
void TestShortcuts::activationFocusesTheButton()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "05", "00");
    w.toggleCountdown();
    QCOMPARE(f.focus(), QString("none"));

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(f.focus(), QString("startButton"));
    QCOMPARE(w.startButton()->shownIndex(), 2);

    // A field that had the focus keeps it.
    w.seconds()->takeFocus();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(f.focus(), QString("seconds"));
}

// The alarm brings an inactive window to the front; the window system
// activates it a moment later. That activation passes through the button
// and leaves no control focused, as the alarm wants.
void TestShortcuts::alarmRaisingAnInactiveWindow()
{
    WindowFixture f;
    TestWindow &w = f.show();
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.reachAlarm();
    QCOMPARE(f.platform.callsStartingWith("BringToFront").size(), 1);

    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(f.focus(), QString("none"));
    QCOMPARE(w.startButton()->shownIndex(), 2);
    f.press(Qt::Key_Right);
    f.release(Qt::Key_Right);
    QCOMPARE(f.focus(), QString("minutes"));
    QCOMPARE(w.minutes()->caret(), 0);

    // Later activations are ordinary again.
    w.toggleCountdown();
    w.setFocus();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(f.focus(), QString("startButton"));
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
    WindowFixture f;
    TestWindow &w = f.show();
    w.hours()->takeFocus();
    f.enter(entry[0], entry[1], entry[2]);
    if (state == "counting")
        w.toggleCountdown();
    else if (state == "alarm")
        f.reachAlarm(entry[0], entry[1], entry[2]);
    w.startButton()->showPicture(w.startStopPictures(), 1 - picture % 2);
    f.focusOn("none");
    f.type(Qt::Key_Tab);
    QCOMPARE(f.focus(), QString("startButton"));
    QCOMPARE(w.startButton()->shownIndex(), picture);

    w.startButton()->showPicture(w.startStopPictures(), 1 - picture % 2);
    f.type(Qt::Key_Tab);
    QCOMPARE(f.focus(), QString("minutes"));
    QCOMPARE(w.startButton()->shownIndex(), picture);

    if (state == "idle") {
        // Typing a non-zero entry leaves the picture as it stands.
        f.press(Qt::Key_2);
        f.release(Qt::Key_2);
        QCOMPARE(w.startButton()->shownIndex(), picture);
    }
}

// An exception that leaves the toggle inside the hook is shown, and that key
// goes no further: the field does not get its character.
void TestShortcuts::failingToggleStopsTheKey()
{
    WindowFixture f;
    TestWindow &w = f.show();
    w.minutes()->takeFocus();
    w.findChild<KeyFilter *>()->onKey = [](QKeyEvent *key) {
        if (key->type() == QEvent::KeyPress)
            throw velto::Error("No device open");
        return false;
    };
    f.press(Qt::Key_4);
    QCOMPARE(f.platform.errorBoxes, QStringList{"No device open."});
    QCOMPARE(w.minutes()->text(), QString("00"));
}

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
