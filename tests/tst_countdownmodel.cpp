// The countdown on its own: a script of the user's actions and the clock's
// ticks, and what it tells its view, the state it ends in and the entry a
// stop gives back.

#include "countdown/Countdown.h"

#include <QTest>

using namespace velto;

namespace {

// Writes down what the countdown says, in order.
class Recorder : public CountdownView {
public:
    // The script loop adds its own "refused" and "back" lines to this same list, so a row checks
    // where a refusal falls between the calls to the view, as well as that it happened.
    QStringList log;
    void showTime(const QString &time) override { log << "time " + time; }
    void countingStarted() override { log << "started"; }
    void showProgress(const ProgressValue &value) override
    {
        // The pair is written as it comes, with no division: total may be 0 and done may be larger
        // than total, as in "progress 930/0".
        log << QStringLiteral("progress %1/%2").arg(value.done).arg(value.total);
    }
    void alarmStarted() override { log << "alarm"; }
    void alarmEnded() override { log << "alarm ended"; }
};

// Steps are split at blanks, so a blank field needs a word of its own: "-" becomes an empty
// QByteArray here, and shown() turns an empty one back into "-".
QByteArray part(const QString &field)
{
    return field == "-" ? QByteArray() : field.toUtf8();
}

QString shown(const QByteArray &field)
{
    return field.isEmpty() ? QString("-") : QString::fromUtf8(field);
}

} // namespace

class TestCountdownModel : public QObject {
    Q_OBJECT

private slots:
    void script_data();
    void script();
};

