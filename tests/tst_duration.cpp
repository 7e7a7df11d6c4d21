// A duration both ways: read from the fields' entry and from the command
// line's forms, and written as the time texts the window shows.

#include "countdown/Duration.h"

#include <QTest>

using namespace velto;

// Each test is a pair: the _data slot fills a table and the slot of the plain name runs once for
// each row. The two readers differ in strictness, and the failing rows pin that down: an entry
// needs exactly three parts but takes empty and blank ones, while an argument takes one to three
// parts and no empty one.
class TestDuration : public QObject {
    Q_OBJECT

private slots:
    void fromEntry_data();
    void fromEntry();
    void fromArgument_data();
    void fromArgument();
    void text_data();
    void text();
};

// The entry "H:M:S" as the fields hold it: its duration to the millisecond.
void TestDuration::fromEntry_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    // Compared only where ok is true; the failing rows hold 0 to fill the column.
    QTest::addColumn<uint>("ms");
    // (23 * 3600 + 59 * 60 + 59) * 1000 = 86399000.
    QTest::newRow("23:59:59") << QByteArray("23:59:59") << true << 86399000u;
    QTest::newRow("24:00:00") << QByteArray("24:00:00") << true << 86400000u;
    QTest::newRow("99:59:59") << QByteArray("99:59:59") << true << 359999000u;
    // The expected value cannot be had by multiplying seconds by 1000: 13 s counts 13001 ms, while
    // 5 s below counts exactly 5000.
    QTest::newRow("13 s: the day fraction rounded up, 1 ms more")
        << QByteArray("00:00:13") << true << 13001u;
    QTest::newRow("5 s: the day fraction exact") << QByteArray("00:00:05") << true << 5000u;
    QTest::newRow("one digit parts") << QByteArray("1:2:3") << true << 3723000u;
    // Two colons still make three parts: 0 h, 5 min, 0 s, so 5 * 60 * 1000 = 300000.
    QTest::newRow("empty parts count 0") << QByteArray(":05:") << true << 300000u;
    QTest::newRow("blank parts count 0") << QByteArray(" : \t:07") << true << 7000u;
    QTest::newRow("blanks around digits") << QByteArray(" 1:05 :07") << true << 3907000u;
    QTest::newRow("a letter") << QByteArray("00:0a:00") << false << 0u;
    QTest::newRow("a blank inside a part") << QByteArray("00:1 5:00") << false << 0u;
    QTest::newRow("a sign") << QByteArray("00:-1:00") << false << 0u;
    QTest::newRow("minutes 60") << QByteArray("00:60:00") << false << 0u;
    QTest::newRow("seconds 60") << QByteArray("00:00:60") << false << 0u;
    QTest::newRow("hours 100") << QByteArray("100:00:00") << false << 0u;
    // 4294967296059 is 2^32 * 1000 + 59, so a number kept in 32 bits would wrap round to 59 and
    // pass as valid seconds.
    QTest::newRow("many digits do not overflow")
        << QByteArray("00:00:4294967296059") << false << 0u;
    QTest::newRow("two parts") << QByteArray("05:00") << false << 0u;
    QTest::newRow("four parts") << QByteArray("1::05:00") << false << 0u;
    // 0xB9 is a superscript one in Latin-1 and negative as a signed char; it must not count as a
    // digit.
    QTest::newRow("a byte of the upper half") << QByteArray("00:\xb9\xb9:00") << false << 0u;
}

void TestDuration::fromEntry()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(uint, ms);
    const std::optional<Duration> duration = Duration::fromEntry(text);
    QCOMPARE(duration.has_value(), ok);
    // A refused entry gives an empty optional, which must not be dereferenced.
    if (ok)
        QCOMPARE(duration->countedMs(), ms);
}

