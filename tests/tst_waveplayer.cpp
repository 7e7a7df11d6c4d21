#include "TestFiles.h"
#include "WaveBytes.h"
#include "sound/SoundModuleLoader.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using velto::PlayerState;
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

// Run a second time inside tests/e2e/session, which has a sound server, with
// VELTO_REQUIRE_AUDIO=1: there every case plays, a missing output is a
// failure and what is played is recorded.
bool audioRequired()
{
    return qEnvironmentVariableIntValue("VELTO_REQUIRE_AUDIO") == 1;
}

#define REQUIRE_AUDIO_OUTPUT()                                                                     \
    do {                                                                                           \
        if (!haveAudioOutput()) {                                                                  \
            if (audioRequired())                                                                   \
                QFAIL("no audio output device, and this run needs one (VELTO_REQUIRE_AUDIO)");     \
            QSKIP("no audio output device");                                                       \
        }                                                                                          \
    } while (false)

enum class Encoding { Pcm, Float, MuLaw };

// A 400 Hz square wave at a quarter of full scale, the same on every channel,
// in the file's own encoding (PCM of 16 to 32 bits, float of 32 or 64):
// after any conversion it stands out from the silence of the recording. At
// rates too low for 400 Hz it changes sign every frame.
QByteArray squareWave(Encoding encoding, int channels, int rate, int bits, int ms)
{
    const qsizetype count = qsizetype(rate) * ms / 1000;
    const qsizetype half = std::max<qsizetype>(1, rate / 800);
    QByteArray out;
    for (qsizetype i = 0; i < count; ++i) {
        const bool high = (i / half) % 2 == 0;
        QByteArray sample;
        switch (encoding) {
        case Encoding::Pcm: {
            const qint64 v = (high ? 1 : -1) * (qint64(1) << (bits - 3));
            for (int b = 0; b < bits / 8; ++b)
                sample += char((v >> (8 * b)) & 0xFF);
            break;
        }
        case Encoding::Float:
            if (bits == 32) {
                sample = le32(std::bit_cast<quint32>(high ? 0.25f : -0.25f));
            } else {
                const quint64 v = std::bit_cast<quint64>(high ? 0.25 : -0.25);
                sample = le32(quint32(v & 0xFFFFFFFF)) + le32(quint32(v >> 32));
            }
            break;
        case Encoding::MuLaw: // G.711: 0x9F is +8316, 0x1F is -8316
            sample = QByteArray(1, char(high ? 0x9F : 0x1F));
            break;
        }
        for (int c = 0; c < channels; ++c)
            out += sample;
    }
    return out;
}

// What the sound server's default output plays, recorded from its monitor
// by parec as 16 kHz mono 16-bit samples.
class OutputRecording {
public:
    // Once samples arrive, the recording runs.
    bool start()
    {
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("-d"), QStringLiteral("@DEFAULT_MONITOR@"),
                       QStringLiteral("--format=s16le"), QStringLiteral("--rate=16000"),
                       QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
        if (!m_parec.waitForStarted(3000))
            return false;
        return QTest::qWaitFor([this] { return m_parec.bytesAvailable() > 0; }, 3000);
    }

    // Samples recorded so far, which mark a moment in the recording.
    qint64 samplesSoFar()
    {
        QCoreApplication::processEvents();
        return m_parec.bytesAvailable() / 2;
    }

    // The samples, once what the server still holds has arrived.
    QByteArray finish()
    {
        QTest::qWait(200);
        m_parec.terminate();
        m_parec.waitForFinished(3000);
        return m_parec.readAllStandardOutput();
    }

    // How long sound was heard, in ms: from the first to the last 5 ms
    // stretch whose peak reaches a twentieth of full scale (0 for silence).
    int stop()
    {
        const QByteArray raw = finish();
        constexpr qsizetype fadeWindow = 80; // samples in 5 ms
        qsizetype first = -1;
        qsizetype last = -1;
        for (qsizetype w = 0; (w + 1) * fadeWindow * 2 <= raw.size(); ++w) {
            int peak = 0;
            for (qsizetype i = w * fadeWindow; i < (w + 1) * fadeWindow; ++i)
                peak = std::max(peak,
                                std::abs(int(qFromLittleEndian<qint16>(raw.constData() + 2 * i))));
            if (peak >= 32768 / 20) {
                if (first < 0)
                    first = w;
                last = w;
            }
        }
        return first < 0 ? 0 : int(last - first + 1) * 5;
    }

private:
    QProcess m_parec;
};

// The player the timer uses on this system: Qt's audio output in the sound
// module, loaded from where the build puts it, or on Windows the wave API's.
std::unique_ptr<velto::WavePlayer> nativePlayer()
{
#ifdef Q_OS_WIN
    return velto::nativePlatform().createWavePlayer();
#else
    return velto::createModuleWavePlayer({QStringLiteral(VELTO_SOUND_MODULE_DIR)});
#endif
}

