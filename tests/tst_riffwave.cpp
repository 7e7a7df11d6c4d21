/*
 * Feeds WAVE files built in memory to parseRiffWave and checks what comes back: a description of
 * the samples for a playable file, or the exact error text for a refused one. Those two tests are
 * table-driven: Qt Test runs the function ending in _data first, then calls its partner once per
 * row, and the partner fetches the bytes and expected results by column name. A separate test
 * checks the channel mask. The last test drops exact expectations and holds the parser to its
 * bounds over many cut and overwritten files. The tests share only the small builders at the top
 * and keep no state between them.
 */
#include "WaveBytes.h"
#include "sound/RiffWave.h"

#include <QTest>

#include <optional>

using velto::parseRiffWave;
using velto::RiffWave;
using velto::SampleCoding;
using namespace wavebytes;

namespace {

// A channel mask has one bit per speaker, so 0x3 goes with the two-channel rows.
constexpr quint32 stereoMask = 0x3;
// 0x3F gives six bits and 0x600 two more, eight in total, matching the eight channels it is used
// with.
constexpr quint32 surround71Mask = 0x63F; // front L R C, LFE, back L R, side L R

// Fills n bytes with a repeating pattern of seven values from 0x80 to 0xB6. The tests look at
// where the samples lie and how many there are, not at what they sound like, so the same filler
// serves all codings.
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
    // The samples start at byte 44: 12 bytes of RIFF header, 24 of format chunk (8 + 16) and 8 of
    // data chunk header. Other rows with a plain format chunk directly before the data expect the
    // same offset.
    return riff(fmt(1, 1, 16000, 8) + chunk("data", samples(720)));
}

} // namespace

class TestRiffWave : public QObject {
    Q_OBJECT

private slots:
    void acceptsPlayableFiles_data();
    void acceptsPlayableFiles();
    void readsTheSpeakerMask();
    void refusesWithReason_data();
    void refusesWithReason();
    void neverReportsSamplesOutsideTheFile();
};

