// Long runs of the window on the fake platform: a thousand starts and stops of
// every kind, and a whole day of alarm, all through the window's handlers.
// Nothing the window owns may pile up on the way: its child objects, the
// widgets of the application, the sound players. The sanitizer build adds
// LeakSanitizer, which fails the run on any leak at exit.

#include "TestWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScopeGuard>

namespace {

constexpr int flashCount = 259200;
constexpr int pollCount = 2000;
constexpr std::uint32_t flashMs = 330;
constexpr std::uint32_t pollMs = 150;
constexpr std::uint32_t refreshMs = 100;

// What the window holds that a leak or a forgotten clean-up would grow.
struct Holdings {
    qsizetype children = 0;
    qsizetype widgets = 0;
    qsizetype topLevels = 0;
    qsizetype openPlayers = 0;

    bool operator==(const Holdings &) const = default;
};

char *toString(const Holdings &h)
{
    return QTest::toString(QString("%1 children, %2 widgets, %3 top-level, %4 open players")
                               .arg(h.children)
                               .arg(h.widgets)
                               .arg(h.topLevels)
                               .arg(h.openPlayers));
}

Holdings holdings(const WindowFixture &f)
{
    Holdings h;
    h.children = f.w->findChildren<QObject *>().size();
    h.widgets = QApplication::allWidgets().size();
    h.topLevels = QApplication::topLevelWidgets().size();
    for (const auto &[name, player] : f.platform.players)
        h.openPlayers += player->isOpen() ? 1 : 0;
    return h;
}

FakeWavePlayer *alarmPlayer(const WindowFixture &f)
{
    return f.platform.player("SoundTime.wav");
}
int count(const WindowFixture &f, const QString &call)
{
    return int(f.platform.calls.count(call));
}

// One refresh interval passes.
void refresh(WindowFixture &f)
{
    f.platform.advance(refreshMs);
    f.w->tick();
}

// Refresh ticks until the alarm, at most a minute of them.
void countToAlarm(WindowFixture &f)
{
    for (int i = 0; i < 600 && f.w->tickTimer()->isActive(); ++i)
        refresh(f);
    QVERIFY(f.w->isAlarmOn());
    QCOMPARE(f.w->windowTitle(), QString("00:00:00"));
}

// The idle window after a stop: the entry back, nothing running.
void verifyStopped(const WindowFixture &f, const QStringList &entry)
{
    const TestWindow &w = *f.w;
    QCOMPARE(f.fields(), entry);
    QCOMPARE(w.windowTitle(), TestWindow::title());
    QVERIFY(!w.running());
    QVERIFY(!w.isCounting());
    QVERIFY(!w.isAlarmOn());
    QVERIFY(!w.tickTimer()->isActive());
    QVERIFY(!w.flashTimer()->isActive());
    QVERIFY(!w.repeatTimer()->isActive());
    QVERIFY(!f.platform.topMost);
    QVERIFY(!w.hours()->isReadOnly() && !w.minutes()->isReadOnly() && !w.seconds()->isReadOnly());
    QCOMPARE(w.startButton()->shownIndex(), 1);
}

} // namespace

class TestLongRun : public QObject {
    Q_OBJECT

private slots:
    void thousandStartsAndStops();
    void dayOfAlarmThenStop_data();
    void dayOfAlarmThenStop();
};

