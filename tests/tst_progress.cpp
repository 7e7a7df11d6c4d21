// The taskbar button's progress: what each tick hands to the taskbar.

#include "countdown/Progress.h"

#include <QTest>

using namespace velto;

Q_DECLARE_METATYPE(ProgressValue)

namespace {
constexpr std::int32_t none = -1; // no value expected
}

class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void atStart_data();
    void atStart();
    void step_data();
    void step();
    void aWholeShortCountdownEndsFull();
};

void TestProgress::atStart_data()
{
    QTest::addColumn<quint32>("duration");
    QTest::addColumn<quint64>("total");
    QTest::newRow("1 s: milliseconds") << 1001u << quint64(1001);
    QTest::newRow("99.999 s: milliseconds") << 99999u << quint64(99999);
    QTest::newRow("100 s: percent") << 100000u << quint64(100);
    QTest::newRow("99:59:59: percent") << 359999001u << quint64(100);
}

void TestProgress::atStart()
{
    QFETCH(quint32, duration);
    QFETCH(quint64, total);
    const ProgressStep first = progressAtStart(duration);
    QCOMPARE(first.shown, 1);
    QVERIFY(first.value);
    QCOMPARE(*first.value, (ProgressValue{1, total}));
}

// One step: the duration, the time elapsed and what the bar showed; what it
// shows now, and the value handed to the taskbar if any.
void TestProgress::step_data()
{
    QTest::addColumn<quint32>("duration");
    QTest::addColumn<quint32>("elapsed");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("shownAfter");
    QTest::addColumn<int>("done"); // none: nothing handed over
    QTest::addColumn<quint64>("total");
    // clang-format off
    QTest::newRow("percent: still the first") << 200000u << 3999u << 1 << 1 << none << quint64(0);
    QTest::newRow("percent: the second, one ahead") << 200000u << 4000u << 1 << 2 << 3 << quint64(100);
    QTest::newRow("percent: same again") << 200000u << 4100u << 2 << 2 << none << quint64(0);
    QTest::newRow("percent: skipped ones") << 200000u << 20000u << 2 << 10 << 11 << quint64(100);
    QTest::newRow("percent: the last") << 200000u << 199999u << 98 << 99 << 100 << quint64(100);
    QTest::newRow("ms: a hundredth in, less a second") << 60001u << 100u << 1 << 100 << 700 << quint64(59001);
    QTest::newRow("ms: unchanged") << 60001u << 100u << 100 << 100 << none << quint64(0);
    QTest::newRow("ms: full a second early") << 60001u << 58401u << 100 << 58401 << 59001 << quint64(59001);
    QTest::newRow("ms: past full at the end") << 60001u << 60001u << 58401 << 60001 << 60601 << quint64(59001);
    QTest::newRow("ms: 1 s entry, nothing to measure") << 1000u << 500u << 1 << 500 << 510 << quint64(0);
    // clang-format on
}

void TestProgress::step()
{
    QFETCH(quint32, duration);
    QFETCH(quint32, elapsed);
    QFETCH(int, shown);
    QFETCH(int, shownAfter);
    QFETCH(int, done);
    QFETCH(quint64, total);
    const ProgressStep next = progressAt(duration, elapsed, shown);
    QCOMPARE(next.shown, shownAfter);
    if (done == none) {
        QVERIFY(!next.value);
    } else {
        QVERIFY(next.value);
        QCOMPARE(*next.value, (ProgressValue{quint64(done), total}));
    }
}

// Tick by tick through a short countdown: the values only grow, and the bar
// is full (done at least total) before the display reaches zero.
void TestProgress::aWholeShortCountdownEndsFull()
{
    const std::uint32_t duration = 5001;
    ProgressStep step = progressAtStart(duration);
    std::uint64_t last = step.value->done;
    bool fullBeforeZero = false;
    for (std::uint32_t t = 100; t <= duration - 79; t += 100) {
        step = progressAt(duration, t, step.shown);
        QVERIFY(step.value);
        QVERIFY(step.value->done > last);
        last = step.value->done;
        fullBeforeZero =
            fullBeforeZero || (step.value->done >= step.value->total && duration - t >= 80);
    }
    QVERIFY(fullBeforeZero);
}

QTEST_APPLESS_MAIN(TestProgress)
#include "tst_progress.moc"