void TestRiffWave::acceptsPlayableFiles_data()
{
    // The values streamed into a row must follow this order and match these types exactly, which
    // is why the offsets and sizes below are wrapped in qsizetype.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<SampleCoding>("coding");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<qsizetype>("dataOffset");
    QTest::addColumn<qsizetype>("dataSize");

    const auto U = SampleCoding::Unsigned;
    const auto S = SampleCoding::Signed;
    const auto F = SampleCoding::Float;

    QTest::newRow("mono 8-bit") << mono8() << U << 1 << 16000 << 8 << qsizetype(44)
                                << qsizetype(720);
    QTest::newRow("stereo 16-bit") << riff(fmt(1, 2, 22050, 16) + chunk("data", samples(12376)))
                                   << S << 2 << 22050 << 16 << qsizetype(44) << qsizetype(12376);
    // An odd data size ending the file without its pad byte.
    const QByteArray oddNoPad = riff(fmt(1, 1, 16000, 8) + chunk("data", samples(3199), {}, false));
    QTest::newRow("odd data, no pad")
        << oddNoPad << U << 1 << 16000 << 8 << qsizetype(44) << qsizetype(3199);
    // Guards the row itself: 44 + 3199 is 3243, while a pad byte would make it 3244 and the row
    // would no longer test a missing one.
    QCOMPARE(oddNoPad.size(), 3243);
    // The odd-sized LIST chunk is padded; a parser ignoring the pad misses "data".
    QTest::newRow("odd LIST before data")
        << riff(fmt(1, 1, 8000, 8) + chunk("LIST", "INFOISFT\x03\0\0\0ab\0"_qba) +
                chunk("data", samples(100)))
        << U << 1 << 8000 << 8 << qsizetype(36 + 24 + 8) << qsizetype(100);
    // The LIST body has 15 bytes, so the unpadded chunk takes 23 and the data header starts at an
    // odd offset. The parser has to find it there as well as at the padded position in the row
    // above, giving 67 here and 68 there.
    QTest::newRow("odd LIST without its pad")
        << riff(fmt(1, 1, 8000, 8) + chunk("LIST", "INFOISFT\x03\0\0\0ab\0"_qba, {}, false) +
                chunk("data", samples(100)))
        << U << 1 << 8000 << 8 << qsizetype(36 + 23 + 8) << qsizetype(100);
    // Chunk order is free: the data found first, at 12 + 8 = 20, has to be remembered until the
    // format that gives its frame size turns up.
    QTest::newRow("data before fmt") << riff(chunk("data", samples(64)) + fmt(1, 2, 44100, 16)) << S
                                     << 2 << 44100 << 16 << qsizetype(20) << qsizetype(64);
    // The format body is 18 bytes instead of 16, so the samples move from 44 to 46. The parser
    // must step by the chunk's stated size, not by a fixed one.
    QTest::newRow("fmt with extra bytes")
        << riff(chunk("fmt ", fmtBody(1, 1, 11025, 16) + le16(0)) + chunk("data", samples(10))) << S
        << 1 << 11025 << 16 << qsizetype(46) << qsizetype(10);
    // The extensible format body is 40 bytes long, so the samples start at 12 + 48 + 8 = 68.
    QTest::newRow("extensible PCM")
        << riff(fmtExtensible(2, 48000, 16, 1, stereoMask) + chunk("data", samples(40))) << S << 2
        << 48000 << 16 << qsizetype(68) << qsizetype(40);
    // A stereo 16-bit frame is 4 bytes, so 11 bytes hold two whole frames and the reported size is
    // 8.
    QTest::newRow("partial last frame dropped")
        << riff(fmt(1, 2, 22050, 16) + chunk("data", samples(11))) << S << 2 << 22050 << 16
        << qsizetype(44) << qsizetype(8);
    // Some writers count the pad byte in the size but do not write it.
    QTest::newRow("size counts missing pad")
        << riff(fmt(1, 1, 16000, 8) + chunk("data", samples(99), 100, false)) << U << 1 << 16000
        << 8 << qsizetype(44) << qsizetype(99);
    // Bytes 4 to 7 hold the overall RIFF size. Setting it to zero must change nothing in the
    // result, so the parser has to go by the real length of the bytes.
    QByteArray wrongRiffSize = mono8();
    wrongRiffSize.replace(4, 4, le32(0));
    QTest::newRow("wrong RIFF size")
        << wrongRiffSize << U << 1 << 16000 << 8 << qsizetype(44) << qsizetype(720);
    // A bad chunk size matters only while the format or the data is still missing; behind both of
    // them it must not spoil a playable file.
    QTest::newRow("broken chunk after data")
        << mono8() + chunk("LIST", samples(10), 0xFFFFFFF0u) << U << 1 << 16000 << 8
        << qsizetype(44) << qsizetype(720);
    // The limit itself is accepted; the refusing table has 384001, one above it.
    QTest::newRow("highest rate") << riff(fmt(1, 1, 384000, 8) + chunk("data", samples(4))) << U
                                  << 1 << 384000 << 8 << qsizetype(44) << qsizetype(4);

    // Layouts the player converts for the output.
    QTest::newRow("24-bit") << riff(fmt(1, 2, 48000, 24) + chunk("data", samples(60))) << S << 2
                            << 48000 << 24 << qsizetype(44) << qsizetype(60);
    // The frame is 2 × 3 = 6 bytes, so 64 bytes are cut down to ten frames, 60 bytes.
    QTest::newRow("24-bit, partial frame dropped")
        << riff(fmt(1, 2, 48000, 24) + chunk("data", samples(64))) << S << 2 << 48000 << 24
        << qsizetype(44) << qsizetype(60);
    QTest::newRow("32-bit integer") << riff(fmt(1, 1, 44100, 32) + chunk("data", samples(16))) << S
                                    << 1 << 44100 << 32 << qsizetype(44) << qsizetype(16);
    // Format tag 3 makes the samples floating point; with the same 32 bits, tag 1 in the row above
    // means signed integers.
    QTest::newRow("float") << riff(fmt(3, 2, 44100, 32) + chunk("data", samples(16))) << F << 2
                           << 44100 << 32 << qsizetype(44) << qsizetype(16);
    QTest::newRow("double") << riff(fmt(3, 1, 44100, 64) + chunk("data", samples(16))) << F << 1
                            << 44100 << 64 << qsizetype(44) << qsizetype(16);
    QTest::newRow("A-law") << riff(fmt(6, 1, 8000, 8) + chunk("data", samples(16)))
                           << SampleCoding::ALaw << 1 << 8000 << 8 << qsizetype(44)
                           << qsizetype(16);
    QTest::newRow("mu-law") << riff(fmt(7, 1, 8000, 8) + chunk("data", samples(16)))
                            << SampleCoding::MuLaw << 1 << 8000 << 8 << qsizetype(44)
                            << qsizetype(16);
    QTest::newRow("8 channels, 192 kHz")
        << riff(fmt(1, 8, 192000, 16) + chunk("data", samples(32))) << S << 8 << 192000 << 16
        << qsizetype(44) << qsizetype(32);
    // The outer tag of an extensible format does not tell the coding; the sub-format 3 inside it
    // does, and must give Float as the plain tag does.
    QTest::newRow("extensible float 7.1")
        << riff(fmtExtensible(8, 48000, 32, 3, surround71Mask) + chunk("data", samples(64))) << F
        << 8 << 48000 << 32 << qsizetype(68) << qsizetype(64);
    QTest::newRow("extensible 24-bit")
        << riff(fmtExtensible(2, 96000, 24, 1, stereoMask) + chunk("data", samples(12))) << S << 2
        << 96000 << 24 << qsizetype(68) << qsizetype(12);
}