// Four kinds of run in turn: stopped at once, stopped while counting, stopped
// in the alarm, and stopped in an alarm whose sound was switched over. Starts
// come from the button, the picture and Enter, stops from the button and
// Space, each with every kind; the sound switch changes every third run, so
// the cues play in about half of them.
void TestLongRun::thousandStartsAndStops()
{
    WindowFixture f;
    TestWindow &w = f.show();
    const QList<QStringList> entries = {
        {"00", "00", "02"}, {"00", "05", "00"}, {"01", "02", "30"}, {"00", "00", "03"}};
    int startCues = 0;
    int stopCues = 0;
    Holdings early;
    QElapsedTimer clock;
    clock.start();

    for (int run = 0; run < 1000; ++run) {
        const int kind = run % 4;
        const auto report = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                qWarning("run %d (kind %d) failed", run, kind);
        });
        const QStringList entry =
            kind >= 2 ? entries[(run / 4) % 2 == 0 ? 0 : 3] : entries[1 + (run / 4) % 2];
        if (run % 3 == 0)
            w.toggleSound();
        const bool soundOn = w.soundSwitch()->isChecked();
        f.enter(entry[0], entry[1], entry[2]);
        f.platform.calls.clear();

        switch (run % 3) {
        case 0:
            w.startButton()->click();
            break;
        case 1:
            QTest::mouseClick(w.startButton(), Qt::LeftButton);
            break;
        default:
            f.type(Qt::Key_Return);
            break;
        }
        QVERIFY(w.isCounting());
        QCOMPARE(w.windowTitle(), entry.join(':'));

        if (kind == 1) {
            for (int t = 0; t < 10 + run % 7; ++t)
                refresh(f);
            QVERIFY(!w.isAlarmOn());
            QVERIFY(w.windowTitle() != entry.join(':'));
        } else if (kind >= 2) {
            countToAlarm(f);
            if (QTest::currentTestFailed())
                return;
            for (int t = 0; t < 1 + run % 5; ++t) {
                f.platform.advance(flashMs);
                w.flash();
                w.repeat();
            }
            QCOMPARE(w.windowTitle(), run % 5 % 2 == 0 ? QString("!!!") : QString("00:00:00"));
            QVERIFY(f.platform.topMost);
            if (kind == 3) {
                // Switched over in the alarm: the loop stops or starts afresh.
                w.toggleSound();
                QCOMPARE(w.repeatTimer()->isActive(), !soundOn);
                w.repeat();
                w.toggleSound();
                QCOMPARE(w.repeatTimer()->isActive(), soundOn);
            }
            if (soundOn)
                QVERIFY(count(f, "Play SoundTime.wav") >= 1);
            // The clip ends while the alarm goes on.
            alarmPlayer(f)->reported = velto::PlayerState::Stopped;
        }

        if ((run / 4) % 2 == 0)
            w.toggleCountdown();
        else
            f.type(Qt::Key_Space);
        verifyStopped(f, entry);
        if (QTest::currentTestFailed())
            return;
        // Each start and each stop sounds its cue once, when the sound is on.
        QCOMPARE(count(f, "Play Start.wav"), soundOn ? 1 : 0);
        QCOMPARE(count(f, "Play Stop.wav"), soundOn ? 1 : 0);
        startCues += count(f, "Play Start.wav");
        stopCues += count(f, "Play Stop.wav");

        if (run == 9)
            early = holdings(f);
    }
    qInfo("1000 starts and stops took %lld ms", clock.elapsed());

    QVERIFY(startCues > 400);
    QCOMPARE(stopCues, startCues);
    QCOMPARE(holdings(f), early);
    QCOMPARE(holdings(f).openPlayers, 3);
    QCOMPARE(f.platform.errorBoxes, QStringList{});
}

void TestLongRun::dayOfAlarmThenStop_data()
{
    QTest::addColumn<bool>("soundFromStart");
    QTest::addColumn<std::uint32_t>("clockAtStart");
    QTest::newRow("sound on") << true << std::uint32_t(1000);
    // The loop runs afresh from the moment of the switch; the 32-bit tick
    // count wraps an hour into the day.
    QTest::newRow("sound switched on after an hour, tick count wrapping")
        << false << std::uint32_t(0xFFFFFFFFu - 2000 - 3600000);
}

