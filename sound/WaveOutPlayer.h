#pragma once

// The Windows wave player, on the Windows wave API (waveOut). Each player
// holds an output device of its own from Open to Close, so a cue and the
// alarm play at the same time. It keeps the contract of QtWavePlayer: Open
// reads the whole file and reserves the output, Play returns at once, Stop
// keeps the position so Play resumes, and a play that ran to the end starts
// again from the beginning. Samples the output does not take as they are
// are converted on open(), by the same code as there (prepareWave in
// WaveFile.h).

#include "sound/WavePlayer.h"

#include <memory>

namespace velto {

std::unique_ptr<WavePlayer> createWaveOutPlayer();

} // namespace velto
