// The settings folders on Windows: the roaming application data, and a
// probe file for the access rights.

#include "platform/Folders.h"

#include "base/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace velto {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

} // namespace

// The roaming application data, so the settings follow the user from one
// machine to the next where the network keeps a profile. Not checked for
// existence: one redirected to a share that is offline still has its name,
// and the write says what failed. A name that is empty or not a full path
// would put Velto.ini in whatever folder is current: that is an error.
QString userSettingsFolder()
{
    PWSTR path = nullptr;
    const HRESULT result =
        ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &path);
    const QString folder = SUCCEEDED(result) && path
                               ? QDir::fromNativeSeparators(QString::fromWCharArray(path))
                               : QString();
    ::CoTaskMemFree(path);
    if (FAILED(result) || folder.isEmpty() || QDir::isRelativePath(folder)) {
        QString reason =
            FAILED(result) ? qt_error_string(int(result))
            : folder.isEmpty()
                //: Why there is no application data folder: Windows gave an empty name.
                ? Texts::tr("its name is empty")
                //: Why there is no application data folder: %1 is the name Windows gave.
                : Texts::tr("\"%1\" is not a full path").arg(QDir::toNativeSeparators(folder));
        if (reason.endsWith(QLatin1Char('.')))
            reason.chop(1);
        //: %1 is the reason, e.g. "its name is empty".
        throw Error(Texts::tr("Velto has no place for its settings: Windows names no "
                              "application data folder (%APPDATA%) for this user: %1.")
                        .arg(reason));
    }
    return QDir(folder).filePath(QStringLiteral("Velto"));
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

void reportSettingsFailure(const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    ::OutputDebugStringW(reinterpret_cast<const wchar_t *>(line.utf16()));
}

} // namespace velto
