/*
 * Takes a whole window through starts, ticks, alarms and stops on a fake platform, and checks what
 * the user sees and what the platform is asked to do. Each test makes its own WindowFixture, shows
 * the window, fills the three fields and calls toggleCountdown(), which starts when idle and stops
 * when counting or sounding the alarm. Time passes only when a test says so: tickAfter() moves the
 * fake clock on and lets the refresh tick run. The platform records its calls as text in one list,
 * so a test clears that list just before the step it wants to judge.
 */
#include "TestWindow.h"

#include <QApplication>
#include <QSignalSpy>

using namespace velto;

namespace {

// Counts the paints of some widgets.
class PaintCounter : public QObject {
public:
    // Counting starts here, so paints still pending from earlier steps must be worked off first or
    // they count as well.
    explicit PaintCounter(const QList<QWidget *> &widgets)
    {
        for (QWidget *w : widgets)
            w->installEventFilter(this);
    }
    // A widget that was not painted has no entry, and value() then gives 0.
    int of(const QWidget *w) const { return m_paints.value(w); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++m_paints[o];
        // False lets the event go on to the widget; true would swallow it and the widget would not
        // be painted.
        return false;
    }

private:
    QHash<const QObject *, int> m_paints;
};

// The space at the end leaves out the "ProgressState" calls, which start with the same word.
QStringList progress(const WindowFixture &f)
{
    return f.platform.callsStartingWith("Progress ");
}

} // namespace

class TestCountdown : public QObject {
    Q_OBJECT

private slots:
    void nothingToCountIsRefused_data();
    void nothingToCountIsRefused();
    void oneSecondCountdown();
    void timersRunAtTheirIntervals_data();
    void timersRunAtTheirIntervals();
    void taskbarProgress_data();
    void taskbarProgress();
    void newTaskbarButtonGetsTheBarAgain();
    void stopWhileCountingRestoresEverything();
    void stopAfterPictureStartFocusesMinutes();
    void stopDuringAlarm_data();
    void stopDuringAlarm();
    void hoursAbove23Count();
    void clockEdges_data();
    void clockEdges();
    void onlyChangesReachTheScreen();
    void ownPropertyEventsOffOnlyWhileCounting();
};

void TestCountdown::nothingToCountIsRefused_data()
{
    QTest::addColumn<QStringList>("entry");
    QTest::addColumn<bool>("soundOn");
    QTest::newRow("00 00 00, sound off") << QStringList{"00", "00", "00"} << false;
    // The cue belongs to the press of the button, not to a countdown, so it plays even when there
    // is nothing to count.
    QTest::newRow("00 00 00, sound on: cue still plays") << QStringList{"00", "00", "00"} << true;
    QTest::newRow("empty fields") << QStringList{"", "", ""} << true;
    QTest::newRow("blanks and 00") << QStringList{"  ", "00", ""} << false;
    QTest::newRow("single zeros") << QStringList{"0", "0", "0"} << true;
}

// An entry with nothing to count down, or one that cannot be read, starts
// nothing; the cue and the focus change still happen.
void TestCountdown::nothingToCountIsRefused()
{
    QFETCH(QStringList, entry);
    QFETCH(bool, soundOn);
    WindowFixture f;
    TestWindow &w = f.show();
    // A new window has its sound off, so a single toggle turns it on.
    if (soundOn)
        w.toggleSound();
    f.enter(entry[0], entry[1], entry[2]);
    // A field has the focus when the start is refused, so the check for no active control below is
    // a real one.
    w.seconds()->setFocus();
    f.platform.calls.clear();

    w.toggleCountdown();
    // Both flags must stay false here; at the alarm both are still true, as oneSecondCountdown()
    // shows.
    QVERIFY(!w.running());
    QVERIFY(!w.isCounting());
    QVERIFY(!w.tickTimer()->isActive());
    QCOMPARE(w.activeControl(), nullptr);
    QVERIFY(!w.hours()->isReadOnly() && !w.minutes()->isReadOnly() && !w.seconds()->isReadOnly());
    QCOMPARE(f.platform.callsStartingWith("Play"),
             soundOn ? QStringList{"Play Start.wav"} : QStringList{});
    QCOMPARE(progress(f), QStringList{});
    QCOMPARE(w.windowTitle(), TestWindow::title());
}

