// The settings folders on Windows: the roaming application data, and a
// probe file for the access rights.

#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace velto {

// The roaming application data, so the settings follow the user from one
// machine to the next where the network keeps a profile.
QString userSettingsFolder()
{
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path)))
        folder = QDir(QDir::fromNativeSeparators(QString::fromWCharArray(path)))
                     .filePath(QStringLiteral("Velto"));
    ::CoTaskMemFree(path);
    return folder;
}

// The folder's attributes do not tell: the access rights decide, and a
// program in Program Files may not write there without elevation. So a file
// is created, and deleted again when its handle closes.
bool canCreateFilesIn(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    const QString base = QDir::toNativeSeparators(QDir(folder).absolutePath());
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString probe = base + QStringLiteral("\\~velto-%1-%2.tmp")
                                         .arg(::GetCurrentProcessId())
                                         .arg(::GetTickCount() + DWORD(attempt));
        const HANDLE h = ::CreateFileW(
            reinterpret_cast<const wchar_t *>(probe.utf16()), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            ::CloseHandle(h);
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

bool isInstalledProgramsFolder(const QString &)
{
    return false;
}

bool leavesUnwritableSettingsFolders()
{
    return true;
}

void reportSettingsFailure(const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    ::OutputDebugStringW(reinterpret_cast<const wchar_t *>(line.utf16()));
}

} // namespace velto
