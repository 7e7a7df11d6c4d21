#include "TestFiles.h"
#include "WaveBytes.h"
#include "platform/WavePlayer.h"

#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using velto::PlayerMode;
using namespace wavebytes;

namespace {

// An 8-bit mono 16 kHz PCM file of the given length, a quiet square wave.
QByteArray wave(int ms)
{
    QByteArray pcm(16 * ms, '\0');
    for (qsizetype i = 0; i < pcm.size(); ++i)
        pcm[i] = char(i % 16 < 8 ? 0x90 : 0x70);
    return riff(fmt(1, 1, 16000, 8) + chunk("data", pcm));
}

bool haveAudioOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

// The player the timer uses on this system: on Qt's audio output, or on
// Windows the wave API's.
std::unique_ptr<velto::WavePlayer> nativePlayer()
{
    return velto::NativePlatform().CreateWavePlayer();
}

QString openError(velto::WavePlayer &player)
{
    return errorOf([&] { player.Open(); });
}

// What stands under the sound's name. The large files are sparse: the bytes
// given, then a hole up to their size, which takes no disk space.
enum class Make { Nothing, File, Folder, Sparse65MB, Sparse200MB, Fifo, Link };

// Should Open ever wait for a writer on a named pipe, this opens the pipe's
// other end after a while, so the test fails on its time limit rather than
// hanging until the test runner kills it.
class PipeWriterLater {
public:
    explicit PipeWriterLater(const QString &fifo)
    {
        if (fifo.isEmpty())
            return;
        m_thread = std::thread([this, path = QFile::encodeName(fifo)] {
            std::unique_lock lock(m_mutex);
            if (m_wake.wait_for(lock, std::chrono::seconds(3), [this] { return m_done; }))
                return;
#ifdef Q_OS_UNIX
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
#else
            Q_UNUSED(path);
#endif
        });
    }
    ~PipeWriterLater()
    {
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

// A sound refused or opened this fast was never waited on nor read in full.
constexpr int QuickMs = 2000;

QByteArray s16(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b += le16(quint16(qint16(x)));
    return b;
}

QByteArray s24(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b += le32(quint32(x)).left(3);
    return b;
}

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

QAudioFormat audioFormat(int rate, int channels, QAudioFormat::SampleFormat sampleFormat)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(sampleFormat);
    return f;
}

// Outputs as the format choice sees them.
enum class Output {
    Server,         // a sound server: every sample format, 1..32 channels, any rate
    Stereo48kInt16, // a bare device: 48 kHz 16-bit stereo only
    Float4448,      // float only, at 44.1 or 48 kHz
    None,           // takes nothing
};

bool accepts(Output output, const QAudioFormat &f)
{
    switch (output) {
    case Output::Server:
        return f.channelCount() >= 1 && f.channelCount() <= 32 && f.sampleRate() >= 1 &&
               f.sampleRate() <= 384000;
    case Output::Stereo48kInt16:
        return f.sampleFormat() == QAudioFormat::Int16 && f.channelCount() == 2 &&
               f.sampleRate() == 48000;
    case Output::Float4448:
        return f.sampleFormat() == QAudioFormat::Float && f.channelCount() <= 8 &&
               (f.sampleRate() == 44100 || f.sampleRate() == 48000);
    case Output::None:
        return false;
    }
    return false;
}

} // namespace

class TestWavePlayer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openRefusesBadFiles_data();
    void openRefusesBadFiles();
    void opensWhatCanBeConverted_data();
    void opensWhatCanBeConverted();
    void formatFitsTheOutput_data();
    void formatFitsTheOutput();
    void convertsSamples_data();
    void convertsSamples();
    void closedPlayerRefusesPlayAndStop();
    void openWithoutOutputSaysSo();
    void failedOpenClosesAnOpenPlayer();
    void playsToTheEndAndAgain();
    void stopsAtOnceAndPlaysOn();

private:
    void writeFile(const QString &name, const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> m_dir; // a fresh one for each test
    QString m_oldCurrent;
};

void TestWavePlayer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Bare names are resolved against the current directory, as the app uses them.
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestWavePlayer::cleanup()
{
    QDir::setCurrent(m_oldCurrent);
    m_dir.reset();
}

void TestWavePlayer::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(m_dir->filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// These need no audio output: the file is judged before the output is sought.
void TestWavePlayer::openRefusesBadFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Make>("make");
    QTest::addColumn<QByteArray>("bytes"); // the file's, or the start of a sparse one
    QTest::addColumn<QString>("target");   // of a link
    QTest::addColumn<QString>("message");

    const QString none;
    QTest::newRow("missing") << "Stop.wav" << Make::Nothing << QByteArray() << none
                             << "Cannot play \"Stop.wav\": the file does not exist.";
    QTest::newRow("no name") << "" << Make::Nothing << QByteArray() << none
                             << "Cannot play \"\": the file does not exist.";
    QTest::newRow("empty") << "Start.wav" << Make::File << QByteArray() << none
                           << "Cannot play \"Start.wav\": the file is empty.";
    QTest::newRow("text") << "SoundTime.wav" << Make::File << QByteArray("not a sound file at all")
                          << none
                          << "Cannot play \"SoundTime.wav\": the file is not a RIFF WAVE file.";
    QTest::newRow("only a header")
        << "Start.wav" << Make::File << wave(200).left(44) << none
        << "Cannot play \"Start.wav\": the file is damaged (it is shorter than its header says).";
    QTest::newRow("data longer than the file")
        << "Stop.wav" << Make::File << wave(200).left(500) << none
        << "Cannot play \"Stop.wav\": the file is damaged (it is shorter than its header says).";
    QTest::newRow("compressed")
        << "Start.wav" << Make::File << riff(fmt(0x55, 2, 44100, 0) + chunk("data", frames(64, 1)))
        << none
        << "Cannot play \"Start.wav\": the file is compressed (MP3, format 85); only uncompressed "
           "PCM WAVE files can be played.";
    QTest::newRow("too many channels")
        << "Start.wav" << Make::File << riff(fmt(1, 12, 48000, 16) + chunk("data", frames(4, 24)))
        << none << "Cannot play \"Start.wav\": the file has 12 channels; at most 8 can be played.";
    // Refused by its size, before anything is read into memory: quick,
    // which reading it would not be.
    QTest::newRow("just over the limit")
        << "Big.wav" << Make::Sparse65MB << wave(10) << none
        << "Cannot play \"Big.wav\": the file is too large (more than 64 MB).";
    const quint32 silence = 200 * 1024 * 1024 - 44;
    QTest::newRow("200 MB of silence")
        << "Start.wav" << Make::Sparse200MB << riff(fmt(1, 2, 44100, 16)) + "data" + le32(silence)
        << none << "Cannot play \"Start.wav\": the file is too large (more than 64 MB).";
    QTest::newRow("folder") << "Start.wav" << Make::Folder << QByteArray() << none
                            << "Cannot play \"Start.wav\": it is a folder, not a file.";
#ifdef Q_OS_UNIX
    // Opening a pipe for reading waits for a writer, and reading a device
    // such as /dev/zero never ends.
    QTest::newRow("named pipe") << "Start.wav" << Make::Fifo << QByteArray() << none
                                << "Cannot play \"Start.wav\": it is a named pipe, not a file.";
    QTest::newRow("link to /dev/zero")
        << "Start.wav" << Make::Link << QByteArray() << "/dev/zero"
        << "Cannot play \"Start.wav\": it is a link to \"/dev/zero\", which is a device, not a "
           "file.";
    QTest::newRow("link to a folder")
        << "Stop.wav" << Make::Link << QByteArray() << "/"
        << "Cannot play \"Stop.wav\": it is a link to \"/\", which is a folder, not a file.";
    QTest::newRow("dangling link")
        << "Start.wav" << Make::Link << QByteArray() << "/nonexistent/Start.wav"
        << "Cannot play \"Start.wav\": it is a link to \"/nonexistent/Start.wav\", which does "
           "not exist.";
    // A regular file that reports a size of 0 is still read, to its end.
    if (QFileInfo("/proc/self/status").isFile())
        QTest::newRow("size reported as 0")
            << "Start.wav" << Make::Link << QByteArray() << "/proc/self/status"
            << "Cannot play \"Start.wav\": the file is not a RIFF WAVE file.";
#endif
}

void TestWavePlayer::openRefusesBadFiles()
{
    QFETCH(QString, name);
    QFETCH(Make, make);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, target);
    QFETCH(QString, message);
    const QString path = m_dir->filePath(name);
    switch (make) {
    case Make::Nothing:
        break;
    case Make::File:
        writeFile(name, bytes);
        break;
    case Make::Sparse65MB:
    case Make::Sparse200MB:
        writeFile(name, bytes);
        QVERIFY(QFile::resize(path, (make == Make::Sparse65MB ? 65 : 200) * 1024 * 1024));
        break;
    case Make::Folder:
        QVERIFY(QDir(m_dir->path()).mkdir(name));
        break;
    case Make::Fifo:
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        break;
    case Make::Link:
        QVERIFY(QFile::link(target, path));
        break;
    }
    const PipeWriterLater unblock(make == Make::Fifo ? path : QString());

