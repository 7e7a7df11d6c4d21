#pragma once

// Where the settings file lies: beside the executable or in the user's
// configuration folder, decided from the facts of the two folders.

#include <QString>

class QFileInfo;

namespace velto {

// What decides where the settings file lies.
struct SettingsFacts {
    QString exeDir;    // the executable's folder
    QString configDir; // the user's configuration folder
    // The executable's folder is the installed programs' folder (/usr/bin):
    // the package manager's, never the settings' place, for root neither.
    bool installed = false;
    bool besideExists = false;     // a Velto.ini stands in exeDir
    bool besideReadOnly = false;   // ... without write permission
    bool exeDirTakesFiles = false; // a file can be created in exeDir now
    // A Velto.ini in a folder that takes no file is not the place to write:
    // left by one elevated run in Program Files, it would swallow every later
    // change. Windows only: elsewhere such a file is the administrator's.
    bool leaveUnwritableFolders = false;
};

// Where the settings file lies, and what it starts from.
struct SettingsPlace {
    QString file;
    bool inConfigDir = false;
    // Read instead when file does not exist yet, so the settings move over
    // with their values; empty for none.
    QString seedFrom;
    bool operator==(const SettingsPlace &) const = default;
};

// Beside the executable when a file is there or the folder takes one, else in
// the configuration folder; see SettingsFacts for the two exceptions.
SettingsPlace chooseSettingsPlace(const SettingsFacts &facts);
// The facts of this system for the two folders.
SettingsFacts settingsFacts(const QString &exeDir, const QString &configDir);

// Writable by the permission bits as well as for this user, so that a folder
// or file nobody may write counts as such for root too.
bool anyWriteBit(const QFileInfo &info);

} // namespace velto
