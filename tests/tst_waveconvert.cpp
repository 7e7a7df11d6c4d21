#include "WaveBytes.h"
#include "sound/WaveConvert.h"

#include <QTest>

#include <bit>
#include <limits>

using velto::OutputFormat;
using velto::OutputSample;
using namespace wavebytes;

namespace {

// Each value is narrowed to 16 bits and keeps its two's complement pattern, so -1 is written as FF
// FF.
QByteArray s16(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b += le16(quint16(qint16(x)));
    return b;
}

// Packed three-byte samples: the top byte of the little-endian 32-bit value comes last and is cut
// off. -0x100 is FFFFFF00, so it gives the bytes 00 FF FF. The sign survives as long as the value
// fits in 24 bits.
QByteArray s24(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b += le32(quint32(x)).left(3);
    return b;
}

// Takes 64-bit values because 0x80000000 does not fit in an int; the low 32 bits are what is
// written.
QByteArray s32(std::initializer_list<qint64> v)
{
    QByteArray b;
    for (qint64 x : v)
        b += le32(quint32(x));
    return b;
}

QByteArray f32(std::initializer_list<float> v)
{
    QByteArray b;
    for (float x : v)
        b += le32(std::bit_cast<quint32>(x));
    return b;
}

// A double goes out as two 32-bit halves, the low one first, which makes eight little-endian
// bytes.
QByteArray f64(std::initializer_list<double> v)
{
    QByteArray b;
    for (double x : v) {
        const quint64 u = std::bit_cast<quint64>(x);
        b += le32(quint32(u)) + le32(quint32(u >> 32));
    }
    return b;
}

QByteArray u8(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b += char(x);
    return b;
}

OutputFormat audioFormat(int rate, int channels, OutputSample sample)
{
    return OutputFormat{rate, channels, sample};
}

// Outputs as the format choice sees them.
enum class Output {
    Server,         // a sound server: every sample format, 1..32 channels, any rate
    Stereo48kInt16, // a bare device: 48 kHz 16-bit stereo only
    Float4448,      // float only, at 44.1 or 48 kHz
    None,           // takes nothing
};

// Plays the part of the output when playbackFormat asks whether a format will do. The answer
// depends on nothing but the arguments, so the test can put the same question again about the
// chosen format.
bool accepts(Output output, const OutputFormat &f)
{
    switch (output) {
    case Output::Server:
        return f.channels >= 1 && f.channels <= 32 && f.sampleRate >= 1 && f.sampleRate <= 384000;
    case Output::Stereo48kInt16:
        return f.sample == OutputSample::Int16 && f.channels == 2 && f.sampleRate == 48000;
    case Output::Float4448:
        return f.sample == OutputSample::Float && f.channels <= 8 &&
               (f.sampleRate == 44100 || f.sampleRate == 48000);
    case Output::None:
        return false;
    }
    // Reached only by a value outside the enumerators, since every case above returns.
    return false;
}

} // namespace

class TestWaveConvert : public QObject {
    Q_OBJECT

private slots:
    void formatFitsTheOutput_data();
    void formatFitsTheOutput();
    void convertsSamples_data();
    void convertsSamples();
};

