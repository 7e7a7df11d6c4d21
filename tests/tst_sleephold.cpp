// The computer is kept from its idle sleep from a start until the alarm has
// rung, the stop or the close, whichever comes first.

#include "TestWindow.h"

using namespace velto;

namespace {

// The English text word for word: a log entry must equal "Hold " plus this string, so a change of
// wording shows up here.
const QString reason = "A countdown is running and its alarm must ring";

// The ways a hold can end. The names with Counting end it before zero; the others are first taken
// through the alarm.
enum class End {
    StopCounting,
    StopInAlarm,
    CloseCounting,
    CloseInAlarm,
    SessionEndCounting,
    SessionEndInAlarm,
    RepeatsRunOut,
    SilentAlarmRunsOut,
    SoundSwitchedOffInAlarm,
};

} // namespace

// Each test drives the window by hand on the fixture's platform: advance() moves the time, tick()
// lets the window see it, fire() runs a timer. sleepHolds tells what is held at that moment, while
// sleepHoldLog keeps the order of holds and releases, so a release made twice or a hold taken and
// dropped again shows there.
class TestSleepHold : public QObject {
    Q_OBJECT

private slots:
    void heldUntilTheCountdownEnds_data();
    void heldUntilTheCountdownEnds();
    void refusedStartHoldsNothing();
    void nextCountdownHoldsAgain();
    void restartFromTheNotification();
    void reasonInTheInterfaceLanguage();
    void noHoldWhereTheSystemGivesNone();
};

void TestSleepHold::heldUntilTheCountdownEnds_data()
{
    QTest::addColumn<End>("end");
    QTest::addColumn<bool>("soundOn");
    QTest::newRow("stop while counting") << End::StopCounting << true;
    QTest::newRow("stop in the alarm") << End::StopInAlarm << true;
    QTest::newRow("close while counting") << End::CloseCounting << true;
    // Without sound, so the close has to end a hold that no sound is keeping.
    QTest::newRow("close in the alarm") << End::CloseInAlarm << false;
    QTest::newRow("session end while counting") << End::SessionEndCounting << true;
    QTest::newRow("session end in the alarm") << End::SessionEndInAlarm << true;
    QTest::newRow("the alarm sound's five minutes run out") << End::RepeatsRunOut << true;
    QTest::newRow("a silent alarm's five minutes run out") << End::SilentAlarmRunsOut << false;
    QTest::newRow("sound switched off in the alarm") << End::SoundSwitchedOffInAlarm << true;
}

// One path for all rows: start, half the countdown, the alarm where the row needs it, the row's
// end, then the same checks for all.
void TestSleepHold::heldUntilTheCountdownEnds()
{
    QFETCH(End, end);
    QFETCH(bool, soundOn);
    WindowFixture f;
    TestWindow &w = f.show();
    // The sound is off at first, so one toggle switches it on.
    if (soundOn)
        w.toggleSound();
    QCOMPARE(f.platform.sleepHolds, 0);

    f.enter("00", "00", "03");
    w.toggleCountdown();
    QCOMPARE(f.platform.sleepHolds, 1);
    QCOMPARE(f.platform.sleepHoldLog, QStringList{"Hold " + reason});
    f.platform.advance(1500);
    QVERIFY(w.tick());
    QCOMPARE(f.platform.sleepHolds, 1);

    const bool inAlarm =
        end != End::StopCounting && end != End::CloseCounting && end != End::SessionEndCounting;
    if (inAlarm) {
        // 1500 + 1501 = 3001 ms, one past the three seconds entered.
        f.platform.advance(1501);
        QVERIFY(w.tick());
        QVERIFY(w.isAlarmOn());
        // Held through the alarm's first minutes, its repeats and flashes.
        for (int i = 0; i < 100; ++i) {
            w.repeat();
            w.flash();
        }
        QCOMPARE(f.platform.sleepHolds, 1);
    }

    // Fetched before the end, so that the same timer can be checked for having stopped afterwards.
    // It must exist while counting too.
    FakeTimer *awake = f.platform.timer(TimerRole::AlarmAwake);
    QVERIFY(awake);
    switch (end) {
    case End::StopCounting:
    case End::StopInAlarm:
        w.toggleCountdown();
        break;
    case End::CloseCounting:
    case End::CloseInAlarm:
        QVERIFY(w.close());
        break;
    case End::SessionEndCounting:
    case End::SessionEndInAlarm:
        w.endSession();
        break;
    // The alarm's hold lasts until both the five minutes and the sound are over. Here the timer
    // goes first and the sound last; SoundSwitchedOffInAlarm takes them the other way round.
    case End::RepeatsRunOut: {
        // Five minutes after zero the sound still has polls to go: held on
        // until its last one.
        QCOMPARE(awake->interval(), 300000);
        QVERIFY(awake->fire());
        QCOMPARE(f.platform.sleepHolds, 1);
        // The loop above already made 100 polls, so 1900 more return true; the call that returns
        // false is not counted.
        int polls = 100;
        while (w.repeat())
            ++polls;
        QCOMPARE(polls, 2000);
        break;
    }
    case End::SilentAlarmRunsOut:
        // No sound is polled, so the timer alone has to end the hold.
        QVERIFY(!w.repeatTimer()->isActive());
        QCOMPARE(f.platform.sleepHolds, 1);
        QCOMPARE(awake->interval(), 300000);
        QVERIFY(awake->fire());
        break;
    case End::SoundSwitchedOffInAlarm:
        w.toggleSound();
        // The sound is done, but not yet five minutes since zero.
        QCOMPARE(f.platform.sleepHolds, 1);
        QVERIFY(awake->fire());
        break;
    }
    QCOMPARE(f.platform.sleepHolds, 0);
    QCOMPARE(f.platform.sleepHoldLog, (QStringList{"Hold " + reason, "Release"}));
    QVERIFY(!awake->isActive());
    // Letting the computer sleep does not end the alarm: it stays on until the stop.
    if (inAlarm && w.isVisible())
        QCOMPARE(w.isAlarmOn(), end != End::StopInAlarm);

    // The stop after an alarm that let the computer sleep releases nothing
    // twice.
    if (w.isVisible() && w.running())
        w.toggleCountdown();
    // The toggle above needs running(): after a stop it would start a new countdown and log a
    // third entry.
    QCOMPARE(f.platform.sleepHoldLog.size(), 2);
}