void TestDuration::fromArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("read"); // Duration::ArgumentRead
    QTest::addColumn<QString>("text");
    // The results go through the table as int, and the test casts what it gets the same way.
    const int ok = int(Duration::ArgumentRead::Ok);
    const int malformed = int(Duration::ArgumentRead::Malformed);
    const int outOfRange = int(Duration::ArgumentRead::OutOfRange);
    QTest::newRow("seconds") << "90" << ok << "00:01:30";
    QTest::newRow("seconds with a unit") << "90s" << ok << "00:01:30";
    QTest::newRow("minutes") << "25m" << ok << "00:25:00";
    QTest::newRow("hours") << "2h" << ok << "02:00:00";
    QTest::newRow("all three units") << "1h30m15s" << ok << "01:30:15";
    QTest::newRow("units in capitals") << "1H30M" << ok << "01:30:00";
    QTest::newRow("minutes above 59 carry") << "90m" << ok << "01:30:00";
    QTest::newRow("minutes:seconds") << "5:00" << ok << "00:05:00";
    QTest::newRow("hours:minutes:seconds") << "1:30:00" << ok << "01:30:00";
    // Only the parts after the first are held to 59: 90:00 is 90 minutes, so 01:30:00, while 1:60
    // below is malformed.
    QTest::newRow("leading part above 59 carries") << "90:00" << ok << "01:30:00";
    QTest::newRow("the least") << "1" << ok << "00:00:01";
    QTest::newRow("the most") << "99:59:59" << ok << "99:59:59";
    // 99 * 3600 + 59 * 60 + 59 = 359999, so 360000 is the first number of seconds out of range.
    QTest::newRow("the most in seconds") << "359999" << ok << "99:59:59";
    QTest::newRow("zero") << "0" << outOfRange << "";
    QTest::newRow("zero with units") << "0h0m" << outOfRange << "";
    QTest::newRow("one second past the most") << "360000" << outOfRange << "";
    QTest::newRow("100 hours") << "100:00:00" << outOfRange << "";
    QTest::newRow("empty") << "" << malformed << "";
    QTest::newRow("a part above 59 after the first") << "1:60" << malformed << "";
    QTest::newRow("four parts") << "1:2:3:4" << malformed << "";
    QTest::newRow("an empty part") << "5:" << malformed << "";
    QTest::newRow("units out of order") << "1m1h" << malformed << "";
    QTest::newRow("a unit twice") << "1m1m" << malformed << "";
    QTest::newRow("a unit without a number") << "m" << malformed << "";
    QTest::newRow("a number without its unit") << "1h30" << malformed << "";
    QTest::newRow("an unknown unit") << "5d" << malformed << "";
    // Too many digits are an error of form: this is malformed, where 360000 is read and found out
    // of range.
    QTest::newRow("ten digits") << "1234567890" << malformed << "";
    QTest::newRow("a sign") << "-5" << malformed << "";
    QTest::newRow("a fraction") << "1.5m" << malformed << "";
    // U+0665 is the Arabic-Indic digit five, a digit to Unicode; only ASCII digits are taken.
    QTest::newRow("digits of another script") << QString::fromUtf16(u"\u0665m") << malformed << "";
}

void TestDuration::fromArgument()
{
    QFETCH(QString, argument);
    QFETCH(int, read);
    QFETCH(QString, text);
    // A preset that no row expects as its result, so that a failed read can be seen to leave the
    // duration as it was.
    Duration duration = Duration::fromSeconds(7);
    QCOMPARE(int(Duration::fromArgument(argument, duration)), read);
    // Rows with an empty text are the failing ones: the preset 7 s must still be there.
    QCOMPARE(duration.text(), text.isEmpty() ? QString("00:00:07") : text);
}

// Every time text is HH:MM:SS; the fields take its three parts, and read them
// back as the same duration.
void TestDuration::text_data()
{
    QTest::addColumn<quint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << quint64(0) << "00:00:00";
    QTest::newRow("59 s") << quint64(59) << "00:00:59";
    QTest::newRow("a minute") << quint64(60) << "00:01:00";
    QTest::newRow("59:59") << quint64(3599) << "00:59:59";
    QTest::newRow("an hour") << quint64(3600) << "01:00:00";
    QTest::newRow("a day less a second") << quint64(86399) << "23:59:59";
    QTest::newRow("a day") << quint64(86400) << "24:00:00";
    QTest::newRow("the most") << quint64(359999) << "99:59:59";
    QTest::newRow("past the most: cut to it") << quint64(360000) << "99:59:59";
    // 2^32 seconds would become 0 if cut to 32 bits; the limit has to be applied to the full
    // 64-bit number.
    QTest::newRow("far past the most") << (quint64(1) << 32) << "99:59:59";
}

void TestDuration::text()
{
    QFETCH(quint64, seconds);
    QFETCH(QString, text);
    const Duration duration = Duration::fromSeconds(seconds);
    QCOMPARE(duration.text(), text);
    const auto parts = duration.parts();
    QCOMPARE(QStringList({parts[0], parts[1], parts[2]}).join(':'), text);
    // Past the most this also shows that the value itself is cut: 360000 s must equal the duration
    // read from 99:59:59.
    QCOMPARE(Duration::fromEntry({parts[0].toLatin1(), parts[1].toLatin1(), parts[2].toLatin1()}),
             std::optional<Duration>(duration));
}

QTEST_APPLESS_MAIN(TestDuration)
#include "tst_duration.moc"