    const auto owned = nativePlayer();
    velto::WavePlayer &player = *owned;
    player.setFileName(name);
    QElapsedTimer took;
    took.start();
    QCOMPARE(openError(player), message);
    QVERIFY2(took.elapsed() < QuickMs, qPrintable(QString::number(took.elapsed()) + " ms"));
    QVERIFY(!player.isOpen());
    QCOMPARE(player.Mode(), PlayerMode::NotReady);
}

// Layouts the output may not take as they are. Without an output the file
// has still passed every check when the only complaint is the missing
// output; with one, it plays through to its end.
void TestWavePlayer::opensWhatCanBeConverted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("elsewhere"); // the file is elsewhere, Start.wav links to it

    const auto data = [](int rate, int bytesPerFrame) {
        return chunk("data", frames(rate / 10, bytesPerFrame)); // 100 ms
    };
    QTest::newRow("24-bit stereo 48 kHz") << riff(fmt(1, 2, 48000, 24) + data(48000, 6)) << false;
    QTest::newRow("32-bit integer mono") << riff(fmt(1, 1, 44100, 32) + data(44100, 4)) << false;
    QTest::newRow("8 channels 192 kHz") << riff(fmt(1, 8, 192000, 16) + data(192000, 16)) << false;
    QTest::newRow("float 7.1") << riff(fmtExtensible(8, 48000, 32, 3, 0x63F) + data(48000, 32))
                               << false;
    QTest::newRow("double mono") << riff(fmt(3, 1, 22050, 64) + data(22050, 8)) << false;
    QTest::newRow("mu-law 8 kHz") << riff(fmt(7, 1, 8000, 8) + data(8000, 1)) << false;
    QTest::newRow("11 Hz") << riff(fmt(1, 1, 11, 16) + chunk("data", frames(11, 2))) << false;
    QTest::newRow("link to a file elsewhere") << wave(100) << true;
}