void TestSleepHold::refusedStartHoldsNothing()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "00", "00");
    w.toggleCountdown();
    QVERIFY(!w.running());
    QCOMPARE(f.platform.sleepHolds, 0);
    // The count alone would also be 0 after a hold taken and released at once; the empty log rules
    // that out.
    QVERIFY(f.platform.sleepHoldLog.isEmpty());
}

void TestSleepHold::nextCountdownHoldsAgain()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.reachAlarm();
    w.toggleCountdown();
    QCOMPARE(f.platform.sleepHolds, 0);
    // The toggle before this one stopped the alarm; this one starts again from the entry that came
    // back, with nothing typed.
    w.toggleCountdown();
    QVERIFY(w.isCounting());
    QCOMPARE(f.platform.sleepHolds, 1);
    QCOMPARE(f.platform.sleepHoldLog, (QStringList{"Hold " + reason, "Release", "Hold " + reason}));
    // An alarm that ran out and a stop after it leave nothing held.
    f.platform.advance(1001);
    QVERIFY(w.tick());
    QVERIFY(f.platform.timer(TimerRole::AlarmAwake)->fire());
    QCOMPARE(f.platform.sleepHolds, 0);
    w.toggleCountdown();
    QCOMPARE(f.platform.sleepHolds, 0);
    // Hold, Release, Hold, Release: the last stop adds no fifth entry.
    QCOMPARE(f.platform.sleepHoldLog.size(), 4);
}

void TestSleepHold::restartFromTheNotification()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.reachAlarm();
    QVERIFY(f.platform.noticeAction);
    f.platform.noticeAction(NotificationAction::Restart);
    QVERIFY(w.isCounting());
    QCOMPARE(f.platform.sleepHolds, 1);
    // The restart releases the alarm's hold before it takes a new one, rather than carrying the
    // old one over.
    QCOMPARE(f.platform.sleepHoldLog, (QStringList{"Hold " + reason, "Release", "Hold " + reason}));
}

void TestSleepHold::reasonInTheInterfaceLanguage()
{
    WindowFixture f;
    f.platform.russian = true;
    TestWindow &w = f.show();
    f.enter("00", "00", "05");
    w.toggleCountdown();
    QCOMPARE(f.platform.sleepHoldLog,
             QStringList{"Hold " + QString::fromUtf8("Идёт обратный отсчёт, и его сигнал должен "
                                                     "прозвучать")});
}

// A refused hold changes nothing else: the alarm still comes, its timer still runs and the stop
// still works. No Release is logged either, as nothing was held.
void TestSleepHold::noHoldWhereTheSystemGivesNone()
{
    WindowFixture f;
    f.platform.canHoldSleep = false;
    TestWindow &w = f.show();
    f.reachAlarm();
    QVERIFY(f.platform.timer(TimerRole::AlarmAwake)->fire());
    w.toggleCountdown();
    QVERIFY(!w.running());
    QVERIFY(f.platform.sleepHoldLog.isEmpty());
}

QTEST_MAIN(TestSleepHold)
#include "tst_sleephold.moc"