// A script's steps: "start H M S" (a blank field is "-"), "+N" (N ms pass),
// "tick", "edit" (the user types in a field), "pause", "resume", "minute" (a
// minute more), "stop". A start, a pause, a resume or a minute writes
// "refused" where it does nothing, a stop what it gives back ("back H M S",
// or "back none").
void TestCountdownModel::script_data()
{
    // Each value in a row must have exactly its column's type, which is why the rows write 0u: a
    // plain 0 is an int and QTest would reject it for a quint32 column.
    QTest::addColumn<quint32>("clock");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("state");

    // With 80 ms left (920 of 1000) the time still reads 00:00:01; with 79 left it reads zero and
    // the alarm starts. A tick's progress is the elapsed time plus a hundredth of the whole, over
    // the whole less a second: 920 + 10 = 930 over 0. The tick 1000 ms into the alarm writes
    // nothing.
    QTest::newRow("one second to the alarm, then the stop")
        << 0u
        << QStringList{"start 00 00 01", "+920", "tick", "+1", "tick", "+1000", "tick", "stop"}
        << QStringList{"time 00:00:01",  "started",        "progress 1/1000",
                       "time 00:00:01",  "progress 930/0", "time 00:00:00",
                       "progress 931/0", "alarm",          "back 00 00 01"}
        << "idle";
    // The same 80 ms limit with a longer entry: 1920 + 20 = 1940 over 2000 - 1000. The limit is a
    // fixed number of milliseconds and does not grow with the entry.
    QTest::newRow("the alarm comes with fewer than 80 ms left")
        << 0u << QStringList{"start 00 00 02", "+1920", "tick", "+1", "tick"}
        << QStringList{"time 00:00:02",      "started",       "progress 1/2000",    "time 00:00:01",
                       "progress 1940/1000", "time 00:00:00", "progress 1941/1000", "alarm"}
        << "alarm";
    // The time is rounded up to whole seconds: 1199 ms in, 118801 ms are left and it reads
    // 00:01:59. At 1200 ms one percent has passed and no progress is written; at 2400 two have,
    // and the bar gets 3.
    QTest::newRow("two minutes: the bar in whole percent, one ahead")
        << 0u << QStringList{"start 00 02 00", "+1199", "tick", "+1", "tick", "+1200", "tick"}
        << QStringList{"time 00:02:00", "started",       "progress 1/100", "time 00:01:59",
                       "time 00:01:59", "time 00:01:58", "progress 3/100"}
        << "counting";
    // The second tick comes at the same clock value, so it writes the time again but no progress.
    QTest::newRow("a tick that sees no new millisecond moves nothing")
        << 0u << QStringList{"start 00 00 05", "+10", "tick", "tick"}
        << QStringList{"time 00:00:05", "started",          "progress 1/5000",
                       "time 00:00:05", "progress 60/4000", "time 00:00:05"}
        << "counting";
    // The start is 1024 ms before the 32-bit clock wraps, so after 1500 ms the clock reads 476.
    // Only an unsigned difference still gives 1500, hence 1500 + 20 = 1520.
    QTest::newRow("across the clock's wrap")
        << 0xFFFFFC00u << QStringList{"start 00 00 02", "+1500", "tick", "+500", "tick"}
        << QStringList{"time 00:00:02",      "started",       "progress 1/2000",    "time 00:00:01",
                       "progress 1520/1000", "time 00:00:00", "progress 2020/1000", "alarm"}
        << "alarm";
    // A refused start leaves no trace: the view hears nothing, the tick is silent, and the stop
    // gives back three blank fields and not the last refused entry. 60 minutes and three-digit
    // hours are refused as 6x is.
    QTest::newRow("nothing to count: all zero, blank, unreadable")
        << 0u << QStringList{"start 00 00 00", "start - - -",     "start 0 00 -", "start 00 6x 00",
                             "start 00 60 00", "start 100 00 00", "tick",         "stop"}
        << QStringList{"refused", "refused", "refused",   "refused",
                       "refused", "refused", "back - - -"}
        << "idle";
    // A blank field counts as zero and a single digit as its value, but the stop returns the texts
    // themselves, "5 - 07", not the padded 05:00:07 the view was given.
    QTest::newRow("the stop gives back the entry as typed")
        << 0u << QStringList{"start 5 - 07", "+3000", "tick", "stop"}
        << QStringList{"time 05:00:07", "started", "progress 1/100", "time 05:00:04", "back 5 - 07"}
        << "idle";
    QTest::newRow("typed in the alarm: the stop leaves the new entry")
        << 0u << QStringList{"start 00 00 01", "+1000", "tick", "edit", "stop"}
        << QStringList{"time 00:00:01",   "started", "progress 1/1000", "time 00:00:00",
                       "progress 1010/0", "alarm",   "back none"}
        << "idle";
    // The mark counts only in the alarm. Set while counting, it is ignored, and the stop gives the
    // entry back.
    QTest::newRow("typed while counting is no new entry")
        << 0u << QStringList{"start 00 00 05", "edit", "stop"}
        << QStringList{"time 00:00:05", "started", "progress 1/5000", "back 00 00 05"} << "idle";
    QTest::newRow("the next start forgets the edit in the last alarm")
        << 0u
        << QStringList{"start 00 00 01", "+1000", "tick", "edit", "stop", "start 00 00 03", "stop"}
        << QStringList{"time 00:00:01",   "started",         "progress 1/1000", "time 00:00:00",
                       "progress 1010/0", "alarm",           "back none",       "time 00:00:03",
                       "started",         "progress 1/3000", "back 00 00 03"}
        << "idle";
    // The 5000 ms between the stop and the second start belong to no countdown: 100 ms after that
    // start the progress is 100 + 30 = 130.
    QTest::newRow("a start after a stop counts the whole entry again")
        << 0u << QStringList{"start 00 00 03", "+2000",          "tick", "stop",
                             "+5000",          "start 00 00 03", "+100", "tick"}
        << QStringList{"time 00:00:03",      "started",       "progress 1/3000",  "time 00:00:01",
                       "progress 2030/2000", "back 00 00 03", "time 00:00:03",    "started",
                       "progress 1/3000",    "time 00:00:03", "progress 130/2000"}
        << "counting";
    // The tick comes 1000 ms late, yet the elapsed part is held to the entry's length: 1000 + 10 =
    // 1010, not 2010.
    QTest::newRow("late ticks: the bar full, no tick after the alarm")
        << 0u << QStringList{"start 00 00 01", "+2000", "tick", "+5000", "tick", "tick"}
        << QStringList{"time 00:00:01", "started",         "progress 1/1000",
                       "time 00:00:00", "progress 1010/0", "alarm"}
        << "alarm";

    // 1500 ms before the pause and 500 after the resume make 2000, so 3 s are left; the 10000 ms
    // in between count for nothing.
    QTest::newRow("a pause holds the time left, the resume goes on from it")
        << 0u << QStringList{"start 00 00 05", "+1500",  "tick", "pause", "+10000",
                             "tick",           "resume", "+500", "tick"}
        << QStringList{"time 00:00:05",      "started",       "progress 1/5000",   "time 00:00:04",
                       "progress 1550/4000", "time 00:00:03", "progress 2050/4000"}
        << "counting";
    QTest::newRow("paused: no tick moves anything")
        << 0u << QStringList{"start 00 02 00", "+3000", "tick", "pause", "+60000", "tick", "tick"}
        << QStringList{"time 00:02:00", "started", "progress 1/100", "time 00:01:57",
                       "progress 3/100"}
        << "paused";
    // Each "refused" marks a call in the wrong state: both when idle, a resume while counting, a
    // second pause, a second resume, and both again in the alarm.
    QTest::newRow("pause and resume only where they mean something")
        << 0u << QStringList{"pause",  "resume", "start 00 00 01", "resume", "pause", "pause",
                             "resume", "resume", "+1000",          "tick",   "pause", "resume"}
        << QStringList{"refused", "refused", "time 00:00:01", "started",       "progress 1/1000",
                       "refused", "refused", "refused",       "time 00:00:00", "progress 1010/0",
                       "alarm",   "refused", "refused"}
        << "alarm";
    QTest::newRow("a stop while paused gives the entry back")
        << 0u << QStringList{"start 00 00 05", "+1000", "pause", "stop"}
        << QStringList{"time 00:00:05", "started", "progress 1/5000", "back 00 00 05"} << "idle";
    // The whole grows to 65000 ms while the elapsed 1000 stay, so progress becomes 1000 + 650 =
    // 1650 over 64000. It is written at once, without waiting for a tick.
    QTest::newRow("a minute more while counting: the time left and the bar's total grow")
        << 0u << QStringList{"start 00 00 05", "+1000", "tick", "minute", "tick"}
        << QStringList{"time 00:00:05",       "started",
                       "progress 1/5000",     "time 00:00:04",
                       "progress 1050/4000",  "time 00:01:04",
                       "progress 1650/64000", "time 00:01:04"}
        << "counting";
    // 30 s of the new 120 s are 25 percent, shown as 26. The 1200 ms that follow add one percent
    // more, shown as 27.
    QTest::newRow("a minute more past 100 s: the bar goes over to whole percent")
        << 0u << QStringList{"start 00 01 00", "+30000", "tick", "minute", "+1200", "tick"}
        << QStringList{"time 00:01:00",        "started",       "progress 1/60000", "time 00:00:30",
                       "progress 30600/59000", "time 00:01:30", "progress 26/100",  "time 00:01:29",
                       "progress 27/100"}
        << "counting";
    QTest::newRow("a minute more while paused stays paused")
        << 0u << QStringList{"start 00 00 05", "pause", "minute", "+5000", "tick"}
        << QStringList{"time 00:00:05", "started", "progress 1/5000", "time 00:01:05",
                       "progress 650/64000"}
        << "paused";
    // 99:59:30 and a minute would need a third digit for the hours, so the time is held at
    // 99:59:59. The second minute adds nothing but is still accepted, not refused.
    QTest::newRow("a minute more stops at 99:59:59")
        << 0u << QStringList{"start 99 59 30", "minute", "minute"}
        << QStringList{"time 99:59:30",  "started",       "progress 1/100", "time 99:59:59",
                       "progress 1/100", "time 99:59:59", "progress 1/100"}
        << "counting";
    // The view hears the alarm's end before the new time and start. The new countdown is a full
    // minute, but the entry remembered for the stop stays 00 00 01.
    QTest::newRow("a minute more in the alarm ends it and counts a minute down")
        << 0u << QStringList{"start 00 00 01", "+1000",  "tick", "minute", "+30000",
                             "tick",           "+30000", "tick", "stop"}
        << QStringList{"time 00:00:01",   "started",
                       "progress 1/1000", "time 00:00:00",
                       "progress 1010/0", "alarm",
                       "alarm ended",     "time 00:01:00",
                       "started",         "progress 1/60000",
                       "time 00:00:30",   "progress 30600/59000",
                       "time 00:00:00",   "progress 60600/59000",
                       "alarm",           "back 00 00 01"}
        << "idle";
    // Going on from the alarm clears the edit mark; otherwise this stop would answer "back none".
    QTest::newRow("typed in the alarm, then a minute more: the stop gives back the entry")
        << 0u << QStringList{"start 00 00 01", "+1000", "tick", "edit", "minute", "stop"}
        << QStringList{"time 00:00:01",    "started",         "progress 1/1000",
                       "time 00:00:00",    "progress 1010/0", "alarm",
                       "alarm ended",      "time 00:01:00",   "started",
                       "progress 1/60000", "back 00 00 01"}
        << "idle";
    QTest::newRow("a minute more when idle does nothing")
        << 0u << QStringList{"minute"} << QStringList{"refused"} << "idle";
}