void TestRiffWave::acceptsPlayableFiles()
{
    QFETCH(QByteArray, bytes);

    QString error;
    const std::optional<RiffWave> wave = parseRiffWave(bytes, &error);

    // Stops the row before the empty optional is dereferenced below, and prints the parser's own
    // reason.
    QVERIFY2(wave, qPrintable(error));
    // QTEST compares with the row's column of that name, so these columns need no QFETCH.
    QTEST(wave->coding, "coding");
    QTEST(wave->channels, "channels");
    QTEST(wave->sampleRate, "rate");
    QTEST(wave->bitsPerSample, "bits");
    QTEST(wave->dataOffset, "dataOffset");
    QTEST(wave->dataSize, "dataSize");
}

// The speaker positions are what mixing down to stereo goes by.
void TestRiffWave::readsTheSpeakerMask()
{
    const auto wave = parseRiffWave(
        riff(fmtExtensible(8, 48000, 16, 1, surround71Mask) + chunk("data", samples(16))));
    QVERIFY(wave);
    QCOMPARE(wave->channelMask, surround71Mask);
    // A plain format has no field for speaker positions. Eight channels must then give a mask of
    // 0, not an assumed layout.
    const auto plain = parseRiffWave(riff(fmt(1, 8, 48000, 16) + chunk("data", samples(16))));
    QVERIFY(plain);
    QCOMPARE(plain->channelMask, 0u);
}