// Each row gives a file, an output, the output's own rate and the format expected. The types
// streamed into a row must match the column types exactly, or Qt Test stops the run.
void TestWaveConvert::formatFitsTheOutput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Output>("output");
    QTest::addColumn<int>("outputRate");
    QTest::addColumn<int>("rate"); // 0: no format fits
    QTest::addColumn<int>("channels");
    QTest::addColumn<OutputSample>("sample");
    QTest::addColumn<bool>("asIs");

    // Four frames of the given shape: 2 channels of 24 bits make frames of 6 bytes. Neither
    // playbackFormat nor playsAsIs is handed the bytes, only the parsed wave.
    const auto file = [](int tag, int channels, int rate, int bits) {
        const int frameBytes = channels * bits / 8;
        return riff(fmt(tag, channels, quint32(rate), bits) + chunk("data", frames(4, frameBytes)));
    };
    const auto I16 = OutputSample::Int16;
    const auto Flt = OutputSample::Float;

    QTest::newRow("16-bit stereo as it is")
        << file(1, 2, 22050, 16) << Output::Server << 48000 << 22050 << 2 << I16 << true;
    QTest::newRow("8-bit mono as it is") << file(1, 1, 16000, 8) << Output::Server << 48000 << 16000
                                         << 1 << OutputSample::UInt8 << true;
    QTest::newRow("32-bit integer as it is") << file(1, 1, 44100, 32) << Output::Server << 48000
                                             << 44100 << 1 << OutputSample::Int32 << true;
    QTest::newRow("float as it is")
        << file(3, 2, 44100, 32) << Output::Server << 48000 << 44100 << 2 << Flt << true;
    // The server changes the rate; only what Qt has no format for is converted.
    QTest::newRow("24-bit to 16-bit")
        << file(1, 2, 192000, 24) << Output::Server << 48000 << 192000 << 2 << I16 << false;
    // This output would take 8 channels as they are, so the mix down to stereo is playbackFormat's
    // own rule and not the output's refusal.
    QTest::newRow("8 channels mixed to stereo")
        << file(3, 8, 96000, 32) << Output::Server << 48000 << 96000 << 2 << Flt << false;
    QTest::newRow("double to float")
        << file(3, 1, 8000, 64) << Output::Server << 48000 << 8000 << 1 << I16 << false;
    QTest::newRow("mono onto a stereo 48 kHz device")
        << file(1, 1, 16000, 8) << Output::Stereo48kInt16 << 48000 << 48000 << 2 << I16 << false;
    QTest::newRow("8 channels 192 kHz onto a stereo 48 kHz device")
        << file(1, 8, 192000, 24) << Output::Stereo48kInt16 << 48000 << 48000 << 2 << I16 << false;
    // The file's 22050 Hz is refused while 44100 and 48000 are both accepted, so the given output
    // rate decides between them.
    QTest::newRow("the output's own rate first")
        << file(1, 2, 22050, 16) << Output::Float4448 << 44100 << 44100 << 2 << Flt << false;
    // With 0 for the output's rate, 48000 is expected although 44100 would be accepted too.
    QTest::newRow("no output rate given")
        << file(1, 2, 22050, 16) << Output::Float4448 << 0 << 48000 << 2 << Flt << false;
    QTest::newRow("1000 Hz, the lowest rate played as it is")
        << file(1, 1, 1000, 16) << Output::Server << 44100 << 1000 << 1 << I16 << true;
    QTest::newRow("a rate too low for the sink")
        << file(1, 1, 11, 16) << Output::Server << 44100 << 44100 << 1 << I16 << false;
    // The values after the rate of 0 only fill the row; the test returns before it reads them.
    QTest::newRow("nothing fits") << file(1, 2, 22050, 16) << Output::None << 48000 << 0 << 0
                                  << OutputSample::Int16 << false;
}

void TestWaveConvert::formatFitsTheOutput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Output, output);
    QFETCH(int, outputRate);
    QFETCH(int, rate);
    const std::optional<velto::RiffWave> wave = velto::parseRiffWave(bytes);
    // A failed QVERIFY returns from the test, so the wave is not dereferenced below when parsing
    // has failed.
    QVERIFY(wave);

    const std::optional<OutputFormat> format = velto::playbackFormat(
        *wave, [&](const OutputFormat &f) { return accepts(output, f); }, outputRate);

    if (rate == 0) {
        QVERIFY(!format);
        return;
    }
    QVERIFY(format);
    // Whatever the row expects, the chosen format must be one that this output accepts.
    QVERIFY(accepts(output, *format));
    QCOMPARE(format->sampleRate, rate);
    QTEST(format->channels, "channels");
    QTEST(format->sample, "sample");
    QTEST(velto::playsAsIs(*wave, *format), "asIs");
}

