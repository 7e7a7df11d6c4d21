#include "WaveBytes.h"
#include "platform/RiffWave.h"

#include <QTest>

#include <optional>

using velto::parseRiffWave;
using velto::RiffWave;
using namespace wavebytes;

namespace {

// WAVE_FORMAT_EXTENSIBLE with the given sub-format tag (1 is PCM, 3 is float).
QByteArray fmtExtensible(int channels, quint32 rate, int bits, quint16 subTag)
{
    const QByteArray guidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    const QByteArray body = fmtBody(0xFFFE, channels, rate, bits) + le16(22) + le16(quint16(bits)) +
                            le32(channels == 2 ? 3 : 4) + le16(subTag) + guidTail;
    return chunk("fmt ", body);
}

QByteArray samples(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(0x80 + (i % 7) * 9);
    return b;
}

// The alarm's layout: 8-bit mono 16 kHz, 45 ms.
QByteArray mono8()
{
    return riff(fmt(1, 1, 16000, 8) + chunk("data", samples(720)));
}

} // namespace

class TestRiffWave : public QObject {
    Q_OBJECT

private slots:
    void acceptsPlayableFiles_data();
    void acceptsPlayableFiles();
    void refusesWithReason_data();
    void refusesWithReason();
    void neverReportsSamplesOutsideTheFile();
};

void TestRiffWave::acceptsPlayableFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<qsizetype>("dataOffset");
    QTest::addColumn<qsizetype>("dataSize");

    QTest::newRow("mono 8-bit") << mono8() << 1 << 16000 << 8 << qsizetype(44) << qsizetype(720);
    QTest::newRow("stereo 16-bit") << riff(fmt(1, 2, 22050, 16) + chunk("data", samples(12376)))
                                   << 2 << 22050 << 16 << qsizetype(44) << qsizetype(12376);
    // An odd data size ending the file without its pad byte.
    const QByteArray oddNoPad = riff(fmt(1, 1, 16000, 8) + chunk("data", samples(3199), {}, false));
    QTest::newRow("odd data, no pad")
        << oddNoPad << 1 << 16000 << 8 << qsizetype(44) << qsizetype(3199);
    QCOMPARE(oddNoPad.size(), 3243);
    // The odd-sized LIST chunk is padded; a parser ignoring the pad misses "data".
    QTest::newRow("odd LIST before data")
        << riff(fmt(1, 1, 8000, 8) + chunk("LIST", "INFOISFT\x03\0\0\0ab\0"_qba) +
                chunk("data", samples(100)))
        << 1 << 8000 << 8 << qsizetype(36 + 24 + 8) << qsizetype(100);
    QTest::newRow("odd LIST without its pad")
        << riff(fmt(1, 1, 8000, 8) + chunk("LIST", "INFOISFT\x03\0\0\0ab\0"_qba, {}, false) +
                chunk("data", samples(100)))
        << 1 << 8000 << 8 << qsizetype(36 + 23 + 8) << qsizetype(100);
    QTest::newRow("data before fmt") << riff(chunk("data", samples(64)) + fmt(1, 2, 44100, 16)) << 2
                                     << 44100 << 16 << qsizetype(20) << qsizetype(64);
    QTest::newRow("fmt with extra bytes")
        << riff(chunk("fmt ", fmtBody(1, 1, 11025, 16) + le16(0)) + chunk("data", samples(10))) << 1
        << 11025 << 16 << qsizetype(46) << qsizetype(10);
    QTest::newRow("extensible PCM")
        << riff(fmtExtensible(2, 48000, 16, 1) + chunk("data", samples(40))) << 2 << 48000 << 16
        << qsizetype(68) << qsizetype(40);
    QTest::newRow("partial last frame dropped")
        << riff(fmt(1, 2, 22050, 16) + chunk("data", samples(11))) << 2 << 22050 << 16
        << qsizetype(44) << qsizetype(8);
    // Some writers count the pad byte in the size but do not write it.
    QTest::newRow("size counts missing pad")
        << riff(fmt(1, 1, 16000, 8) + chunk("data", samples(99), 100, false)) << 1 << 16000 << 8
        << qsizetype(44) << qsizetype(99);
    QByteArray wrongRiffSize = mono8();
    wrongRiffSize.replace(4, 4, le32(0));
    QTest::newRow("wrong RIFF size")
        << wrongRiffSize << 1 << 16000 << 8 << qsizetype(44) << qsizetype(720);
    QTest::newRow("broken chunk after data") << mono8() + chunk("LIST", samples(10), 0xFFFFFFF0u)
                                             << 1 << 16000 << 8 << qsizetype(44) << qsizetype(720);
    QTest::newRow("highest rate") << riff(fmt(1, 1, 384000, 8) + chunk("data", samples(4))) << 1
                                  << 384000 << 8 << qsizetype(44) << qsizetype(4);
}

void TestRiffWave::acceptsPlayableFiles()
{
    QFETCH(QByteArray, bytes);

    QString error;
    const std::optional<RiffWave> wave = parseRiffWave(bytes, &error);

    QVERIFY2(wave, qPrintable(error));
    QTEST(wave->channels, "channels");
    QTEST(wave->sampleRate, "rate");
    QTEST(wave->bitsPerSample, "bits");
    QTEST(wave->dataOffset, "dataOffset");
    QTEST(wave->dataSize, "dataSize");
}