void TestWavePlayer::opensWhatCanBeConverted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, elsewhere);
#ifdef Q_OS_WIN
    if (elsewhere)
        QSKIP("Qt makes a shortcut file on Windows, not a link");
#endif
    const QString real = m_dir->filePath("elsewhere/Real.wav");
    if (elsewhere) {
        QVERIFY(QDir(m_dir->path()).mkdir("elsewhere"));
        writeFile("elsewhere/Real.wav", bytes);
        QVERIFY(QFile::link(real, "Start.wav"));
    } else {
        writeFile("Start.wav", bytes);
    }

    const auto owned = nativePlayer();
    velto::WavePlayer &player = *owned;
    player.setFileName("Start.wav");
    QElapsedTimer took;
    took.start();
    const QString error = openError(player);
    QVERIFY2(took.elapsed() < QuickMs, qPrintable(QString::number(took.elapsed()) + " ms"));
    if (!haveAudioOutput()) {
        QCOMPARE(error, "Cannot play \"Start.wav\": there is no audio output device.");
    } else {
        QCOMPARE(error, QString());
        QCOMPARE(player.Mode(), PlayerMode::Stopped);
        player.Play();
        QCOMPARE(player.Mode(), PlayerMode::Playing);
        QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), PlayerMode::Stopped, 5000);
    }
    if (elsewhere) { // read through the link, never written
        QVERIFY(QFileInfo("Start.wav").isSymLink());
        QFile f(real);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }
}

