#pragma once

// The program's side of the sound module (SoundModule.h).

#include "sound/WavePlayer.h"

#include <QStringList>

#include <memory>

namespace velto {

// Where the module is looked for, in this order: the executable's own folder
// (a build tree, or a copy with the module beside it), then the installed
// module folder, found from the executable's. Never the current folder or
// the environment, which would let whoever controls them run code here.
QStringList soundModuleFolders();

// A player that loads the module from the first of folders holding it on its
// first Open, and from then on is the module's player. Where the module is
// missing or cannot be loaded, Open throws velto::Error naming it, and the
// player stays closed without waiting for an output; each later Open tries
// the module again.
std::unique_ptr<WavePlayer> createModuleWavePlayer(const QStringList &folders);

} // namespace velto