void TestCountdownModel::script()
{
    QFETCH(quint32, clock);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, log);
    QFETCH(QString, state);

    // The countdown keeps talking to the view it is given here, so the view is declared first and
    // outlives it.
    Recorder view;
    Countdown countdown(view);
    std::uint32_t now = clock;
    for (const QString &step : steps) {
        const QStringList words = step.split(' ');
        if (words[0] == "start") {
            if (!countdown.start({part(words[1]), part(words[2]), part(words[3])}, now))
                view.log << "refused";
        } else if (words[0].startsWith('+')) {
            // Unsigned addition wraps modulo 2^32, as the row that starts near the clock's end
            // needs.
            now += words[0].mid(1).toUInt();
        } else if (words[0] == "tick") {
            countdown.tick(now);
        } else if (words[0] == "pause") {
            if (!countdown.pause(now))
                view.log << "refused";
        } else if (words[0] == "resume") {
            if (!countdown.resume(now))
                view.log << "refused";
        } else if (words[0] == "minute") {
            if (!countdown.addMinute(now))
                view.log << "refused";
        } else if (words[0] == "edit") {
            countdown.markEditedInAlarm();
        } else if (words[0] == "stop") {
            const std::optional<EntryTexts> back = countdown.stop(now);
            // An empty optional means that the fields are to be left as they are. That differs
            // from an entry of three blanks, which is written "back - - -".
            view.log << (back ? QStringList{"back", shown((*back)[0]), shown((*back)[1]),
                                            shown((*back)[2])}
                                    .join(' ')
                              : QString("back none"));
        } else {
            QFAIL(qPrintable("no such step: " + step));
        }
    }
    QCOMPARE(view.log, log);
    // This array and the names below are matched by position, so a new state goes into both at the
    // same place. A row's state must be one of these names.
    const Countdown::State states[] = {Countdown::State::Idle, Countdown::State::Counting,
                                       Countdown::State::Paused, Countdown::State::Alarm};
    const QStringList names = {"idle", "counting", "paused", "alarm"};
    QCOMPARE(countdown.state(), states[names.indexOf(state)]);
    // Paused and alarm count as running too; only idle does not.
    QCOMPARE(countdown.isRunning(), state != "idle");
}

// No application object is made: the clock is a plain number here and nothing needs an event loop.
QTEST_APPLESS_MAIN(TestCountdownModel)
#include "tst_countdownmodel.moc"
