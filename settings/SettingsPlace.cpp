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
    const QString config =
        QDir(facts.configDir).absoluteFilePath(QLatin1String(SettingsFile::fileName));
    if (facts.installed)
        return {config, true, QString()};
    // A read-only file keeps its meaning: read where it is, never rewritten.
    if (facts.leaveUnwritableFolders && facts.besideExists && !facts.exeDirTakesFiles &&
        !facts.besideReadOnly)
        return {config, true, beside};
    // An installed program's folder (Program Files) is not the user's to
    // write.
    if (facts.besideExists || facts.exeDirTakesFiles)
        return {beside, false, QString()};
    return {config, true, QString()};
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
    facts.leaveUnwritableFolders = leavesUnwritableSettingsFolders();
    // The probe writes a file: only where its answer counts.
    const bool probe =
        !facts.installed &&
        (!facts.besideExists || (facts.leaveUnwritableFolders && !facts.besideReadOnly));
    facts.exeDirTakesFiles = probe && canCreateFilesIn(exeDir);
    return facts;
}

} // namespace velto
