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
// the configuration folder. Two exceptions: an installed program's folder is
// never the place; and a Velto.ini in a folder that takes no file (left by one
// elevated run in Program Files, or on a share mounted read-only) would
// swallow every later change, so the settings move to the configuration
// folder, starting from its values, unless the file itself is read-only.
SettingsPlace chooseSettingsPlace(const SettingsFacts &facts);
// The facts of this system for the two folders.
SettingsFacts settingsFacts(const QString &exeDir, const QString &configDir);

// Writable by the permission bits as well as for this user, so that a folder
// or file nobody may write counts as such for root too.
bool anyWriteBit(const QFileInfo &info);

} // namespace velto
