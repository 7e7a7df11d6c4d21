#pragma once

// The Windows wave player, on the Windows wave API (waveOut). Each player
// holds an output device of its own from open() to its close, so a cue and
// the alarm play at the same time. As with QtWavePlayer, open() reads the
// whole file, play() returns at once, stop() keeps the position and the next
// play() goes on from it, and a play that ran to its end starts again from
// the beginning. Samples the output does not take as they are are converted
// on open(), by the same code (prepareWave in WaveFile.h).

#include "sound/WavePlayer.h"

#include <memory>

namespace velto {

std::unique_ptr<WavePlayer> createWaveOutPlayer();

} // namespace velto
