#pragma once

// The contract between the program and its sound module, the shared library
// that holds the player on top of Qt Multimedia (WavePlayer.h). The program
// loads it once its window is on the screen: Qt Multimedia, and the Qt
// Network it pulls in, would otherwise be loaded and initialised before the
// first paint, for sounds that are needed only after it.

#include "sound/WavePlayer.h"

namespace velto {

// The module's one exported function: a new player, owned by the caller.
using CreateWavePlayerFunction = WavePlayer *();

// Its name, VELTO_SOUND_MODULE_ENTRY, is set by the build and carries the
// program's version, so a module of another version is refused rather than
// called wrongly.
#define VELTO_STRINGIFY_(x) #x
#define VELTO_STRINGIFY(x) VELTO_STRINGIFY_(x)
inline constexpr char soundModuleEntry[] = VELTO_STRINGIFY(VELTO_SOUND_MODULE_ENTRY);

} // namespace velto