QString openError(velto::WavePlayer &player)
{
    return errorOf([&] { player.open(); });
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
constexpr int quickMs = 2000;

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
    void closedPlayerRefusesPlayAndStop();
    void openWithoutOutputSaysSo();
    void failedOpenClosesAnOpenPlayer();
    void playsToTheEndAndAgain();
    void stopsAtOnceAndPlaysOn();
    void stopFadesOutFast();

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
    QVERIFY2(took.elapsed() < quickMs, qPrintable(QString::number(took.elapsed()) + " ms"));
    QVERIFY(!player.isOpen());
    QCOMPARE(player.state(), PlayerState::Closed);
}

// Layouts the output may not take as they are. Without an output the file
// has still passed every check when the only complaint is the missing
// output; with one, it plays through to its end.
void TestWavePlayer::opensWhatCanBeConverted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("ms");         // how long it plays
    QTest::addColumn<bool>("elsewhere"); // the file is elsewhere, Start.wav links to it

    const auto data = [](Encoding encoding, int channels, int rate, int bits, int ms) {
        return chunk("data", squareWave(encoding, channels, rate, bits, ms));
    };
    QTest::newRow("24-bit stereo 48 kHz")
        << riff(fmt(1, 2, 48000, 24) + data(Encoding::Pcm, 2, 48000, 24, 100)) << 100 << false;
    QTest::newRow("32-bit integer mono")
        << riff(fmt(1, 1, 44100, 32) + data(Encoding::Pcm, 1, 44100, 32, 100)) << 100 << false;
    QTest::newRow("8 channels 192 kHz")
        << riff(fmt(1, 8, 192000, 16) + data(Encoding::Pcm, 8, 192000, 16, 100)) << 100 << false;
    QTest::newRow("float 7.1") << riff(fmtExtensible(8, 48000, 32, 3, 0x63F) +
                                       data(Encoding::Float, 8, 48000, 32, 100))
                               << 100 << false;
    QTest::newRow("double mono") << riff(fmt(3, 1, 22050, 64) +
                                         data(Encoding::Float, 1, 22050, 64, 100))
                                 << 100 << false;
    QTest::newRow("mu-law 8 kHz") << riff(fmt(7, 1, 8000, 8) +
                                          data(Encoding::MuLaw, 1, 8000, 8, 100))
                                  << 100 << false;
    QTest::newRow("11 Hz") << riff(fmt(1, 1, 11, 16) + data(Encoding::Pcm, 1, 11, 16, 1000)) << 1000
                           << false;
    QTest::newRow("link to a file elsewhere") << wave(100) << 100 << true;
}

void TestWavePlayer::opensWhatCanBeConverted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, ms);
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
    QVERIFY2(took.elapsed() < quickMs, qPrintable(QString::number(took.elapsed()) + " ms"));
    if (!haveAudioOutput()) {
        QVERIFY2(!audioRequired(), "no audio output device, and this run needs one");
        QCOMPARE(error, "Cannot play \"Start.wav\": there is no audio output device.");
    } else {
        QCOMPARE(error, QString());
        QCOMPARE(player.state(), PlayerState::Stopped);
        OutputRecording recording;
        if (audioRequired())
            QVERIFY2(recording.start(), "parec does not record the default output's monitor");
        player.play();
        QCOMPARE(player.state(), PlayerState::Playing);
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), PlayerState::Stopped, 5000);
        if (audioRequired()) {
            // Heard whole: none of it cut off, nothing played twice.
            const int heard = recording.stop();
            qInfo("heard for %d ms of %d ms", heard, ms);
            QVERIFY2(heard >= ms - 15 && heard <= ms + 30,
                     qPrintable(QStringLiteral("heard for %1 ms of %2 ms").arg(heard).arg(ms)));
        }
    }
    if (elsewhere) { // read through the link, never written
        QVERIFY(QFileInfo("Start.wav").isSymLink());
        QFile f(real);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }
}

void TestWavePlayer::closedPlayerRefusesPlayAndStop()
{
    const auto owned = nativePlayer();
    velto::WavePlayer &player = *owned;
    player.setFileName("Stop.wav");
    QVERIFY(!openError(player).isEmpty());

    QCOMPARE(errorOf([&] { player.play(); }), "Cannot play \"Stop.wav\": no device is open.");
    QCOMPARE(errorOf([&] { player.stop(); }), "Cannot stop \"Stop.wav\": no device is open.");
    QCOMPARE(player.state(), PlayerState::Closed);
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
    QCOMPARE(player.state(), PlayerState::Closed);
    QVERIFY(player.waitsForOutput());

    // Asked again at every play while there is still none: the file, which
    // may be large, is not read again for the same answer.
    QVERIFY(QFile::remove("Good.wav"));
    QCOMPARE(openError(player), "Cannot play \"Good.wav\": there is no audio output device.");
    QVERIFY(player.waitsForOutput());
    // Named again, it is read again: a bad file waits for nothing.
    player.setFileName("Good.wav");
    QCOMPARE(openError(player), "Cannot play \"Good.wav\": the file does not exist.");
    QVERIFY(!player.waitsForOutput());
}

