#include "platform/SoundModuleLoader.h"

#include "platform/SoundModule.h"
#include "platform/WaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace velto {

namespace {

// Set by the build: the module's file name, and its installed folder relative
// to the executable's.
const QString ModuleFile = QStringLiteral(VELTO_SOUND_MODULE_FILE);
const QString InstalledFolder = QStringLiteral(VELTO_SOUND_MODULE_FOLDER);

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// What the one box of a module that cannot serve says: what went wrong, and
// that the timer goes on without sound.
Error moduleError(const QString &what)
{
    return Error(
        QStringLiteral("Cannot load the sound module%1. The timer runs without sound.").arg(what));
}

// The module's entry, loaded from the first folder that holds the module.
// The library stays loaded for the life of the process, as the players it
// makes may, and is never unloaded.
CreateWavePlayerFunction *loadEntry(const QStringList &folders)
{
    QStringList looked;
    for (const QString &folder : folders) {
        const QString path = QDir::cleanPath(folder + QLatin1Char('/') + ModuleFile);
        if (!QFileInfo(path).isFile()) {
            looked.append(QStringLiteral("\"%1\"").arg(native(QDir::cleanPath(folder))));
            continue;
        }
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load())
            throw moduleError(
                QStringLiteral(" \"%1\": %2").arg(native(path), library.errorString()));
        auto *entry =
            reinterpret_cast<CreateWavePlayerFunction *>(library.resolve(SoundModuleEntry));
        if (!entry)
            throw moduleError(
                QStringLiteral(" \"%1\": it belongs to another version of the program")
                    .arg(native(path)));
        return entry;
    }
    throw moduleError(QStringLiteral(": there is no \"%1\" in %2")
                          .arg(ModuleFile, looked.join(QStringLiteral(" or "))));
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
                throw moduleError(QStringLiteral(": it made no player"));
            m_player->setFileName(m_name);
        }
        m_player->open();
    }

    bool isOpen() const override { return m_player && m_player->isOpen(); }

    void play() override { loaded("play").play(); }
    void stop() override { loaded("stop").stop(); }

    PlayerMode mode() const override { return m_player ? m_player->mode() : PlayerMode::NotReady; }

    // A module that cannot be loaded is no output to wait for: opened again,
    // it fails again the same way.
    bool waitsForOutput() const override { return m_player && m_player->waitsForOutput(); }

private:
    // verb is plain ASCII, like "play".
    WavePlayer &loaded(const char *verb)
    {
        if (!m_player)
            throw Error(cannotText(verb, m_name, QStringLiteral("no device is open")));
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
    return {own, QDir::cleanPath(own + QLatin1Char('/') + InstalledFolder)};
}

std::unique_ptr<WavePlayer> createModuleWavePlayer(const QStringList &folders)
{
    return std::make_unique<ModuleWavePlayer>(folders);
}

} // namespace velto
