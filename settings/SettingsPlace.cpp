#include "settings/SettingsPlace.h"

#include "platform/Folders.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace velto {

bool anyWriteBit(const QFileInfo &info)
{
    return info.permissions() &
           (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
}

SettingsPlace chooseSettingsPlace(const SettingsFacts &facts)
{
    const QString beside =
        QDir(facts.exeDir).absoluteFilePath(QLatin1String(SettingsFile::fileName));
    // No configuration folder (the system names none): never the current
    // folder in its place, but no file at all.
    const auto inConfigDir = [&facts](const QString &seedFrom) {
        if (facts.configDir.isEmpty())
            return SettingsPlace{};
        return SettingsPlace{
            QDir(facts.configDir).absoluteFilePath(QLatin1String(SettingsFile::fileName)), true,
            seedFrom};
    };
    if (facts.installed)
        return inConfigDir(QString());
    // A read-only file keeps its meaning: read where it is, never rewritten.
    if (facts.besideExists && !facts.exeDirTakesFiles && !facts.besideReadOnly)
        return inConfigDir(beside);
    // An installed program's folder (Program Files) is not the user's to
    // write.
    if (facts.besideExists || facts.exeDirTakesFiles)
        return {beside, false, QString()};
    return inConfigDir(QString());
}

SettingsFacts settingsFacts(const QString &exeDir, const QString &configDir)
{
    const QFileInfo beside(QDir(exeDir).absoluteFilePath(QLatin1String(SettingsFile::fileName)));
    SettingsFacts facts;
    facts.exeDir = exeDir;
    facts.configDir = configDir;
    facts.installed = isInstalledProgramsFolder(exeDir);
    facts.besideExists = beside.exists();
    facts.besideReadOnly = facts.besideExists && !anyWriteBit(beside);
    // The probe writes a file: only where its answer counts.
    const bool probe = !facts.installed && (!facts.besideExists || !facts.besideReadOnly);
    facts.exeDirTakesFiles = probe && canCreateFilesIn(exeDir);
    return facts;
}

} // namespace velto
