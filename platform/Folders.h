#pragma once

// Where the settings file may go, and where a failure to write it is told.
// Plain functions on real folders, one implementation per operating system:
// tests use real folders, not a fake.

#include <QString>

namespace velto {

// Where the settings file goes when the executable's own folder cannot hold
// it: $XDG_CONFIG_HOME/velto on Linux, %APPDATA%\Velto on Windows. Not
// created here. Where the system names no such folder: empty on Linux, a
// velto::Error saying so on Windows; never the current folder.
QString userSettingsFolder();
// Whether this user can create a file in the folder now: the permissions
// as the operating system applies them, not just the folder's flags.
bool canCreateFilesIn(const QString &folder);
// Whether the folder is where the package manager installs programs
// (/usr/bin for the package, the build's own install prefix otherwise).
// Never on Windows, where Program Files shows itself by its access rights.
bool isInstalledProgramsFolder(const QString &folder);
// One line about the settings file for whoever looks: standard error, and on
// Windows, where a windowed program has none, the debugger's output too.
void reportSettingsFailure(const QString &line);

} // namespace velto