void TestCountdown::oneSecondCountdown()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "00", "01");
    w.toggleCountdown();
    QVERIFY(w.isCounting());
    QCOMPARE(f.fields(), (QStringList{"00", "00", "01"}));
    QCOMPARE(w.windowTitle(), QString("00:00:01"));
    QVERIFY(w.hours()->isReadOnly() && w.minutes()->isReadOnly() && w.seconds()->isReadOnly());
    QCOMPARE(w.startButton()->shownIndex(), 2);
    QCOMPARE(w.startButton()->toolTip(), QString("Stop"));
    QVERIFY(w.tickTimer()->isActive());

    // The last second ends 79 ms early: a countdown of 1 second still shows 00:00:01 at 920 ms and
    // is over at 921. The other tests follow the same rule, with 2921 ms for 3 seconds.
    f.tickAfter(920);
    QCOMPARE(f.fields(), (QStringList{"00", "00", "01"}));
    QVERIFY(w.tickTimer()->isActive());
    QVERIFY(!w.isAlarmOn());

    f.tickAfter(1);
    QCOMPARE(f.fields(), (QStringList{"00", "00", "00"}));
    QCOMPARE(w.windowTitle(), QString("00:00:00"));
    QVERIFY(w.isAlarmOn());
    // Reaching zero does not end the run. The window counts as running until the user stops it,
    // and only the timers change over, from refresh to flash.
    QVERIFY(w.isCounting());
    QVERIFY(w.running());
    QVERIFY(!w.tickTimer()->isActive());
    QVERIFY(w.flashTimer()->isActive());
}

void TestCountdown::timersRunAtTheirIntervals_data()
{
    QTest::addColumn<TimerRole>("role");
    QTest::addColumn<QList<int>>("intervals"); // before each expiry, in ms
    QTest::newRow("refresh while counting: 100 ms") << TimerRole::Tick << QList<int>{100, 100, 100};
    QTest::newRow("caption and digits flash: 330 ms")
        << TimerRole::Flash << QList<int>{330, 330, 330};
    // The first expiry comes after 1 ms, so the sound starts practically at once; the timer must
    // then be set to 150 ms.
    QTest::newRow("alarm sound: at once, then every 150 ms")
        << TimerRole::AlarmRepeat << QList<int>{1, 150, 150};
    QTest::newRow("kept awake after zero: five minutes")
        << TimerRole::AlarmAwake << QList<int>{300000};
}

// The fake timers fire when told to: what the user sees of their rate is the
// interval each one runs at, read before each expiry.
void TestCountdown::timersRunAtTheirIntervals()
{
    QFETCH(TimerRole, role);
    QFETCH(QList<int>, intervals);
    WindowFixture f;
    TestWindow &w = f.show();
    w.toggleSound();
    f.enter("00", "00", "02");
    w.toggleCountdown();
    // The other three timers run only after zero, and 2000 ms is past the end of a 2-second
    // countdown.
    if (role != TimerRole::Tick)
        f.tickAfter(2000);
    QCOMPARE(w.isAlarmOn(), role != TimerRole::Tick);
    FakeTimer *const timer = TestWindow::fake().timer(role);
    QVERIFY(timer);
    // The interval is read before the timer fires because the expiry itself may change it, as the
    // alarm sound goes from 1 to 150 ms.
    for (const int ms : intervals) {
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), ms);
        // The clock moves by the same span, so code that reads it on expiry sees the time the
        // interval promised.
        f.platform.advance(std::uint32_t(ms));
        QVERIFY(timer->fire());
    }
    // For the refresh timer only 300 of 2000 ms have passed, so no alarm yet. For the others the
    // alarm must outlast their expiries, the five minutes of keeping awake included.
    QCOMPARE(w.isAlarmOn(), role != TimerRole::Tick);
}

void TestCountdown::taskbarProgress_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QStringList>("handedOver");
    QTest::addColumn<QString>("titleAfter");
    // clang-format off
    QTest::newRow("00:01:39: milliseconds")
        << "01" << "39" << QList<int>{}
        << QStringList{"ProgressState normal", "Progress 1 of 99000"} << "00:01:39";
    // 99 seconds is the longest countdown measured in milliseconds; one second more and the scale
    // becomes 100 steps.
    QTest::newRow("00:01:40: percent")
        << "01" << "40" << QList<int>{}
        << QStringList{"ProgressState normal", "Progress 1 of 100"} << "00:01:40";
    // The reading runs 600 ms ahead of the clock: 10000 ms give 10600, and 58400 ms give 59000,
    // the full bar. The tick after 0 ms finds the same reading and hands over nothing.
    QTest::newRow("00:01:00: milliseconds, each new reading once")
        << "01" << "00" << QList<int>{10000, 0, 48400}
        << QStringList{"ProgressState normal", "Progress 1 of 60000",
                       "+10000 ms", "Progress 10600 of 59000",
                       "+0 ms",
                       "+48400 ms", "Progress 59000 of 59000"}
        << "00:00:02";
    // 6000 of 300000 ms are 2 percent, handed over as 3. At 5999 ms it is still 1 percent and
    // nothing is sent, nor at 6001 ms, still 2 percent. 297000 ms are 99 percent, handed over as
    // 100.
    QTest::newRow("00:05:00: percent, each new percent once")
        << "05" << "00" << QList<int>{5999, 1, 1, 297000 - 6001}
        << QStringList{"ProgressState normal", "Progress 1 of 100",
                       "+5999 ms",
                       "+1 ms", "Progress 3 of 100",
                       "+1 ms",
                       "+290999 ms", "Progress 100 of 100"}
        << "00:00:03";
    // clang-format on
}

