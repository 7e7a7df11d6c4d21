#pragma once

// The jump list of the program's taskbar button and Start-menu entry
// (Windows only).

#include "platform/Platform.h"

struct IShellLinkW;

namespace velto {

// Makes the starts the tasks of the running program's jump list, each a link
// to this Velto.exe with its arguments, started in the program's folder.
// Written whole at every call, so a list the user cleared comes back; where
// the shell has no jump list, nothing happens. Also takes away the value
// HKEY_CURRENT_USER\Software\Velto\JumpList that earlier versions kept.
void setJumpListTasks(const QList<QuickStart> &starts);

// The shell link of one task: exe (a full Windows path) with the start's
// arguments, the exe's folder as its working folder, its icon, and the
// start's title as the link's title. Null when COM cannot make or fill it;
// the caller releases it. COM must be initialised on the calling thread.
IShellLinkW *makeTaskLink(const QString &exe, const QuickStart &start);

// Deletes HKEY_CURRENT_USER\Software\Velto\JumpList, and the key
// Software\Velto when nothing else is left in it.
void forgetEarlierJumpListValue();

} // namespace velto
