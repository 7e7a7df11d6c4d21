#pragma once

// The Windows wave player, on the Windows wave API (waveOut). Each player
// has an output device of its own while it plays, so a cue and the alarm
// play at the same time. As with QtWavePlayer, open() reads the whole file
// and makes sure the output takes it, play() returns at once, stop() keeps
// the position and the next play() goes on from it, and a play that ran to
// its end starts again from the beginning. Samples the output does not take
// as they are are converted on open(), by the same code (prepareWave in
// WaveFile.h).
//
// The device is let go once the player has been idle for a moment: an open
// audio stream keeps the audio engine running and the computer from its idle
// sleep. The next play opens it again. A block the driver never gives back
// (after a sleep, an audio service restart, the last device gone) counts as
// lost once the clip's length and a second have passed: the device is reset
// and closed, and the next play opens a new one.

#include "sound/WavePlayer.h"

#include <windows.h>

#include <mmreg.h>
#include <mmsystem.h>

#include <functional>
#include <memory>

namespace velto {

// A one-shot timer on the UI thread; starting it again replaces the wait.
class WaveOutTimer {
public:
    virtual ~WaveOutTimer() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
};

// What the player asks of the system: the wave API's calls, a clock and a
// timer. The real one calls the API; tests record the calls.
class WaveOut {
public:
    virtual ~WaveOut() = default;
    virtual UINT deviceCount() = 0;
    // With WAVE_FORMAT_QUERY in flags only asks, and device is null.
    virtual MMRESULT open(HWAVEOUT *device, const WAVEFORMATEX &format, DWORD flags) = 0;
    virtual MMRESULT prepare(HWAVEOUT device, WAVEHDR *header) = 0;
    virtual MMRESULT unprepare(HWAVEOUT device, WAVEHDR *header) = 0;
    virtual MMRESULT write(HWAVEOUT device, WAVEHDR *header) = 0;
    virtual MMRESULT reset(HWAVEOUT device) = 0;
    virtual MMRESULT close(HWAVEOUT device) = 0;
    virtual MMRESULT position(HWAVEOUT device, MMTIME *time) = 0;
    // Milliseconds of a steady clock.
    virtual qint64 nowMs() = 0;
    virtual std::unique_ptr<WaveOutTimer> createTimer(std::function<void()> onTimeout) = 0;
};

// The player on the real wave API.
std::unique_ptr<WavePlayer> createWaveOutPlayer();
// The player on the given system, which must outlive it.
std::unique_ptr<WavePlayer> createWaveOutPlayer(WaveOut &system);

// The computer has woken from sleep: the devices the players hold may no
// longer play, so every player opens its device afresh at its next play.
void reopenWaveOutDevicesAtNextPlay();

} // namespace velto