// Rows pair a file with a target format and the exact bytes expected. In the mixing rows each side
// is a weighted sum divided by its total weight, so full scale cannot overflow: a front, back or
// side speaker weighs 1, the centre 0.7071. In 7.1 a side totals 3.7071, so 10000 at the front
// left alone gives 10000 / 3.7071 = 2698, and at the centre 7071 / 3.7071 = 1907.
void TestWaveConvert::convertsSamples_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<OutputFormat>("format");
    QTest::addColumn<QByteArray>("expected");

    const auto I16 = OutputSample::Int16;
    const auto file = [](int tag, int channels, int rate, int bits, const QByteArray &samples) {
        return riff(fmt(tag, channels, quint32(rate), bits) + chunk("data", samples));
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    // The low byte is dropped: 0x100 becomes 1, and 0x80, half a step, becomes 0 and is not
    // rounded up.
    QTest::newRow("24-bit to 16-bit")
        << file(1, 1, 8000, 24, s24({0x7FFFFF, -0x800000, 0x100, -0x100, 0x80, 0}))
        << audioFormat(8000, 1, I16) << s16({32767, -32768, 1, -1, 0, 0});
    QTest::newRow("24-bit to 32-bit, losing nothing")
        << file(1, 1, 8000, 24, s24({0x7FFFFF, -0x800000, 1}))
        << audioFormat(8000, 1, OutputSample::Int32) << s32({0x7FFFFF00, -0x80000000LL, 0x100});
    QTest::newRow("32-bit to 16-bit")
        << file(1, 1, 8000, 32, s32({0x7FFFFFFF, -0x80000000LL, 0x10000, -0x10000}))
        << audioFormat(8000, 1, I16) << s16({32767, -32768, 1, -1});
    // Values past full scale and not-a-number, as a damaged file may hold.
    QTest::newRow("float to 16-bit")
        << file(3, 1, 8000, 32, f32({0.5f, -0.25f, -1.0f, 2.0f, -3.0f, nan, inf}))
        << audioFormat(8000, 1, I16) << s16({16384, -8192, -32768, 32767, -32768, 0, 32767});
    // 0.5 and -0.125 are exact in both types; 1e300 is held to full scale, 1.0, where a plain cast
    // could not represent it.
    QTest::newRow("double to float")
        << file(3, 1, 8000, 64, f64({0.5, -0.125, 1e300}))
        << audioFormat(8000, 1, OutputSample::Float) << f32({0.5f, -0.125f, 1.0f});
    // 8-bit samples are unsigned with silence at 0x80: 0xFF gives (255 - 128) * 256 = 32512, and
    // 0x00 gives -32768.
    QTest::newRow("8-bit to 16-bit") << file(1, 1, 8000, 8, u8({0x80, 0xFF, 0x00, 0xC0}))
                                     << audioFormat(8000, 1, I16) << s16({0, 32512, -32768, 16384});
    QTest::newRow("16-bit to 8-bit")
        << file(1, 1, 8000, 16, s16({0, 16384, -32768, 32767}))
        << audioFormat(8000, 1, OutputSample::UInt8) << u8({128, 192, 0, 255});
    // A-law has no code for zero, so its quietest pair decodes to 8 and -8. The top bit, when set,
    // marks a positive sample.
    QTest::newRow("A-law") << file(6, 1, 8000, 8, u8({0xD5, 0x55, 0xAA, 0x2A}))
                           << audioFormat(8000, 1, I16) << s16({8, -8, 32256, -32256});
    // Mu-law has two codes for zero, 0xFF and 0x7F, and both must come out as 0.
    QTest::newRow("mu-law") << file(7, 1, 8000, 8, u8({0xFF, 0x7F, 0x80, 0x00}))
                            << audioFormat(8000, 1, I16) << s16({0, 0, 32124, -32124});

    // The mean of the two channels: (1000 + 3000) / 2 = 2000.
    QTest::newRow("stereo to mono") << file(1, 2, 8000, 16, s16({1000, 3000, -2000, 0}))
                                    << audioFormat(8000, 1, I16) << s16({2000, -1000});
    QTest::newRow("mono to stereo") << file(1, 1, 8000, 16, s16({1000, -7}))
                                    << audioFormat(8000, 2, I16) << s16({1000, 1000, -7, -7});
    // Without a mask, 8 channels are front L R, centre, LFE, back L R, front
    // left and right of centre. A channel at 10000 everywhere stays 10000.
    QTest::newRow("7.1 to stereo by speaker")
        << file(1, 8, 8000, 16,
                s16({10000, 10000, 10000, 32767, 10000, 10000, 10000, 10000, // all
                     10000, 0,     0,     0,     0,     0,     0,     0,     // front left
                     0,     0,     10000, 0,     0,     0,     0,     0,     // centre
                     0,     0,     0,     32767, 0,     0,     0,     0}))   // LFE
        << audioFormat(8000, 2, I16) << s16({10000, 10000, 2698, 0, 1907, 1907, 0, 0});
    // The mask puts the third channel at the LFE, which is left out.
    QTest::newRow("speakers from the mask")
        << riff(fmtExtensible(3, 8000, 16, 1, 0x0B) + chunk("data", s16({1000, 3000, 32767})))
        << audioFormat(8000, 2, I16) << s16({1000, 3000});
    // A channel beyond the mask's speakers goes to the centre.
    QTest::newRow("channel the mask does not place")
        << riff(fmtExtensible(3, 8000, 16, 1, 0x03) + chunk("data", s16({0, 0, 10000})))
        << audioFormat(8000, 2, I16) << s16({4142, 4142});

    // Side and top speakers: the three left ones at 1000, the three right
    // ones at 3000, the top back centre at 0 (each side 3000 or 9000 of 3.7071).
    QTest::newRow("side and top speakers from the mask")
        << riff(fmtExtensible(7, 8000, 16, 1, 0x3D600) +
                chunk("data", s16({1000, 3000, 1000, 3000, 1000, 0, 3000})))
        << audioFormat(8000, 2, I16) << s16({809, 2428});

    // Output frames fall at source positions 0, 0.5, 1 and 1.5. The second lies midway between 0
    // and 1000; the last has no following frame to blend with, so 1000 is repeated.
    QTest::newRow("rate doubled") << file(1, 1, 2, 16, s16({0, 1000})) << audioFormat(4, 1, I16)
                                  << s16({0, 500, 1000, 1000});
    QTest::newRow("rate halved") << file(1, 1, 4, 16, s16({0, 100, 200, 300}))
                                 << audioFormat(2, 1, I16) << s16({0, 200});
    // The second output frame falls at source position 1.5, midway between 300 and 600, hence 450.
    QTest::newRow("rate by two thirds")
        << file(1, 1, 3, 16, s16({0, 300, 600})) << audioFormat(2, 1, I16) << s16({0, 450});
    // Four frames at two thirds make 2.67, which becomes 3 frames, so the one at position 3, 900,
    // is not lost.
    QTest::newRow("rate by two thirds, the last frame kept")
        << file(1, 1, 3, 16, s16({0, 300, 600, 900})) << audioFormat(2, 1, I16)
        << s16({0, 450, 900});
    // Depth, channels and rate change together. The second frame lies midway between 0x7F00 and
    // -0x100, which is 16128 in 24 bits and 63 in 16. The fourth channel is the LFE and adds
    // nothing.
    QTest::newRow("8 channels 24-bit 3 Hz to stereo 16-bit 2 Hz")
        << file(1, 8, 3, 24, s24({0x100,  0x100,  0x100,  0x100, 0x100,  0x100,  0x100,  0x100,  //
                                  0x7F00, 0x7F00, 0x7F00, 0,     0x7F00, 0x7F00, 0x7F00, 0x7F00, //
                                  -0x100, -0x100, -0x100, 0,     -0x100, -0x100, -0x100, -0x100}))
        << audioFormat(2, 2, I16) << s16({1, 1, 63, 63});
}

void TestWaveConvert::convertsSamples()
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        QSKIP("the expected samples are written little-endian");
    QFETCH(QByteArray, bytes);
    QFETCH(OutputFormat, format);
    const std::optional<velto::RiffWave> wave = velto::parseRiffWave(bytes);
    QVERIFY(wave);
    // A row whose format matches the file would need no conversion and so would test nothing here.
    QVERIFY(!velto::playsAsIs(*wave, format));

    const QByteArray converted = velto::convertSamples(*wave, bytes, format);

    QTEST(converted, "expected");
    // The size computed ahead must equal the bytes really produced, also where the rate change
    // leaves a fraction of a frame.
    QCOMPARE(velto::convertedSize(*wave, format), converted.size());
}

// No application object is created: the tests only compute on bytes in memory.
QTEST_APPLESS_MAIN(TestWaveConvert)
#include "tst_waveconvert.moc"
