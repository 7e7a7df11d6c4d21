// Pause and a minute more on the window: the keys and the menu that reach
// them, what the fields, the caption, the taskbar, the hold against sleep,
// the sounds and the notification do, and the entry a stop puts back and the
// close stores.

#include "TestFiles.h"
#include "TestWindow.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace {

const QString pauseMark = QString::fromUtf16(u"\u23f8 ");

// The taskbar bar's states and values, in order.
QStringList progress(const WindowFixture &f)
{
    return f.platform.callsStartingWith("Progress");
}

// The window's menu as a right click or the Menu key opens it: its items'
// texts, "(off)" after one that cannot be chosen now, "[x]" after a checked
// one. The menu stays open for the caller to choose from.
QMenu *openMenu(TestWindow &w, QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse)
{
    const QPoint at(20, 140);
    QContextMenuEvent event(reason, at, w.mapToGlobal(at));
    QApplication::sendEvent(&w, &event);
    for (QMenu *menu : w.findChildren<QMenu *>("menu"))
        if (menu->isVisible())
            return menu;
    return nullptr;
}

QStringList items(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *item : menu->actions())
        texts << item->text() + (item->isEnabled() ? "" : " (off)") +
                     (item->isChecked() ? " [x]" : "");
    return texts;
}

void choose(QMenu *menu, int index)
{
    menu->actions().at(index)->trigger();
    menu->close();
    delete menu;
}

} // namespace

class TestPause : public QObject {
    Q_OBJECT

private slots:
    void pauseHoldsEverything();
    void stopWhilePausedIsAStop();
    void closeWhilePausedStoresTheEntry();
    void minuteMoreWhileCounting_data();
    void minuteMoreWhileCounting();
    void minuteMoreEndsTheAlarm_data();
    void minuteMoreEndsTheAlarm();
    void keys_data();
    void keys();
    void menuItemsFollowTheState_data();
    void menuItemsFollowTheState();
    void menuItemsAct();
    void menuFromTheKeyboard();
    void menuInRussian();
};

// A pause freezes the time in the fields and the caption, marks the caption
// and the taskbar, stops the ticks and lets the computer sleep; the resume
// goes on from the same time left.
void TestPause::pauseHoldsEverything()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "01", "00");
    w.toggleCountdown();
    f.tickAfter(10500);
    QCOMPARE(w.windowTitle(), QString("00:00:50"));
    QCOMPARE(f.platform.sleepHolds, 1);
    f.platform.calls.clear();

    w.togglePause();
    QVERIFY(w.isPaused());
    QCOMPARE(w.windowTitle(), pauseMark + "00:00:50");
    QCOMPARE(f.fields(), (QStringList{"00", "00", "50"}));
    QVERIFY(w.hours()->isReadOnly() && w.minutes()->isReadOnly() && w.seconds()->isReadOnly());
    QVERIFY(!w.tickTimer()->isActive());
    QCOMPARE(f.platform.sleepHolds, 0);
    QCOMPARE(progress(f), QStringList{"ProgressState paused"});
    QCOMPARE(f.platform.callsStartingWith("Play"), QStringList{});
    f.platform.calls.clear();

    // Time passes, a suspend and a resume of the computer among it: nothing
    // moves.
    f.platform.advance(3600 * 1000);
    QVERIFY(!w.tick());
    QCOMPARE(w.windowTitle(), pauseMark + "00:00:50");

    w.togglePause();
    QVERIFY(!w.isPaused());
    QVERIFY(w.isCounting());
    QCOMPARE(w.windowTitle(), QString("00:00:50"));
    QVERIFY(w.tickTimer()->isActive());
    QCOMPARE(f.platform.sleepHolds, 1);
    QCOMPARE(progress(f), QStringList{"ProgressState normal"});
    // From 49.5 s left (50 s shown with the display's lead), as before.
    f.tickAfter(420);
    QCOMPARE(w.windowTitle(), QString("00:00:50"));
    f.tickAfter(1);
    QCOMPARE(w.windowTitle(), QString("00:00:49"));
    f.tickAfter(49000);
    QVERIFY(w.isAlarmOn());
}