void TestWavePlayer::formatFitsTheOutput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Output>("output");
    QTest::addColumn<int>("outputRate");
    QTest::addColumn<int>("rate"); // 0: no format fits
    QTest::addColumn<int>("channels");
    QTest::addColumn<QAudioFormat::SampleFormat>("sampleFormat");
    QTest::addColumn<bool>("asIs");

    const auto file = [](int tag, int channels, int rate, int bits) {
        const int frameBytes = channels * bits / 8;
        return riff(fmt(tag, channels, quint32(rate), bits) + chunk("data", frames(4, frameBytes)));
    };
    const auto I16 = QAudioFormat::Int16;
    const auto Flt = QAudioFormat::Float;

    QTest::newRow("16-bit stereo as it is")
        << file(1, 2, 22050, 16) << Output::Server << 48000 << 22050 << 2 << I16 << true;
    QTest::newRow("8-bit mono as it is") << file(1, 1, 16000, 8) << Output::Server << 48000 << 16000
                                         << 1 << QAudioFormat::UInt8 << true;
    QTest::newRow("32-bit integer as it is") << file(1, 1, 44100, 32) << Output::Server << 48000
                                             << 44100 << 1 << QAudioFormat::Int32 << true;
    QTest::newRow("float as it is")
        << file(3, 2, 44100, 32) << Output::Server << 48000 << 44100 << 2 << Flt << true;
    // The server changes the rate; only what Qt has no format for is converted.
    QTest::newRow("24-bit to 16-bit")
        << file(1, 2, 192000, 24) << Output::Server << 48000 << 192000 << 2 << I16 << false;
    QTest::newRow("8 channels mixed to stereo")
        << file(3, 8, 96000, 32) << Output::Server << 48000 << 96000 << 2 << Flt << false;
    QTest::newRow("double to float")
        << file(3, 1, 8000, 64) << Output::Server << 48000 << 8000 << 1 << I16 << false;
    QTest::newRow("mono onto a stereo 48 kHz device")
        << file(1, 1, 16000, 8) << Output::Stereo48kInt16 << 48000 << 48000 << 2 << I16 << false;
    QTest::newRow("8 channels 192 kHz onto a stereo 48 kHz device")
        << file(1, 8, 192000, 24) << Output::Stereo48kInt16 << 48000 << 48000 << 2 << I16 << false;
    QTest::newRow("the output's own rate first")
        << file(1, 2, 22050, 16) << Output::Float4448 << 44100 << 44100 << 2 << Flt << false;
    QTest::newRow("no output rate given")
        << file(1, 2, 22050, 16) << Output::Float4448 << 0 << 48000 << 2 << Flt << false;
    QTest::newRow("a rate too low for the sink")
        << file(1, 1, 11, 16) << Output::Server << 44100 << 44100 << 1 << I16 << false;
    QTest::newRow("nothing fits") << file(1, 2, 22050, 16) << Output::None << 48000 << 0 << 0
                                  << QAudioFormat::Unknown << false;
}

void TestWavePlayer::formatFitsTheOutput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Output, output);
    QFETCH(int, outputRate);
    QFETCH(int, rate);
    const std::optional<velto::RiffWave> wave = velto::parseRiffWave(bytes);
    QVERIFY(wave);

    const std::optional<QAudioFormat> format = velto::playbackFormat(
        *wave, [&](const QAudioFormat &f) { return accepts(output, f); }, outputRate);

    if (rate == 0) {
        QVERIFY(!format);
        return;
    }
    QVERIFY(format);
    QVERIFY(accepts(output, *format));
    QCOMPARE(format->sampleRate(), rate);
    QTEST(format->channelCount(), "channels");
    QTEST(format->sampleFormat(), "sampleFormat");
    QTEST(velto::playsAsIs(*wave, *format), "asIs");
}