void TestRiffWave::refusesWithReason_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QString notWave = "the file is not a RIFF WAVE file";
    const QString shorter = "the file is damaged (it is shorter than its header says)";
    const QString compressed =
        "the file is compressed (%1); only uncompressed PCM WAVE files can be played";
    // A sound 64-byte data chunk, so that rows using it are refused for their format or for
    // another chunk.
    const QByteArray data = chunk("data", samples(64));

    QTest::newRow("empty") << QByteArray() << "the file is empty";
    // Longer than the 12-byte RIFF header, so the refusal comes from the content and not from the
    // length.
    QTest::newRow("text") << "just some text, long enough"_qba << notWave;
    QTest::newRow("RIFF but not WAVE") << riff(fmt(1, 1, 8000, 8) + data, "AVI ") << notWave;
    QTest::newRow("big-endian RIFX") << "RIFX" + mono8().mid(4) << notWave;
    // A file that begins with RIFF but ends before byte 12 counts as damaged, not as some other
    // kind of file. These rows have 10, 11 and 4 bytes.
    QTest::newRow("header cut short") << "RIFF\x10\0\0\0WA"_qba
                                      << "the file is damaged (its header is cut short)";
    QTest::newRow("header cut one byte short") << "RIFF\x10\0\0\0WAV"_qba
                                               << "the file is damaged (its header is cut short)";
    QTest::newRow("only the word RIFF") << "RIFF"_qba
                                        << "the file is damaged (its header is cut short)";
    // The format chunk announces 16 bytes but only 6 are left.
    QTest::newRow("cut inside fmt")
        << mono8().left(12 + 8 + 6)
        << "the file is damaged (a chunk runs past the end of the file)";
    // Five bytes cannot hold an 8-byte chunk header, so the search for chunks ends there and the
    // complaint is about the missing format, not about a chunk running past the end.
    QTest::newRow("cut in chunk header")
        << mono8().left(12 + 5) << "the file is damaged (it has no format chunk)";
    QTest::newRow("fmt too short") << riff(chunk("fmt ", fmtBody(1, 1, 8000, 8).left(14)) + data)
                                   << "the file is damaged (its format chunk is too short)";
    // 18 bytes would do for a plain format, but tag 0xFFFE promises the extensible fields, which
    // are not there.
    QTest::newRow("extensible too short")
        << riff(chunk("fmt ", fmtBody(0xFFFE, 1, 8000, 8) + le16(0)) + data)
        << "the file is damaged (its format chunk is too short)";
    // Only the header: the data chunk announces the sound but none follows.
    QTest::newRow("only a header") << riff(fmt(1, 2, 22050, 16)) + "data" + le32(12376) << shorter;
    QTest::newRow("data size huge")
        << riff(fmt(1, 1, 8000, 8) + chunk("data", samples(64), 0xFFFFFFF0u)) << shorter;
    // Two bytes missing is an error, whereas the accepting table lets a data chunk end one byte
    // early for an uncounted pad.
    QTest::newRow("data two bytes short")
        << riff(fmt(1, 1, 8000, 8) + chunk("data", samples(64), 66)) << shorter;
    QTest::newRow("LIST past the end before data")
        << riff(fmt(1, 1, 8000, 8) + chunk("LIST", samples(8), 0x7FFFFFFF) + data)
        << "the file is damaged (a chunk runs past the end of the file)";
    // The one-byte tolerance belongs to the data chunk alone. There is no data chunk here either,
    // so the row also fixes which of the two errors wins.
    QTest::newRow("LIST one byte past the end")
        << riff(fmt(1, 1, 8000, 8) + chunk("LIST", samples(8), 9))
        << "the file is damaged (a chunk runs past the end of the file)";
    QTest::newRow("no fmt") << riff(data) << "the file is damaged (it has no format chunk)";
    QTest::newRow("no data") << riff(fmt(1, 1, 8000, 8) + chunk("LIST", samples(8)))
                             << "the file is damaged (it has no sound data)";
    // A stated size of 0 is an intact file without sound, unlike the header-only row above, where
    // the promised bytes are missing.
    QTest::newRow("empty data") << riff(fmt(1, 1, 8000, 8) + chunk("data", {}))
                                << "the file contains no sound";
    QTest::newRow("less than a frame")
        << riff(fmt(1, 2, 8000, 16) + chunk("data", samples(3))) << "the file contains no sound";
    QTest::newRow("less than a 24-bit frame")
        << riff(fmt(1, 2, 8000, 24) + chunk("data", samples(5))) << "the file contains no sound";

    // The coding is judged before the sample size: 4 bits here and 0 in the MP3 row would
    // otherwise be reported as unplayable sample sizes.
    QTest::newRow("ADPCM") << riff(fmt(2, 1, 8000, 4) + data) << compressed.arg("ADPCM, format 2");
    QTest::newRow("MP3") << riff(fmt(0x55, 2, 44100, 0) + data) << compressed.arg("MP3, format 85");
    QTest::newRow("a tag without a name")
        << riff(fmt(0x1234, 1, 8000, 8) + data) << compressed.arg("format 4660");
    // The number in the message is the sub-format, 0x11 = 17, not the outer tag 0xFFFE.
    QTest::newRow("extensible ADPCM") << riff(fmtExtensible(2, 8000, 4, 0x11, stereoMask) + data)
                                      << compressed.arg("ADPCM, format 17");
    // The sub-format fills the last 16 bytes of the 40-byte body, from 24 on. Its leading bytes
    // still say PCM after the change, so the parser must compare the whole identifier.
    QByteArray foreignGuid = riff(fmtExtensible(2, 8000, 16, 1, stereoMask) + data);
    foreignGuid[12 + 8 + 24 + 15] = 'x'; // the last byte of the sub-format
    QTest::newRow("extensible, foreign sub-format")
        << foreignGuid << compressed.arg("an unknown format");

    QTest::newRow("12-bit") << riff(fmt(1, 1, 8000, 12) + data)
                            << "the file has 12-bit samples, which cannot be played";
    // 64 bits are accepted for floating point but not for integers, so the permitted sizes depend
    // on the coding.
    QTest::newRow("64-bit integer") << riff(fmt(1, 1, 8000, 64) + data)
                                    << "the file has 64-bit samples, which cannot be played";
    QTest::newRow("16-bit float") << riff(fmt(3, 1, 8000, 16) + data)
                                  << "the file has 16-bit samples, which cannot be played";
    QTest::newRow("16-bit A-law") << riff(fmt(6, 1, 8000, 16) + data)
                                  << "the file has 16-bit samples, which cannot be played";
    QTest::newRow("0 channels") << riff(fmt(1, 0, 48000, 16) + data)
                                << "the file is damaged (its format has no channels)";
    QTest::newRow("9 channels") << riff(fmt(1, 9, 48000, 16) + data)
                                << "the file has 9 channels; at most 8 can be played";
    // The largest value of the 16-bit field; read as signed it would be -1 and slip past a check
    // for too many channels.
    QTest::newRow("65535 channels") << riff(fmt(1, 65535, 48000, 16) + data)
                                    << "the file has 65535 channels; at most 8 can be played";
    QTest::newRow("rate 0") << riff(fmt(1, 1, 0, 8) + data)
                            << "the file has an invalid sample rate of 0 Hz";
    QTest::newRow("rate too high")
        << riff(fmt(1, 1, 384001, 8) + data) << "the file has an invalid sample rate of 384001 Hz";
    // The rate must stay unsigned up to the message, or this would read -1 Hz.
    QTest::newRow("rate 0xFFFFFFFF") << riff(fmt(1, 1, 0xFFFFFFFFu, 8) + data)
                                     << "the file has an invalid sample rate of 4294967295 Hz";
}