// The taskbar progress: counted in milliseconds up to 00:01:39, in percent
// from 00:01:40; each start hands over the first step, and each tick a
// reading only when it differs from the last one handed over.
void TestCountdown::taskbarProgress()
{
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QList<int>, ticks);
    QFETCH(QStringList, handedOver);
    QFETCH(QString, titleAfter);
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", minutes, seconds);
    f.platform.calls.clear();
    w.toggleCountdown();
    // Without a space at the end the prefix matches the state calls too, so the record also shows
    // that the state is set before the first value.
    QStringList record = f.platform.callsStartingWith("Progress");
    for (int ms : ticks) {
        f.platform.calls.clear();
        f.tickAfter(std::uint32_t(ms));
        // The label goes in even when the tick handed over nothing, so the record shows which tick
        // made which call.
        record << QString("+%1 ms").arg(ms) << f.platform.callsStartingWith("Progress");
    }
    QCOMPARE(record, handedOver);
    QCOMPARE(w.windowTitle(), titleAfter);
}

// Explorer's restart makes a new taskbar button without a bar: the platform
// hears of it and puts the last state and value on it again.
void TestCountdown::newTaskbarButtonGetsTheBarAgain()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "01", "00");
    w.toggleCountdown();
    f.tickAfter(10000);
    f.platform.calls.clear();
    f.platform.progress->showAgain();
    QCOMPARE(f.platform.callsStartingWith("Progress"),
             (QStringList{"ProgressState normal", "Progress 10600 of 59000"}));

    // Together with the 10000 ms before, this is the whole minute, so the alarm is on.
    f.tickAfter(50000);
    QVERIFY(w.isAlarmOn());
    // The last value must be read before the list is cleared; it is what the new button has to
    // get.
    const QString last = f.platform.callsStartingWith("Progress ").last();
    f.platform.calls.clear();
    f.platform.progress->showAgain();
    QCOMPARE(f.platform.callsStartingWith("Progress"), (QStringList{"ProgressState alarm", last}));

    w.toggleCountdown();
    f.platform.calls.clear();
    f.platform.progress->showAgain();
    // After the stop there is no bar, so the state is repeated without a value.
    QCOMPARE(f.platform.callsStartingWith("Progress"), QStringList{"ProgressState none"});
}

void TestCountdown::stopWhileCountingRestoresEverything()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("01", "02", "30");
    // The stop at the end must bring back both this focus and this caret.
    w.minutes()->setFocus();
    w.minutes()->setCaret(1);
    w.toggleCountdown();
    f.tickAfter(5000);
    QCOMPARE(f.fields(), (QStringList{"01", "02", "25"}));
    QCOMPARE(w.windowTitle(), QString("01:02:25"));

    // Selections at the moment of the stop survive the restore of the texts.
    w.hours()->setCaret(0);
    w.hours()->setSelectionLength(1);
    w.seconds()->setCaret(2);
    f.platform.calls.clear();
    w.toggleCountdown();

    QVERIFY(!w.running());
    QVERIFY(!w.isCounting());
    QVERIFY(!w.tickTimer()->isActive());
    // The entry as typed comes back, not the time that was left.
    QCOMPARE(f.fields(), (QStringList{"01", "02", "30"}));
    QCOMPARE(w.hours()->caret(), 0);
    QCOMPARE(w.hours()->selectionLength(), 1);
    QCOMPARE(w.seconds()->caret(), 2);
    QCOMPARE(w.windowTitle(), TestWindow::title());
    QVERIFY(f.platform.calls.contains("ProgressState none"));
    // Picture 1 belongs to the idle button and picture 2 to the counting one.
    QCOMPARE(w.startButton()->shownIndex(), 1);
    QCOMPARE(w.startButton()->toolTip(), QString("Start"));
    QVERIFY(!w.hours()->isReadOnly() && !w.minutes()->isReadOnly() && !w.seconds()->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), w.minutes());
    QCOMPARE(w.minutes()->caret(), 1);
    QCOMPARE(w.minutes()->selectionLength(), 0);
}

