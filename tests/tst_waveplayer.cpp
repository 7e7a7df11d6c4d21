#include "WaveBytes.h"
#include "platform/WavePlayer.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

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

// The message of the error f throws, or a null string when it throws none.
template <class F> QString errorOf(F f)
{
    try {
        f();
    } catch (const velto::Error &e) {
        return e.message();
    }
    return {};
}

QString openError(QtWavePlayer &player)
{
    return errorOf([&] { player.Open(); });
}

enum class Make { Nothing, File, Folder, HugeFile };

} // namespace

class TestWavePlayer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openRefusesBadFiles_data();
    void openRefusesBadFiles();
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
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing") << "Stop.wav" << Make::Nothing << QByteArray()
                             << "Cannot play \"Stop.wav\": the file does not exist.";
    QTest::newRow("no name") << "" << Make::Nothing << QByteArray()
                             << "Cannot play \"\": the file does not exist.";
    QTest::newRow("folder") << "Sounds" << Make::Folder << QByteArray()
                            << "Cannot play \"Sounds\": it is a folder, not a file.";
    QTest::newRow("empty") << "Start.wav" << Make::File << QByteArray()
                           << "Cannot play \"Start.wav\": the file is empty.";
    QTest::newRow("text") << "SoundTime.wav" << Make::File << QByteArray("not a sound file at all")
                          << "Cannot play \"SoundTime.wav\": the file is not a RIFF WAVE file.";
    QTest::newRow("truncated") << "Stop.wav" << Make::File << wave(200).left(500)
                               << "Cannot play \"Stop.wav\": the file is damaged (it is shorter "
                                  "than its header says).";
    // Refused by its size, before anything is read into memory.
    QTest::newRow("huge") << "Big.wav" << Make::HugeFile << wave(10)
                          << "Cannot play \"Big.wav\": the file is too large (more than 64 MB).";
}

void TestWavePlayer::openRefusesBadFiles()
{
    QFETCH(QString, name);
    QFETCH(Make, make);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    if (make == Make::Folder)
        QVERIFY(QDir(m_dir->path()).mkdir(name));
    if (make == Make::File || make == Make::HugeFile)
        writeFile(name, bytes);
    if (make == Make::HugeFile) // sparse: no disk space is used
        QVERIFY(QFile::resize(m_dir->filePath(name), 65 * 1024 * 1024));

    QtWavePlayer player;
    player.setFileName(name);
    QCOMPARE(openError(player), message);
    QVERIFY(!player.isOpen());
    QCOMPARE(player.Mode(), PlayerMode::NotReady);
}

void TestWavePlayer::closedPlayerRefusesPlayAndStop()
{
    QtWavePlayer player;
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
    QtWavePlayer player;
    player.setFileName("Good.wav");
    QCOMPARE(openError(player), "Cannot play \"Good.wav\": there is no audio output device.");
    QCOMPARE(player.Mode(), PlayerMode::NotReady);
}

void TestWavePlayer::failedOpenClosesAnOpenPlayer()
{
    if (!haveAudioOutput())
        QSKIP("no audio output device");
    writeFile("Good.wav", wave(100));
    QtWavePlayer player;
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
    QtWavePlayer player;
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
    QtWavePlayer player;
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