void TestRiffWave::refusesWithReason()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    QString error;
    // The text is compared in full, so rewording a message in the parser means changing this table
    // too.
    QVERIFY(!parseRiffWave(bytes, &error));
    QCOMPARE(error, reason);
}

// Every cut of a file and every size field set to an extreme value must give
// either an error or samples that lie inside the bytes (run under ASan too).
void TestRiffWave::neverReportsSamplesOutsideTheFile()
{
    // The first file has an odd, padded LIST chunk in front and the second an extensible format,
    // so the variants reach both ways of reading a format and the step over a pad byte.
    const QList<QByteArray> goods{
        riff(chunk("LIST", "INFOIART\x05\0\0\0abcd\0"_qba) + fmt(1, 2, 22050, 16) +
             chunk("data", samples(400))),
        riff(fmtExtensible(6, 48000, 24, 1, 0x3F) + chunk("data", samples(180))),
    };
    QList<QByteArray> variants;
    for (const QByteArray &good : goods) {
        // Runs from the empty file up to and including the uncut one.
        for (qsizetype n = 0; n <= good.size(); ++n)
            variants << good.left(n);
        // Steps of 2 are needed to hit the size fields: in the first file the format chunk's size
        // is at byte 42, which steps of 4 from byte 4 would miss. The other positions overwrite
        // tags, format fields and samples.
        for (qsizetype at = 4; at + 4 <= good.size(); at += 2) {
            for (quint32 v : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
                QByteArray bad = good;
                bad.replace(at, 4, le32(v));
                variants << bad;
            }
        }
    }

    for (const QByteArray &bytes : std::as_const(variants)) {
        QString error;
        const std::optional<RiffWave> wave = parseRiffWave(bytes, &error);
        // Refusal is a valid outcome for a variant, but it has to come with a reason.
        if (!wave) {
            QVERIFY(!error.isEmpty());
            continue;
        }
        QVERIFY(wave->channels >= 1 && wave->channels <= velto::maxWaveChannels);
        QVERIFY(wave->bitsPerSample % 8 == 0 && wave->bitsPerSample > 0);
        QVERIFY(wave->dataOffset >= 12);
        QVERIFY(wave->dataSize > 0);
        // The central check: the player may read dataSize bytes from dataOffset without leaving
        // the file.
        QVERIFY(wave->dataOffset + wave->dataSize <= bytes.size());
        // The size must be cut to whole frames, here 4 bytes for the first file and 6 × 3 = 18 for
        // the second unless the variant changed the format.
        QCOMPARE(wave->dataSize % wave->bytesPerFrame(), 0);
    }
}

// Runs without an application object, which is enough because the tests only parse bytes in
// memory.
QTEST_APPLESS_MAIN(TestRiffWave)
#include "tst_riffwave.moc"