void TestWavePlayer::convertsSamples_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QAudioFormat>("format");
    QTest::addColumn<QByteArray>("expected");

    const auto I16 = QAudioFormat::Int16;
    const auto file = [](int tag, int channels, int rate, int bits, const QByteArray &samples) {
        return riff(fmt(tag, channels, quint32(rate), bits) + chunk("data", samples));
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    QTest::newRow("24-bit to 16-bit")
        << file(1, 1, 8000, 24, s24({0x7FFFFF, -0x800000, 0x100, -0x100, 0x80, 0}))
        << audioFormat(8000, 1, I16) << s16({32767, -32768, 1, -1, 0, 0});
    QTest::newRow("24-bit to 32-bit, losing nothing")
        << file(1, 1, 8000, 24, s24({0x7FFFFF, -0x800000, 1}))
        << audioFormat(8000, 1, QAudioFormat::Int32) << s32({0x7FFFFF00, -0x80000000LL, 0x100});
    QTest::newRow("32-bit to 16-bit")
        << file(1, 1, 8000, 32, s32({0x7FFFFFFF, -0x80000000LL, 0x10000, -0x10000}))
        << audioFormat(8000, 1, I16) << s16({32767, -32768, 1, -1});
    // Values past full scale and not-a-number, as a damaged file may hold.
    QTest::newRow("float to 16-bit")
        << file(3, 1, 8000, 32, f32({0.5f, -0.25f, -1.0f, 2.0f, -3.0f, nan, inf}))
        << audioFormat(8000, 1, I16) << s16({16384, -8192, -32768, 32767, -32768, 0, 32767});
    QTest::newRow("double to float")
        << file(3, 1, 8000, 64, f64({0.5, -0.125, 1e300}))
        << audioFormat(8000, 1, QAudioFormat::Float) << f32({0.5f, -0.125f, 1.0f});
    QTest::newRow("8-bit to 16-bit") << file(1, 1, 8000, 8, u8({0x80, 0xFF, 0x00, 0xC0}))
                                     << audioFormat(8000, 1, I16) << s16({0, 32512, -32768, 16384});
    QTest::newRow("16-bit to 8-bit")
        << file(1, 1, 8000, 16, s16({0, 16384, -32768, 32767}))
        << audioFormat(8000, 1, QAudioFormat::UInt8) << u8({128, 192, 0, 255});
    QTest::newRow("A-law") << file(6, 1, 8000, 8, u8({0xD5, 0x55, 0xAA, 0x2A}))
                           << audioFormat(8000, 1, I16) << s16({8, -8, 32256, -32256});
    QTest::newRow("mu-law") << file(7, 1, 8000, 8, u8({0xFF, 0x7F, 0x80, 0x00}))
                            << audioFormat(8000, 1, I16) << s16({0, 0, 32124, -32124});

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

    QTest::newRow("rate doubled") << file(1, 1, 2, 16, s16({0, 1000})) << audioFormat(4, 1, I16)
                                  << s16({0, 500, 1000, 1000});
    QTest::newRow("rate halved") << file(1, 1, 4, 16, s16({0, 100, 200, 300}))
                                 << audioFormat(2, 1, I16) << s16({0, 200});
    QTest::newRow("rate by two thirds")
        << file(1, 1, 3, 16, s16({0, 300, 600})) << audioFormat(2, 1, I16) << s16({0, 450});
    QTest::newRow("8 channels 24-bit 3 Hz to stereo 16-bit 2 Hz")
        << file(1, 8, 3, 24, s24({0x100,  0x100,  0x100,  0x100, 0x100,  0x100,  0x100,  0x100,  //
                                  0x7F00, 0x7F00, 0x7F00, 0,     0x7F00, 0x7F00, 0x7F00, 0x7F00, //
                                  -0x100, -0x100, -0x100, 0,     -0x100, -0x100, -0x100, -0x100}))
        << audioFormat(2, 2, I16) << s16({1, 1, 63, 63});
}