void TestPause::stopWhilePausedIsAStop()
{
    WindowFixture f;
    TestWindow &w = f.show();
    w.toggleSound();
    f.enter("00", "00", "30");
    w.toggleCountdown();
    f.tickAfter(5000);
    w.togglePause();
    f.platform.calls.clear();

    w.toggleCountdown();
    QVERIFY(!w.running());
    QVERIFY(!w.isPaused());
    QCOMPARE(f.fields(), (QStringList{"00", "00", "30"}));
    QCOMPARE(w.windowTitle(), TestWindow::title());
    QCOMPARE(f.platform.callsStartingWith("Play"), QStringList{"Play Stop.wav"});
    QCOMPARE(progress(f), QStringList{"ProgressState none"});
    QVERIFY(!w.hours()->isReadOnly());
    QCOMPARE(f.platform.sleepHolds, 0);
}

void TestPause::closeWhilePausedStoresTheEntry()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("01", "02", "03");
    w.toggleCountdown();
    f.tickAfter(7000);
    w.togglePause();
    QVERIFY(w.close());
    f.w.reset();
    QCOMPARE(fileBytes(f.settingsFile()),
             QByteArray("[Form1]\r\nFormVersion=0\r\nEditH_Text=01\r\nEditM_Text=02\r\n"
                        "EditS_Text=03\r\nCheckBoxBell_Checked=FALSE\r\n\r\n"));
}

// While counting or paused a minute more adds to the time left, up to
// 99:59:59, and to the bar's total; paused stays paused.
void TestPause::minuteMoreWhileCounting_data()
{
    QTest::addColumn<QStringList>("entry");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("bar");
    QTest::newRow("counting") << QStringList{"00", "00", "10"} << false << "00:01:10"
                              << QStringList{"Progress 1400 of 69000"};
    QTest::newRow("paused") << QStringList{"00", "00", "10"} << true
                            << QString::fromUtf16(u"\u23f8 00:01:10")
                            << QStringList{"Progress 1400 of 69000"};
    QTest::newRow("long: the bar in percent")
        << QStringList{"00", "10", "00"} << false << "00:11:00" << QStringList{"Progress 1 of 100"};
    QTest::newRow("at most 99:59:59")
        << QStringList{"99", "59", "30"} << false << "99:59:59" << QStringList{"Progress 1 of 100"};
}

void TestPause::minuteMoreWhileCounting()
{
    QFETCH(QStringList, entry);
    QFETCH(bool, paused);
    QFETCH(QString, caption);
    QFETCH(QStringList, bar);
    WindowFixture f;
    TestWindow &w = f.show();
    w.toggleSound();
    f.enter(entry[0], entry[1], entry[2]);
    w.toggleCountdown();
    f.tickAfter(700);
    if (paused)
        w.togglePause();
    f.platform.calls.clear();

    w.addMinute();
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.isPaused(), paused);
    QCOMPARE(w.tickTimer()->isActive(), !paused);
    QCOMPARE(f.platform.callsStartingWith("Progress "), bar);
    QCOMPARE(f.platform.callsStartingWith("Play"), QStringList{});
    w.toggleCountdown();
    QCOMPARE(f.fields(), entry);
}

// In the alarm a minute more ends the alarm as a stop does and counts one
// minute down with the start cue; the stop after it puts the entry back.
void TestPause::minuteMoreEndsTheAlarm_data()
{
    QTest::addColumn<bool>("fromNotification");
    QTest::newRow("the key or the menu") << false;
    QTest::newRow("the notification's button") << true;
}