// When the button itself has the focus at the start, no field is remembered to go back to, so the
// stop falls back to the minutes with the caret at the front.
void TestCountdown::stopAfterPictureStartFocusesMinutes()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "00", "09");
    QCOMPARE(QApplication::focusWidget(), w.startButton());
    w.toggleCountdown();
    QVERIFY(w.isCounting());
    QCOMPARE(w.activeControl(), nullptr);
    w.toggleCountdown();
    QCOMPARE(QApplication::focusWidget(), w.minutes());
    QCOMPARE(w.minutes()->caret(), 0);
    QCOMPARE(w.minutes()->selectionLength(), 0);
}

void TestCountdown::stopDuringAlarm_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("not edited: the entry comes back") << false << QStringList{"00", "00", "02"};
    // The seconds are 00 and not 02: at the alarm the fields show 00 00 00, and typing 25 over the
    // minutes keeps the other two as they stand.
    QTest::newRow("edited: what the user typed stays") << true << QStringList{"00", "25", "00"};
}

void TestCountdown::stopDuringAlarm()
{
    QFETCH(bool, edited);
    QFETCH(QStringList, after);
    WindowFixture f;
    TestWindow &w = f.show();
    w.toggleSound();
    f.enter("00", "00", "02");
    w.toggleCountdown();
    f.tickAfter(1921);
    QVERIFY(w.isAlarmOn());
    if (edited) {
        // The fields take input again while the alarm sounds. From caret 0 the two keys replace
        // both digits of "00".
        w.minutes()->takeFocus();
        w.minutes()->setCaret(0);
        f.type(Qt::Key_2);
        f.type(Qt::Key_5);
    }
    f.platform.calls.clear();
    w.toggleCountdown();

    QCOMPARE(f.fields(), after);
    QVERIFY(!w.isAlarmOn());
    QVERIFY(!f.platform.topMost);
    QVERIFY(!w.flashTimer()->isActive());
    QCOMPARE(f.platform.callsStartingWith("Play"), QStringList{"Play Stop.wav"});
    // This is a stop call for the sound Start.wav; the cue of the start is cut off when the stop
    // plays its own.
    QCOMPARE(f.platform.callsStartingWith("Stop Start"), QStringList{"Stop Start.wav"});

    // The next start counts down what the fields show, and its stop puts
    // that entry back.
    w.toggleCountdown();
    // An edit made during the alarm must become the new entry. If the old one were still kept, the
    // second stop would put 00 00 02 back.
    QVERIFY(w.isCounting());
    QCOMPARE(w.windowTitle(), after.join(':'));
    f.tickAfter(1000);
    QVERIFY(w.windowTitle() != after.join(':'));
    w.toggleCountdown();
    QCOMPARE(f.fields(), after);
}

// The hours field admits 24 to 99; such an entry counts down like any other.
void TestCountdown::hoursAbove23Count()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("99", "59", "59");
    w.toggleCountdown();
    QVERIFY(w.isCounting());
    QVERIFY(f.platform.calls.contains("Progress 1 of 100"));
    QCOMPARE(w.windowTitle(), QString("99:59:59"));
    f.tickAfter(3600000);
    QCOMPARE(w.windowTitle(), QString("98:59:59"));
}

void TestCountdown::clockEdges_data()
{
    QTest::addColumn<std::uint32_t>("clockAtStart");
    QTest::addColumn<QStringList>("entry");
    QTest::addColumn<std::uint32_t>("beforeZero"); // ms after the start: still counting
    QTest::addColumn<QString>("captionThen");
    QTest::addColumn<std::uint32_t>("atZero"); // ms after the start: the alarm
    // The clock reaches its highest value after 1500 ms and begins again at 0. At 2000 ms it reads
    // 499, and only an unsigned 32-bit difference still gives 2000.
    QTest::newRow("32-bit tick count wraps mid-way")
        << std::uint32_t(0xFFFFFFFFu - 1500) << QStringList{"00", "00", "03"} << 2000u << "00:00:01"
        << 2921u;
    QTest::newRow("99:59:59 to the end")
        << 1000u << QStringList{"99", "59", "59"} << 359998000u << "00:00:01" << 359998921u;
    // The clock jumps from 300000 to 3900000 ms, far past the 600000 of the entry. The time left
    // must then count as zero, not as a negative or huge number.
    QTest::newRow("an hour of suspend in a 10-minute countdown")
        << 5000u << QStringList{"00", "10", "00"} << 300000u << "00:05:00" << 3900000u;
}

