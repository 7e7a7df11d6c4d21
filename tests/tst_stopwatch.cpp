#include "FakePlatform.h"
#include "countdown/Classstopwatch.h"

#include <QTest>

class TestStopwatch : public QObject {
    Q_OBJECT

private slots:
    void timeText_data();
    void timeText();
    void countdownText_data();
    void countdownText();
    void zeroIsReachedWithFewerThan80MsLeft_data();
    void zeroIsReachedWithFewerThan80MsLeft();
    void timeLeftStopsAtZero();
    void startWhileRunningKeepsStartMark();
    void stopWhileStoppedChangesNothing();
    void resetWhileRunningMeasuresFromNow();
    void runsAccumulate();
    void clockWrapIsModular();
    void ticksSinceBaseAcrossTheWrap();
};

// Elapsed mode: the text is the reading itself.
void TestStopwatch::timeText_data()
{
    QTest::addColumn<quint32>("ms");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0u << QByteArray("00:00:00.000");
    QTest::newRow("61005") << 61005u << QByteArray("00:01:01.005");
    QTest::newRow("3723045") << 3723045u << QByteArray("01:02:03.045");
    QTest::newRow("last ms of a day") << 86399999u << QByteArray("23:59:59.999");
    QTest::newRow("100 hours: 13 characters") << 360000000u << QByteArray("100:00:00.000");
    QTest::newRow("milliseconds 10..99") << 1050u << QByteArray("00:00:01.050");
}

void TestStopwatch::timeText()
{
    QFETCH(quint32, ms);
    QFETCH(QByteArray, text);
    Stopwatch w;
    w.Start(0);
    w.Stop(ms);
    QCOMPARE(w.ReadMs(123456), ms);
    QCOMPARE(w.TimeText(123456), text);
}

void TestStopwatch::countdownText_data()
{
    QTest::addColumn<quint32>("duration");
    QTest::addColumn<quint32>("now");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("new, duration 0") << 0u << 0u << QByteArray("00:00:00.920");
    QTest::newRow("5000 ms left") << 5000u << 0u << QByteArray("00:00:05.920");
    QTest::newRow("nothing left") << 5000u << 5000u << QByteArray("00:00:00.920");
    QTest::newRow("5 s at 4919") << 5000u << 4919u << QByteArray("00:00:01.001");
    QTest::newRow("5 s at 4921") << 5000u << 4921u << QByteArray("00:00:00.999");
}

void TestStopwatch::countdownText()
{
    QFETCH(quint32, duration);
    QFETCH(quint32, now);
    QFETCH(QByteArray, text);
    Stopwatch w;
    w.countdownMode = true;
    w.duration = duration;
    w.Start(0);
    QCOMPARE(w.TimeText(now), text);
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
    w.countdownMode = true;
    w.duration = seconds * 1000;
    w.Start(0);
    const QByteArray full = w.TimeText(0).left(8);
    QCOMPARE(w.TimeText(920).left(8), full);
    QVERIFY(w.TimeText(921).left(8) != full);
    QVERIFY(w.TimeText(seconds * 1000 - 80).left(8) != "00:00:00");
    QCOMPARE(w.TimeText(seconds * 1000 - 79).left(8), QByteArray("00:00:00"));
}

void TestStopwatch::timeLeftStopsAtZero()
{
    Stopwatch w;
    w.countdownMode = true;
    w.duration = 5000;
    w.Start(0);
    QCOMPARE(w.ReadMs(0), 5000u);
    QCOMPARE(w.ReadMs(4000), 1000u);
    QCOMPARE(w.ReadMs(9000), 0u);
    QCOMPARE(w.ReadMs(0x7FFFFFFFu), 0u);
    QCOMPARE(w.TimeText(0x7FFFFFFFu), QByteArray("00:00:00.920"));
}

void TestStopwatch::startWhileRunningKeepsStartMark()
{
    Stopwatch w;
    w.Start(100);
    w.Start(700);
    QCOMPARE(w.startMark, 100u);
    QCOMPARE(w.ReadMs(1000), 900u);
}

void TestStopwatch::stopWhileStoppedChangesNothing()
{
    Stopwatch w;
    w.Start(100);
    w.Stop(600);
    w.Stop(900);
    QCOMPARE(w.total, 500u);
    QCOMPARE(w.stopMark, 600u);
}

void TestStopwatch::resetWhileRunningMeasuresFromNow()
{
    Stopwatch w;
    w.Start(100);
    w.Stop(600);
    w.Start(1000);
    w.Reset(2000);
    QVERIFY(w.IsRunning());
    QCOMPARE(w.total, 0u);
    QCOMPARE(w.stopMark, 0u);
    QCOMPARE(w.ReadMs(2250), 250u);
}

void TestStopwatch::runsAccumulate()
{
    Stopwatch w;
    w.Start(100);
    w.Stop(600);
    w.Start(1000);
    QCOMPARE(w.ReadMs(1250), 750u);
    w.Stop(1300);
    w.Start(5000);
    w.Stop(5100);
    QCOMPARE(w.ReadMs(99999), 900u);
}

void TestStopwatch::clockWrapIsModular()
{
    Stopwatch w;
    w.Start(4294967000u);
    QCOMPARE(w.ReadMs(500), 796u);
}

void TestStopwatch::ticksSinceBaseAcrossTheWrap()
{
    FakePlatform platform;
    platform.now = 0xFFFFFF00u;
    MarkTickBase();
    QCOMPARE(TickBase, quint64(0xFFFFFF00u));
    platform.now = 0x50;
    QCOMPARE(TicksSinceBase(), 0x150u);
}

QTEST_APPLESS_MAIN(TestStopwatch)
#include "tst_stopwatch.moc"