void TestPause::minuteMoreEndsTheAlarm()
{
    QFETCH(bool, fromNotification);
    WindowFixture f;
    TestWindow &w = f.show();
    w.toggleSound();
    f.reachAlarm("00", "00", "02");
    // The start's cue has long ended.
    f.platform.players.at("Start.wav")->reported = velto::PlayerState::Stopped;
    QVERIFY(w.flashTimer()->isActive());
    QVERIFY(w.repeatTimer()->isActive());
    f.platform.calls.clear();
    f.platform.notices.clear();

    if (fromNotification)
        f.platform.noticeAction(NotificationAction::AddMinute);
    else
        w.addMinute();
    QVERIFY(!w.isAlarmOn());
    QVERIFY(w.isCounting());
    QVERIFY(!w.flashTimer()->isActive());
    QVERIFY(!w.repeatTimer()->isActive());
    QCOMPARE(w.textColour(w.minutes()), w.palette().color(QPalette::WindowText));
    QCOMPARE(f.platform.notices, QStringList{"Close"});
    QVERIFY(f.platform.calls.contains("StaysOnTop off"));
    QCOMPARE(f.platform.callsStartingWith("Play"), QStringList{"Play Start.wav"});
    QCOMPARE(f.fields(), (QStringList{"00", "01", "00"}));
    QCOMPARE(w.windowTitle(), QString("00:01:00"));
    QVERIFY(w.hours()->isReadOnly());
    QVERIFY(w.tickTimer()->isActive());
    QCOMPARE(f.platform.sleepHolds, 1);
    QCOMPARE(progress(f).mid(progress(f).indexOf("ProgressState normal")),
             (QStringList{"ProgressState normal", "Progress 1 of 60000"}));

    f.tickAfter(30000);
    QCOMPARE(w.windowTitle(), QString("00:00:30"));
    w.toggleCountdown();
    QCOMPARE(f.fields(), (QStringList{"00", "00", "02"}));
}

// The menu's keys from anywhere in the window, once per press; none of
// them reaches a field.
void TestPause::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QString>("after"); // "paused", "minute", "sound", "nothing"
    const int none = Qt::NoModifier;
    QTest::newRow("P on the start button")
        << "startButton" << int(Qt::Key_P) << none << false << "paused";
    QTest::newRow("P in a field") << "minutes" << int(Qt::Key_P) << none << false << "paused";
    QTest::newRow("P with Shift") << "none" << int(Qt::Key_P) << int(Qt::ShiftModifier) << false
                                  << "paused";
    QTest::newRow("the Pause key") << "none" << int(Qt::Key_Pause) << none << false << "paused";
    QTest::newRow("P held: its repeats do nothing")
        << "none" << int(Qt::Key_P) << none << true << "nothing";
    QTest::newRow("Ctrl+P is not ours")
        << "none" << int(Qt::Key_P) << int(Qt::ControlModifier) << false << "nothing";
    QTest::newRow("Alt+P is the system's")
        << "none" << int(Qt::Key_P) << int(Qt::AltModifier) << false << "nothing";
    QTest::newRow("+") << "startButton" << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << false
                       << "minute";
    QTest::newRow("= on the same key")
        << "seconds" << int(Qt::Key_Equal) << none << false << "minute";
    QTest::newRow("+ of the keypad")
        << "none" << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << false << "minute";
    QTest::newRow("S") << "hours" << int(Qt::Key_S) << none << false << "sound";
    QTest::newRow("another letter") << "minutes" << int(Qt::Key_Q) << none << false << "nothing";
}

void TestPause::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, repeat);
    QFETCH(QString, after);
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "00", "10");
    w.toggleCountdown();
    f.focusOn(focus);

    f.press(key, Qt::KeyboardModifiers(modifiers), repeat);
    f.release(key, Qt::KeyboardModifiers(modifiers), repeat);
    QCOMPARE(w.isPaused(), after == "paused");
    QCOMPARE(w.windowTitle(), after == "paused"   ? pauseMark + "00:00:10"
                              : after == "minute" ? QString("00:01:10")
                                                  : QString("00:00:10"));
    QCOMPARE(w.soundSwitch()->isChecked(), after == "sound");
    QCOMPARE(f.fields(), (QStringList{"00", after == "minute" ? "01" : "00", "10"}));
}

