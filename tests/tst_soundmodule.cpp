// The sound module: loaded on the first Open and not before, from the first
// folder that holds it, and named in the error when it is missing, broken or
// of another version, with the player left closed.

#include "TestFiles.h"
#include "WaveBytes.h"
#include "sound/SoundModuleLoader.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using velto::PlayerState;

namespace {

const QString moduleFile = QStringLiteral("libvelto-sound.so");
const QString ModuleDir = QStringLiteral(VELTO_SOUND_MODULE_DIR);
const QString StaleDir = QStringLiteral(VELTO_STALE_MODULE_DIR);

// Whether a file whose path contains the fragment is mapped into the process.
bool mapped(const QString &fragment)
{
    return QString::fromUtf8(fileBytes(QStringLiteral("/proc/self/maps"))).contains(fragment);
}

// What the sound module brings in, none of which a test may find loaded
// before a player opened the module.
const QStringList ModuleLibraries = {ModuleDir + '/' + moduleFile,
                                     QStringLiteral("libQt6Multimedia"),
                                     QStringLiteral("libQt6Network")};

QString firstMapped(const QStringList &fragments)
{
    for (const QString &f : fragments)
        if (mapped(f))
            return f;
    return {};
}

} // namespace

class TestSoundModule : public QObject {
    Q_OBJECT

private slots:
    void init();

    // These run first: the module, once loaded, stays for the process.
    void moduleThatCannotServeIsNamed_data();
    void moduleThatCannotServeIsNamed();
    void loadsOnTheFirstOpen();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSoundModule::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSoundModule::moduleThatCannotServeIsNamed_data()
{
    QTest::addColumn<QStringList>("folders"); // under the test's folder, or a build folder
    QTest::addColumn<QString>("error");       // %1 is the test's folder, * anything

    const QString tail = QStringLiteral(". The timer runs without sound.");
    QTest::newRow("in no folder") << QStringList{"a", "b"}
                                  << "Cannot load the sound module: there is no \"" + moduleFile +
                                         "\" in \"%1/a\" or \"%1/b\"" + tail;
    // The loader's own reason follows the name: it says which file it is not.
    QTest::newRow("not a library")
        << QStringList{"a", "junk"}
        << "Cannot load the sound module \"%1/junk/" + moduleFile + "\": *";
    // The first folder holding the module decides: a broken one beside the
    // program is reported, not passed over for another.
    QTest::newRow("broken before good")
        << QStringList{"junk", ModuleDir}
        << "Cannot load the sound module \"%1/junk/" + moduleFile + "\": *";
    QTest::newRow("another version")
        << QStringList{"a", StaleDir}
        << "Cannot load the sound module \"" + StaleDir + "/" + moduleFile +
               "\": it belongs to another version of "
               "the program" +
               tail;
}

void TestSoundModule::moduleThatCannotServeIsNamed()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, error);
    const QString root = m_dir->path();
    QVERIFY(QDir(root).mkpath(QStringLiteral("junk")));
    QVERIFY(writeFile(root + "/junk/" + moduleFile, "not a library\n"));
    for (QString &f : folders)
        if (QDir::isRelativePath(f))
            f = root + '/' + f;

    const auto player = velto::createModuleWavePlayer(folders);
    player->setFileName(QStringLiteral("Stop.wav"));
    // Asked again, it fails again the same way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString message = errorOf([&] { player->open(); });
        const QString want = QString(error).replace(QStringLiteral("%1"), root);
        if (want.endsWith('*')) {
            QVERIFY2(message.startsWith(want.chopped(1)), qPrintable(message));
            QVERIFY2(message.endsWith(QStringLiteral(". The timer runs without sound.")),
                     qPrintable(message));
        } else {
            QCOMPARE(message, want);
        }
    }
    QVERIFY(!player->isOpen());
    QCOMPARE(player->state(), PlayerState::Closed);
    QCOMPARE(errorOf([&] { player->play(); }), "Cannot play \"Stop.wav\": no device is open.");
    QCOMPARE(errorOf([&] { player->stop(); }), "Cannot stop \"Stop.wav\": no device is open.");
    QCOMPARE(firstMapped(ModuleLibraries), QString());
}

void TestSoundModule::loadsOnTheFirstOpen()
{
    QDir::setCurrent(m_dir->path());
    QVERIFY(writeFile(QStringLiteral("Good.wav"),
                      wavebytes::riff(wavebytes::fmt(1, 1, 8000, 8) +
                                      wavebytes::chunk("data", QByteArray(800, '\x80')))));
    QCOMPARE(firstMapped(ModuleLibraries), QString());

    // A folder without it is passed over.
    const auto player = velto::createModuleWavePlayer({m_dir->path() + "/none", ModuleDir});
    player->setFileName(QStringLiteral("Good.wav"));
    QCOMPARE(player->state(), PlayerState::Closed);
    QCOMPARE(firstMapped(ModuleLibraries), QString());

    // Without a sound server the module's player itself says there is no
    // output; either way it was the module's player that ran.
    const QString error = errorOf([&] { player->open(); });
    if (error.isEmpty()) {
        QVERIFY(player->isOpen());
        QCOMPARE(player->state(), PlayerState::Stopped);
    } else {
        QCOMPARE(error, "Cannot play \"Good.wav\": there is no audio output device.");
    }
    QVERIFY(mapped(ModuleDir + '/' + moduleFile));
    QVERIFY(mapped(QStringLiteral("libQt6Multimedia")));
}

QTEST_GUILESS_MAIN(TestSoundModule)
#include "tst_soundmodule.moc"