// The clock may wrap or jump forward (a suspended machine's clock keeps
// counting): the alarm comes at the first tick that finds the time up.
void TestCountdown::clockEdges()
{
    QFETCH(std::uint32_t, clockAtStart);
    QFETCH(QStringList, entry);
    QFETCH(std::uint32_t, beforeZero);
    QFETCH(QString, captionThen);
    QFETCH(std::uint32_t, atZero);
    WindowFixture f;
    TestWindow &w = f.show();
    // The clock is set before the start, which takes its starting point from it.
    f.platform.now = clockAtStart;
    f.enter(entry[0], entry[1], entry[2]);
    w.toggleCountdown();

    f.tickAfter(beforeZero);
    QCOMPARE(w.windowTitle(), captionThen);
    QVERIFY(!w.isAlarmOn());
    QVERIFY(w.tickTimer()->isActive());

    // Both columns count from the start, while tickAfter() adds to the time already passed, hence
    // the difference.
    f.tickAfter(atZero - beforeZero);
    QCOMPARE(f.fields(), (QStringList{"00", "00", "00"}));
    QVERIFY(w.isAlarmOn());
    QVERIFY(!w.tickTimer()->isActive());
}

// Nine refresh ticks in ten change nothing that is shown: the caption and
// each field are written, and repainted, only when their text changes.
void TestCountdown::onlyChangesReachTheScreen()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "01", "03");
    w.toggleCountdown();
    // Works off the caption and paints of the start itself, so that the spy and the counter see
    // only what the ticks cause.
    QCoreApplication::processEvents();
    const QSignalSpy titles(&w, &QWidget::windowTitleChanged);
    const PaintCounter paints({w.hours(), w.minutes(), w.seconds()});

    for (int tick = 0; tick < 45; ++tick) {
        f.tickAfter(100);
        // Qt merges repaints that wait together, so the loop must turn after each tick for every
        // repaint to be counted.
        QCoreApplication::processEvents();
    }
    QStringList shown;
    for (const QList<QVariant> &title : titles)
        shown << title.at(0).toString();
    // 45 ticks of 100 ms make 4500 ms. The text changes on ticks 10, 20, 30 and 40, which gives
    // four captions.
    QCOMPARE(shown, (QStringList{"00:01:02", "00:01:01", "00:01:00", "00:00:59"}));
    QCOMPARE(paints.of(w.hours()), 0);
    // The minutes change once, from 01 to 00 when 00:01:00 becomes 00:00:59.
    QCOMPARE(paints.of(w.minutes()), 1);
    QCOMPARE(paints.of(w.seconds()), 4);
}

// The window stops hearing its own property changes for a countdown only: a
// window that stays deaf misses being minimised or maximised for good.
void TestCountdown::ownPropertyEventsOffOnlyWhileCounting()
{
    WindowFixture f;
    TestWindow &w = f.show();
    QVERIFY(f.platform.hearsOwnProperties);

    f.enter("00", "00", "00");
    w.toggleCountdown();
    // The switch may be thrown only once it is certain that there is something to count; a refused
    // start has no stop to undo it.
    QVERIFY2(f.platform.hearsOwnProperties, "a refused start");

    f.enter("00", "00", "02");
    w.toggleCountdown();
    QVERIFY2(!f.platform.hearsOwnProperties, "counting");
    w.toggleCountdown();
    QVERIFY2(f.platform.hearsOwnProperties, "stopped");

    w.toggleCountdown();
    f.tickAfter(2000);
    QVERIFY(w.isAlarmOn());
    // Hearing comes back at zero, not only at the stop, because the alarm can go on for long.
    QVERIFY2(f.platform.hearsOwnProperties, "the alarm");
    w.toggleCountdown();
    QVERIFY2(f.platform.hearsOwnProperties, "the alarm stopped");

    w.toggleCountdown();
    QVERIFY(!f.platform.hearsOwnProperties);
    // Closing takes a path without toggleCountdown(), so it has to switch the events back on as
    // well.
    QVERIFY(w.close());
    QVERIFY2(f.platform.hearsOwnProperties, "closed while counting");
}

QTEST_MAIN(TestCountdown)
#include "tst_countdown.moc"
