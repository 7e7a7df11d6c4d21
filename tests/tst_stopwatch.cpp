/*
 * Checks the countdown arithmetic and its HH:MM:SS.mmm text at exact milliseconds. Each test hands
 * in the clock reading itself, so nothing waits and no result depends on the machine's speed. A
 * test sets the duration, starts the watch at a chosen reading, then asks for the time left or its
 * text at later ones.
 */
#include "countdown/Stopwatch.h"

#include <QTest>

using namespace velto;

class TestStopwatch : public QObject {
    Q_OBJECT

private slots:
    void timeText_data();
    void timeText();
    void zeroIsReachedWithFewerThan80MsLeft_data();
    void zeroIsReachedWithFewerThan80MsLeft();
    void timeLeftStopsAtZero();
    void startWhileRunningKeepsItsStart();
    void stopHoldsTheTimeLeft();
    void clockWrapIsModular();
};

// The time left, 920 ms ahead, as HH:MM:SS.mmm.
void TestStopwatch::timeText_data()
{
    QTest::addColumn<quint32>("duration");
    QTest::addColumn<quint32>("now");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("duration 0") << 0u << 0u << QByteArray("00:00:00.920");
    QTest::newRow("5000 ms left") << 5000u << 0u << QByteArray("00:00:05.920");
    QTest::newRow("nothing left") << 5000u << 5000u << QByteArray("00:00:00.920");
    // 81 ms are left here, and 81 + 920 = 1001; two milliseconds later 79 + 920 = 999 drops below
    // the full second.
    QTest::newRow("5 s at 4919") << 5000u << 4919u << QByteArray("00:00:01.001");
    QTest::newRow("5 s at 4921") << 5000u << 4921u << QByteArray("00:00:00.999");
    // Elapsed 920 cancels the 920 ahead, so the text spells the duration itself: 1 h, 2 min, 3 s
    // and 45 ms.
    QTest::newRow("each place") << 3723045u << 920u << QByteArray("01:02:03.045");
    QTest::newRow("milliseconds 10..99") << 1050u << 920u << QByteArray("00:00:01.050");
    QTest::newRow("the longest entry") << 359999001u << 0u << QByteArray("99:59:59.921");
}

void TestStopwatch::timeText()
{
    QFETCH(quint32, duration);
    QFETCH(quint32, now);
    QFETCH(QByteArray, text);
    Stopwatch w;
    w.setDuration(duration);
    w.start(0);
    QCOMPARE(w.timeText(now), text);
}

// The display shows N seconds for 920 ms, then steps down each second and
// first reads 00:00:00 once more than N*1000-80 ms have elapsed.
void TestStopwatch::zeroIsReachedWithFewerThan80MsLeft_data()
{
    QTest::addColumn<quint32>("seconds");
    for (quint32 n : {1u, 2u, 59u, 3600u})
        QTest::newRow(qPrintable(QString("%1 s").arg(n))) << n;
}

void TestStopwatch::zeroIsReachedWithFewerThan80MsLeft()
{
    QFETCH(quint32, seconds);
    Stopwatch w;
    w.setDuration(seconds * 1000);
    w.start(0);
    const QByteArray full = w.timeText(0).left(8);
    QCOMPARE(w.timeText(920).left(8), full);
    QVERIFY(w.timeText(921).left(8) != full);
    // 80 ms left give exactly 1000, still one second; 79 give 999. For 1 s this is the same moment
    // as 920 above.
    QVERIFY(w.timeText(seconds * 1000 - 80).left(8) != "00:00:00");
    QCOMPARE(w.timeText(seconds * 1000 - 79).left(8), QByteArray("00:00:00"));
}

void TestStopwatch::timeLeftStopsAtZero()
{
    Stopwatch w;
    w.setDuration(5000);
    w.start(0);
    QCOMPARE(w.remainingMs(0), 5000u);
    QCOMPARE(w.remainingMs(4000), 1000u);
    QCOMPARE(w.remainingMs(9000), 0u);
    // A plain unsigned 5000 - elapsed would wrap to a huge value here.
    QCOMPARE(w.remainingMs(0x7FFFFFFFu), 0u);
    QCOMPARE(w.timeText(0x7FFFFFFFu), QByteArray("00:00:00.920"));
}

void TestStopwatch::startWhileRunningKeepsItsStart()
{
    Stopwatch w;
    w.setDuration(5000);
    w.start(100);
    // Had this start counted, 4700 would be left at 1000, not 4100.
    w.start(700);
    QVERIFY(w.isRunning());
    QCOMPARE(w.remainingMs(1000), 4100u);
}

void TestStopwatch::stopHoldsTheTimeLeft()
{
    Stopwatch w;
    w.setDuration(5000);
    w.start(100);
    w.stop(600);
    // The first stop fixes 5000 - 500 = 4500; the second must not lower it to 4200.
    w.stop(900);
    QVERIFY(!w.isRunning());
    QCOMPARE(w.remainingMs(99999), 4500u);
    // A new start counts the whole duration again.
    w.start(1000);
    QCOMPARE(w.remainingMs(1250), 4750u);
}

void TestStopwatch::clockWrapIsModular()
{
    Stopwatch w;
    w.setDuration(5000);
    // The 32-bit clock wraps after 296 ms, so at 500 the elapsed time is 796.
    w.start(4294967000u);
    QCOMPARE(w.remainingMs(500), 4204u);
}

QTEST_APPLESS_MAIN(TestStopwatch)
#include "tst_stopwatch.moc"