// What the menu offers follows the state, each item with its key.
void TestPause::menuItemsFollowTheState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("idle") << "idle"
                          << QStringList{"Pause\tP (off)", "+1 minute\t+ (off)", "Start\tSpace",
                                         "Sound\tS"};
    QTest::newRow("counting") << "counting"
                              << QStringList{"Pause\tP", "+1 minute\t+", "Stop\tSpace",
                                             "Sound\tS [x]"};
    QTest::newRow("paused") << "paused"
                            << QStringList{"Resume\tP", "+1 minute\t+", "Stop\tSpace", "Sound\tS"};
    QTest::newRow("alarm") << "alarm"
                           << QStringList{"Pause\tP (off)", "+1 minute\t+", "Stop\tSpace",
                                          "Sound\tS"};
}

void TestPause::menuItemsFollowTheState()
{
    QFETCH(QString, state);
    QFETCH(QStringList, items);
    WindowFixture f;
    TestWindow &w = f.show();
    if (state == "counting")
        w.toggleSound();
    if (state == "alarm") {
        f.reachAlarm();
    } else if (state != "idle") {
        f.enter("00", "00", "10");
        w.toggleCountdown();
        if (state == "paused")
            w.togglePause();
    }
    QMenu *menu = openMenu(w);
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    QCOMPARE(::items(menu), items);
    menu->close();
}

// Each item does what its key does.
void TestPause::menuItemsAct()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "00", "10");
    choose(openMenu(w), 2);
    QVERIFY(w.isCounting());
    choose(openMenu(w), 0);
    QVERIFY(w.isPaused());
    choose(openMenu(w), 1);
    QCOMPARE(w.windowTitle(), pauseMark + "00:01:10");
    choose(openMenu(w), 0);
    QCOMPARE(w.windowTitle(), QString("00:01:10"));
    choose(openMenu(w), 3);
    QVERIFY(w.soundSwitch()->isChecked());
    choose(openMenu(w), 2);
    QVERIFY(!w.running());
    QCOMPARE(f.fields(), (QStringList{"00", "00", "10"}));
}

// The Menu key and Shift+F10 open it below the start picture, where the
// keyboard is; in a field the field's own editing menu opens instead.
void TestPause::menuFromTheKeyboard()
{
    WindowFixture f;
    TestWindow &w = f.show();
    QMenu *menu = openMenu(w, QContextMenuEvent::Keyboard);
    QVERIFY(menu);
    QCOMPARE(menu->pos(), w.startButton()->mapToGlobal(w.startButton()->rect().center()));
    menu->close();
    delete menu;

    // Shift+F10 on the start button, as the Menu key.
    f.focusOn("startButton");
    f.press(Qt::Key_F10, Qt::ShiftModifier);
    QMenu *fromShiftF10 = w.findChild<QMenu *>("menu");
    QVERIFY(fromShiftF10 && fromShiftF10->isVisible());
    fromShiftF10->close();
    delete fromShiftF10;

    QContextMenuEvent inField(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              w.minutes()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w.minutes(), &inField);
    QCOMPARE(w.findChild<QMenu *>("menu"), nullptr);
    // A field's own menu, for Shift+F10 too.
    f.focusOn("minutes");
    f.press(Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(w.findChild<QMenu *>("menu"), nullptr);
    for (QMenu *own : w.minutes()->findChildren<QMenu *>())
        own->close();
}

void TestPause::menuInRussian()
{
    WindowFixture f;
    f.platform.russian = true;
    TestWindow &w = f.show();
    f.enter("00", "00", "10");
    w.toggleCountdown();
    QMenu *menu = openMenu(w);
    QVERIFY(menu);
    QCOMPARE(::items(menu).mid(0, 2), (QStringList{"Пауза\tP", "+1 минута\t+"}));
    QVERIFY2(::items(menu)[2].startsWith("Остановить\t"), qPrintable(::items(menu)[2]));
    QVERIFY2(::items(menu)[3].startsWith("Звук\t"), qPrintable(::items(menu)[3]));
    menu->close();
    w.togglePause();
    QCOMPARE(openMenu(w)->actions().first()->text(), QString("Продолжить\tP"));
}

QTEST_MAIN(TestPause)
#include "tst_pause.moc"
