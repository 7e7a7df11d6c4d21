// The settings folders of Unix systems, where Qt knows them: Linux's, and
// those of every system without a file of its own.

#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace velto {

// Named here rather than through the application name, which stays "Timer".
QString userSettingsFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("velto"));
}

// Writable for this user and by the permission bits as well, so that a
// folder nobody may write counts as such for root too.
bool canCreateFilesIn(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable() &&
           (info.permissions() &
            (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

bool isInstalledProgramsFolder(const QString &folder)
{
    const QString here = QFileInfo(folder).canonicalFilePath();
    if (here.isEmpty())
        return false;
    for (const char *installed : {VELTO_INSTALL_BINDIR, VELTO_PACKAGE_BINDIR}) {
        const QString there = QFileInfo(QString::fromUtf8(installed)).canonicalFilePath();
        if (!there.isEmpty() && here == there)
            return true;
    }
    return false;
}

void reportSettingsFailure(const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace velto