// A countdown runs out and the alarm is left alone for its whole day: every
// flash tick with the clock moving on, the sound loop polled on its own
// interval with the clip ending now and then. Then a stop puts everything back,
// and the next start counts again.
void TestLongRun::dayOfAlarmThenStop()
{
    QFETCH(bool, soundFromStart);
    QFETCH(std::uint32_t, clockAtStart);
    WindowFixture f;
    TestWindow &w = f.show();
    const QStringList entry = {"00", "00", "02"};
    f.platform.now = clockAtStart;
    w.toggleSound();
    f.enter(entry[0], entry[1], entry[2]);
    // One run first, so whatever the first run creates for good is counted.
    w.toggleCountdown();
    w.toggleCountdown();
    w.toggleSound();
    f.platform.player("Stop.wav")->reported = velto::PlayerState::Stopped; // its cue long over
    const Holdings before = holdings(f);
    if (soundFromStart)
        w.toggleSound();

    w.toggleCountdown();
    countToAlarm(f);
    if (QTest::currentTestFailed())
        return;
    f.platform.calls.clear();
    QVERIFY(f.platform.topMost);

    QElapsedTimer clock;
    clock.start();
    const std::uint32_t alarmAt = f.platform.now;
    const std::uint32_t switchAt = soundFromStart ? alarmAt : alarmAt + 3600000;
    std::uint32_t elapsed = 0; // ms since the alarm, free of the wrap
    std::uint32_t nextPoll = 0;
    std::int64_t loopEndedAt = -1;
    int polls = 0;
    int clipEnds = 0;
    int flashes = 0;
    bool captionsRight = true;
    while (w.flashTimer()->isActive()) {
        f.platform.advance(flashMs);
        elapsed += flashMs;
        if (!soundFromStart && f.platform.now - switchAt < flashMs &&
            !w.soundSwitch()->isChecked()) {
            w.toggleSound();
            QVERIFY(w.repeatTimer()->isActive());
            nextPoll = elapsed;
        }
        // The sound loop's polls that fall due up to now, at its own interval.
        while (w.repeatTimer()->isActive() && nextPoll <= elapsed) {
            w.repeat();
            ++polls;
            if (polls % 8 == 0 && w.repeatTimer()->isActive()) {
                alarmPlayer(f)->reported = velto::PlayerState::Stopped;
                ++clipEnds;
            }
            nextPoll += std::uint32_t(w.repeatTimer()->interval());
            if (!w.repeatTimer()->isActive())
                loopEndedAt = elapsed;
        }
        w.flash();
        ++flashes;
        // Odd ticks show the exclamations, even ones the zeros.
        captionsRight = captionsRight &&
                        w.windowTitle() ==
                            (flashes % 2 != 0 ? QLatin1String("!!!") : QLatin1String("00:00:00"));
        if (flashes > flashCount + 1)
            break;
    }
    qInfo("a day of alarm took %lld ms", clock.elapsed());

    QCOMPARE(flashes, flashCount + 1);
    QVERIFY(captionsRight);
    QCOMPARE(w.windowTitle(), QString("!!!"));
    QCOMPARE(polls, pollCount);
    // About five minutes of sound from the moment it was switched on.
    const std::uint32_t soundFrom = switchAt - alarmAt;
    QVERIFY(loopEndedAt >= soundFrom + (pollCount - 1) * pollMs);
    QVERIFY(loopEndedAt < soundFrom + (pollCount - 1) * pollMs + 2 * flashMs);
    // Played at the first poll and again after every end of the clip.
    QCOMPARE(count(f, "Play SoundTime.wav"), 1 + clipEnds);
    // The day is over, but the alarm rests on top, red, until stopped.
    QVERIFY(w.isAlarmOn());
    QVERIFY(w.running());
    QVERIFY(f.platform.topMost);
    QVERIFY(!w.flashTimer()->isActive());
    QVERIFY(!w.repeatTimer()->isActive());
    QVERIFY(!w.tickTimer()->isActive());
    QCOMPARE(w.textColour(w.minutes()), QColor(Qt::red));
    QCOMPARE(f.fields(), (QStringList{"00", "00", "00"}));

    f.platform.calls.clear();
    w.toggleCountdown();
    verifyStopped(f, entry);
    QCOMPARE(w.textColour(w.minutes()), QColor(Qt::black));
    QCOMPARE(count(f, "Play Stop.wav"), 1);
    QCOMPARE(holdings(f), before);
    QCOMPARE(f.platform.errorBoxes, QStringList{});

    // The next start counts as on the first day.
    w.toggleCountdown();
    QVERIFY(w.isCounting());
    QCOMPARE(w.windowTitle(), entry.join(':'));
    for (int t = 0; t < 10; ++t)
        refresh(f);
    QCOMPARE(w.windowTitle(), QString("00:00:01"));
}

QTEST_MAIN(TestLongRun)
#include "tst_longrun.moc"
