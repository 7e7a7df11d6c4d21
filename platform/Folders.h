#pragma once

// Where the settings file may go. Plain functions on real folders, one
// implementation per operating system: tests use real folders, not a fake.

#include <QString>

namespace velto {

// Where the settings file goes when the executable's own folder cannot hold
// it: $XDG_CONFIG_HOME/velto on Linux, %APPDATA%\Velto on Windows. Empty
// when the system names no such folder. Not created here.
QString userSettingsFolder();
// Whether this user can create a file in the folder now: the permissions
// as the operating system applies them, not just the folder's flags.
bool canCreateFilesIn(const QString &folder);

} // namespace velto