void TestWavePlayer::convertsSamples()
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        QSKIP("the expected samples are written little-endian");
    QFETCH(QByteArray, bytes);
    QFETCH(QAudioFormat, format);
    const std::optional<velto::RiffWave> wave = velto::parseRiffWave(bytes);
    QVERIFY(wave);
    QVERIFY(!velto::playsAsIs(*wave, format));

    const QByteArray converted = velto::convertSamples(*wave, bytes, format);

    QTEST(converted, "expected");
    QCOMPARE(velto::convertedSize(*wave, format), converted.size());
}

void TestWavePlayer::closedPlayerRefusesPlayAndStop()
{
    const auto owned = nativePlayer();
    velto::WavePlayer &player = *owned;
    player.setFileName("Stop.wav");
    QVERIFY(!openError(player).isEmpty());

    QCOMPARE(errorOf([&] { player.Play(); }), "Cannot play \"Stop.wav\": no device is open.");
    QCOMPARE(errorOf([&] { player.Stop(); }), "Cannot stop \"Stop.wav\": no device is open.");
    QCOMPARE(player.Mode(), PlayerMode::NotReady);
}

void TestWavePlayer::openWithoutOutputSaysSo()
{
    if (haveAudioOutput())
        QSKIP("an audio output device is present");
    writeFile("Good.wav", wave(100));
    const auto owned = nativePlayer();
    velto::WavePlayer &player = *owned;
    player.setFileName("Good.wav");
    QCOMPARE(openError(player), "Cannot play \"Good.wav\": there is no audio output device.");
    QCOMPARE(player.Mode(), PlayerMode::NotReady);
}

void TestWavePlayer::failedOpenClosesAnOpenPlayer()
{
    if (!haveAudioOutput())
        QSKIP("no audio output device");
    writeFile("Good.wav", wave(100));
    const auto owned = nativePlayer();
    velto::WavePlayer &player = *owned;
    player.setFileName("Good.wav");
    QCOMPARE(openError(player), QString());
    QVERIFY(player.isOpen());

    player.setFileName("Missing.wav");
    QVERIFY(!openError(player).isEmpty());
    QVERIFY(!player.isOpen());
    QCOMPARE(player.Mode(), PlayerMode::NotReady);
    QVERIFY(!errorOf([&] { player.Play(); }).isNull());
}

void TestWavePlayer::playsToTheEndAndAgain()
{
    if (!haveAudioOutput())
        QSKIP("no audio output device");
    writeFile("Alarm.wav", wave(45));
    const auto owned = nativePlayer();
    velto::WavePlayer &player = *owned;
    player.setFileName("Alarm.wav");
    QCOMPARE(openError(player), QString());
    QCOMPARE(player.Mode(), PlayerMode::Stopped);

    player.Play();
    QCOMPARE(player.Mode(), PlayerMode::Playing);
    // Generous: a server that has been idle may take a while to start.
    QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), PlayerMode::Stopped, 5000);

    // Ran to its end, so the next play starts over rather than finishing at once.
    player.Play();
    QCOMPARE(player.Mode(), PlayerMode::Playing);
    QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), PlayerMode::Stopped, 5000);
}

void TestWavePlayer::stopsAtOnceAndPlaysOn()
{
    if (!haveAudioOutput())
        QSKIP("no audio output device");
    writeFile("Long.wav", wave(3000));
    const auto owned = nativePlayer();
    velto::WavePlayer &player = *owned;
    player.setFileName("Long.wav");
    QCOMPARE(openError(player), QString());

    player.Play();
    QTest::qWait(100);
    player.Stop();
    QCOMPARE(player.Mode(), PlayerMode::Stopped);
    player.Stop(); // stopping a stopped player is harmless
    QCOMPARE(player.Mode(), PlayerMode::Stopped);

    player.Play();
    QCOMPARE(player.Mode(), PlayerMode::Playing);
    player.Stop();
    QCOMPARE(player.Mode(), PlayerMode::Stopped);
}

QTEST_GUILESS_MAIN(TestWavePlayer)
#include "tst_waveplayer.moc"
