#include "sound/SoundModuleLoader.h"

#include "sound/SoundModule.h"
#include "sound/WaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace velto {

namespace {

// Set by the build: the module's file name, and its installed folder relative
// to the executable's.
const QString moduleFile = QStringLiteral(VELTO_SOUND_MODULE_FILE);
const QString installedFolder = QStringLiteral(VELTO_SOUND_MODULE_FOLDER);

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The module's texts: each box says what went wrong and that the timer goes
// on without sound.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SoundModule)
};

// No folder holds the module: they are named, each in quotes, the last two
// joined by "or".
Error noModuleIn(const QStringList &folders)
{
    if (folders.size() < 2)
        //: %1 the module's file, %2 the folder looked in.
        return Error(Texts::tr("Cannot load the sound module: there is no \"%1\" in %2. "
                               "The timer runs without sound.")
                         .arg(moduleFile, folders.value(0)));
    //: %1 the module's file, %2 the folders looked in but the last, joined by
    //: commas, %3 the last.
    return Error(Texts::tr("Cannot load the sound module: there is no \"%1\" in %2 or %3. "
                           "The timer runs without sound.")
                     .arg(moduleFile, folders.mid(0, folders.size() - 1).join(QStringLiteral(", ")),
                          folders.last()));
}

// The module's entry, loaded from the first folder that holds the module.
// The library stays loaded for the life of the process, as the players it
// makes may, and is never unloaded.
CreateWavePlayerFunction *loadEntry(const QStringList &folders)
{
    QStringList looked;
    for (const QString &folder : folders) {
        const QString path = QDir::cleanPath(folder + QLatin1Char('/') + moduleFile);
        if (!QFileInfo(path).isFile()) {
            //: A folder's name in quotes, as the sentences of the sound module
            //: name it: "there is no "x" in "folder" or "folder"".
            looked.append(Texts::tr("\"%1\"").arg(native(QDir::cleanPath(folder))));
            continue;
        }
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load())
            //: %1 the module's file, %2 the system's reason.
            throw Error(Texts::tr("Cannot load the sound module \"%1\": %2. "
                                  "The timer runs without sound.")
                            .arg(native(path), library.errorString()));
        auto *entry =
            reinterpret_cast<CreateWavePlayerFunction *>(library.resolve(soundModuleEntry));
        if (!entry)
            //: %1 the module's file.
            throw Error(Texts::tr("Cannot load the sound module \"%1\": it belongs to another "
                                  "version of the program. The timer runs without sound.")
                            .arg(native(path)));
        return entry;
    }
    throw noModuleIn(looked);
}

// Becomes the module's player on the first Open.
class ModuleWavePlayer final : public WavePlayer {
public:
    explicit ModuleWavePlayer(QStringList folders) : m_folders(std::move(folders)) {}

    void setFileName(const QString &name) override
    {
        m_name = name;
        if (m_player)
            m_player->setFileName(name);
    }

    void open() override
    {
        if (!m_player) {
            m_player.reset(loadEntry(m_folders)());
            if (!m_player)
                throw Error(Texts::tr("Cannot load the sound module: it made no player. "
                                      "The timer runs without sound."));
            m_player->setFileName(m_name);
        }
        m_player->open();
    }

    bool isOpen() const override { return m_player && m_player->isOpen(); }

    void play() override { loaded("play").play(); }
    void stop() override { loaded("stop").stop(); }

    PlayerState state() const override
    {
        return m_player ? m_player->state() : PlayerState::Closed;
    }

    // A module that cannot be loaded is no output to wait for: opened again,
    // it fails again the same way.
    bool waitsForOutput() const override { return m_player && m_player->waitsForOutput(); }

private:
    // verb is plain ASCII, like "play".
    WavePlayer &loaded(const char *verb)
    {
        if (!m_player)
            throw Error(cannotText(verb, m_name, notOpenReason()));
        return *m_player;
    }

    const QStringList m_folders;
    QString m_name;
    std::unique_ptr<WavePlayer> m_player;
};

} // namespace

QStringList soundModuleFolders()
{
    const QString own = QCoreApplication::applicationDirPath();
    return {own, QDir::cleanPath(own + QLatin1Char('/') + installedFolder)};
}

std::unique_ptr<WavePlayer> createModuleWavePlayer(const QStringList &folders)
{
    return std::make_unique<ModuleWavePlayer>(folders);
}

} // namespace velto
