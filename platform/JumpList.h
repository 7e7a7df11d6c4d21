#pragma once

// The jump list of the program's taskbar button and Start-menu entry
// (Windows only).

#include "platform/Platform.h"

namespace velto {

// Makes the starts the tasks of the running program's jump list, each a link
// to this Velto.exe with its arguments. Written only when they differ from
// the list written last (remembered under HKEY_CURRENT_USER\Software\Velto);
// where the shell has no jump list, nothing happens.
void setJumpListTasks(const QList<QuickStart> &starts);

} // namespace velto