void TestWavePlayer::failedOpenClosesAnOpenPlayer()
{
    REQUIRE_AUDIO_OUTPUT();
    writeFile("Good.wav", wave(100));
    const auto owned = nativePlayer();
    velto::WavePlayer &player = *owned;
    player.setFileName("Good.wav");
    QCOMPARE(openError(player), QString());
    QVERIFY(player.isOpen());

    player.setFileName("Missing.wav");
    QVERIFY(!openError(player).isEmpty());
    QVERIFY(!player.isOpen());
    QVERIFY(!player.waitsForOutput());
    QCOMPARE(player.state(), PlayerState::Closed);
    QVERIFY(!errorOf([&] { player.play(); }).isNull());
}

void TestWavePlayer::playsToTheEndAndAgain()
{
    REQUIRE_AUDIO_OUTPUT();
    writeFile("Alarm.wav", wave(45));
    const auto owned = nativePlayer();
    velto::WavePlayer &player = *owned;
    player.setFileName("Alarm.wav");
    QCOMPARE(openError(player), QString());
    QCOMPARE(player.state(), PlayerState::Stopped);

    player.play();
    QCOMPARE(player.state(), PlayerState::Playing);
    // Generous: a server that has been idle may take a while to start.
    QTRY_COMPARE_WITH_TIMEOUT(player.state(), PlayerState::Stopped, 5000);

    // Ran to its end, so the next play starts over rather than finishing at once.
    player.play();
    QCOMPARE(player.state(), PlayerState::Playing);
    QTRY_COMPARE_WITH_TIMEOUT(player.state(), PlayerState::Stopped, 5000);
}

void TestWavePlayer::stopsAtOnceAndPlaysOn()
{
    REQUIRE_AUDIO_OUTPUT();
    writeFile("Long.wav", wave(3000));
    const auto owned = nativePlayer();
    velto::WavePlayer &player = *owned;
    player.setFileName("Long.wav");
    QCOMPARE(openError(player), QString());

    player.play();
    QTest::qWait(100);
    player.stop();
    QCOMPARE(player.state(), PlayerState::Stopped);
    player.stop(); // stopping a stopped player is harmless
    QCOMPARE(player.state(), PlayerState::Stopped);

    player.play();
    QCOMPARE(player.state(), PlayerState::Playing);
    player.stop();
    QCOMPARE(player.state(), PlayerState::Stopped);
}

// A stop does not cut the wave mid-cycle, which clicks: the clip fades out
// over a few ms, and is silent soon after the stop, what the output stream
// still held having played.
void TestWavePlayer::stopFadesOutFast()
{
    REQUIRE_AUDIO_OUTPUT();
    if (!audioRequired())
        QSKIP("needs the recording of the sound server's output (VELTO_REQUIRE_AUDIO)");
    // A 400 Hz square wave at a quarter of full scale: every ms of it peaks
    // at its full level.
    writeFile("Long.wav", riff(fmt(1, 1, 16000, 16) +
                               chunk("data", squareWave(Encoding::Pcm, 1, 16000, 16, 3000))));
    const auto owned = nativePlayer();
    velto::WavePlayer &player = *owned;
    player.setFileName("Long.wav");
    QCOMPARE(openError(player), QString());
    OutputRecording recording;
    QVERIFY2(recording.start(), "parec does not record the default output's monitor");

    player.play();
    QTest::qWait(700);
    const qint64 stoppedAt = recording.samplesSoFar();
    player.stop();
    QCOMPARE(player.state(), PlayerState::Stopped);
    const QByteArray raw = recording.finish();

    // The peak of each ms (16 samples) of the recording.
    QList<int> peaks;
    for (qsizetype at = 0; (at + 16) * 2 <= raw.size(); at += 16) {
        int peak = 0;
        for (qsizetype i = at; i < at + 16; ++i)
            peak =
                std::max(peak, std::abs(int(qFromLittleEndian<qint16>(raw.constData() + 2 * i))));
        peaks << peak;
    }
    const int level = *std::max_element(peaks.cbegin(), peaks.cend());
    QVERIFY2(level >= 32768 / 8, qPrintable(QString("the tone peaks at %1").arg(level)));
    qsizetype last = peaks.size() - 1;
    while (last > 0 && peaks[last] < level / 20)
        --last;
    const int silentAfterMs = int(last + 1 - stoppedAt / 16);
    qInfo("silent %d ms after the stop; the last ms of sound peaks at %d of %d", silentAfterMs,
          peaks[last], level);
    QVERIFY2(silentAfterMs <= 150, qPrintable(QString("%1 ms").arg(silentAfterMs)));
    // Faded: the last ms heard is well below the tone's level, the few
    // before it step down towards it.
    QVERIFY2(peaks[last] < level * 6 / 10, qPrintable(QString::number(peaks[last])));
    QVERIFY(last >= 3 && peaks[last - 3] > peaks[last]);

    // The next play goes on from where the stop was heard.
    player.play();
    QCOMPARE(player.state(), PlayerState::Playing);
    player.stop();
}

QTEST_GUILESS_MAIN(TestWavePlayer)
#include "tst_waveplayer.moc"