void TestRiffWave::refusesWithReason_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QString damaged = "the file is damaged";
    const QString notWave = "the file is not a RIFF WAVE file";
    const QString notPcm = "the file is not a PCM WAVE file";
    const QByteArray data = chunk("data", samples(64));

    QTest::newRow("empty") << QByteArray() << "the file is empty";
    QTest::newRow("text") << "just some text, long enough"_qba << notWave;
    QTest::newRow("RIFF but not WAVE") << riff(fmt(1, 1, 8000, 8) + data, "AVI ") << notWave;
    QTest::newRow("big-endian RIFX") << "RIFX" + mono8().mid(4) << notWave;
    QTest::newRow("header cut short") << "RIFF\x10\0\0\0WA"_qba
                                      << "the file is damaged (its header is cut short)";
    QTest::newRow("cut inside fmt")
        << mono8().left(12 + 8 + 6)
        << "the file is damaged (a chunk runs past the end of the file)";
    QTest::newRow("cut in chunk header")
        << mono8().left(12 + 5) << "the file is damaged (it has no format chunk)";
    QTest::newRow("fmt too short") << riff(chunk("fmt ", fmtBody(1, 1, 8000, 8).left(14)) + data)
                                   << "the file is damaged (its format chunk is too short)";
    QTest::newRow("extensible too short")
        << riff(chunk("fmt ", fmtBody(0xFFFE, 1, 8000, 8) + le16(0)) + data)
        << "the file is damaged (its format chunk is too short)";
    QTest::newRow("data size huge")
        << riff(fmt(1, 1, 8000, 8) + chunk("data", samples(64), 0xFFFFFFF0u))
        << "the file is damaged (it is shorter than its header says)";
    QTest::newRow("data two bytes short")
        << riff(fmt(1, 1, 8000, 8) + chunk("data", samples(64), 66))
        << "the file is damaged (it is shorter than its header says)";
    QTest::newRow("LIST past the end before data")
        << riff(fmt(1, 1, 8000, 8) + chunk("LIST", samples(8), 0x7FFFFFFF) + data)
        << "the file is damaged (a chunk runs past the end of the file)";
    QTest::newRow("no fmt") << riff(data) << "the file is damaged (it has no format chunk)";
    QTest::newRow("no data") << riff(fmt(1, 1, 8000, 8) + chunk("LIST", samples(8)))
                             << "the file is damaged (it has no sound data)";
    QTest::newRow("empty data") << riff(fmt(1, 1, 8000, 8) + chunk("data", {}))
                                << "the file contains no sound";
    QTest::newRow("less than a frame")
        << riff(fmt(1, 2, 8000, 16) + chunk("data", samples(3))) << "the file contains no sound";
    QTest::newRow("float") << riff(fmt(3, 1, 8000, 32) + data) << notPcm;
    QTest::newRow("ADPCM") << riff(fmt(2, 1, 8000, 4) + data) << notPcm;
    QTest::newRow("extensible float") << riff(fmtExtensible(2, 48000, 32, 3) + data) << notPcm;
    QTest::newRow("24-bit") << riff(fmt(1, 2, 48000, 24) + data)
                            << "the file has 24-bit samples; only 8-bit and 16-bit sound can be "
                               "played";
    QTest::newRow("3 channels") << riff(fmt(1, 3, 48000, 16) + data)
                                << "the file has 3 channels; only mono and stereo sound can be "
                                   "played";
    QTest::newRow("0 channels") << riff(fmt(1, 0, 48000, 16) + data)
                                << "the file has 0 channels; only mono and stereo sound can be "
                                   "played";
    QTest::newRow("rate 0") << riff(fmt(1, 1, 0, 8) + data)
                            << "the file has an invalid sample rate of 0 Hz";
    QTest::newRow("rate too high")
        << riff(fmt(1, 1, 384001, 8) + data) << "the file has an invalid sample rate of 384001 Hz";
    QTest::newRow("rate 0xFFFFFFFF") << riff(fmt(1, 1, 0xFFFFFFFFu, 8) + data)
                                     << "the file has an invalid sample rate of 4294967295 Hz";
}

void TestRiffWave::refusesWithReason()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    QString error;
    QVERIFY(!parseRiffWave(bytes, &error));
    QCOMPARE(error, reason);
}

// Every cut of a file and every size field set to an extreme value must give
// either an error or samples that lie inside the bytes (run under ASan too).
void TestRiffWave::neverReportsSamplesOutsideTheFile()
{
    const QByteArray good = riff(chunk("LIST", "INFOIART\x05\0\0\0abcd\0"_qba) +
                                 fmt(1, 2, 22050, 16) + chunk("data", samples(400)));
    QList<QByteArray> variants;
    for (qsizetype n = 0; n <= good.size(); ++n)
        variants << good.left(n);
    for (qsizetype at = 4; at + 4 <= good.size(); at += 2) {
        for (quint32 v : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
            QByteArray bad = good;
            bad.replace(at, 4, le32(v));
            variants << bad;
        }
    }

    for (const QByteArray &bytes : std::as_const(variants)) {
        QString error;
        const std::optional<RiffWave> wave = parseRiffWave(bytes, &error);
        if (!wave) {
            QVERIFY(!error.isEmpty());
            continue;
        }
        QVERIFY(wave->dataOffset >= 12);
        QVERIFY(wave->dataSize > 0);
        QVERIFY(wave->dataOffset + wave->dataSize <= bytes.size());
        QCOMPARE(wave->dataSize % wave->bytesPerFrame(), 0);
    }
}

QTEST_APPLESS_MAIN(TestRiffWave)
#include "tst_riffwave.moc"
