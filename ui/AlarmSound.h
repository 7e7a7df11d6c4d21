#pragma once

// The window's sounds: the start cue, the alarm sound and the stop cue, the
// files they play from, and the alarm sound's repeat. Everything sounds only
// while the sound switch is on.

#include "base/Error.h"
#include "platform/Platform.h"

#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace velto {

class AlarmSound {
public:
    // The repeat's first poll comes at 1 ms, so the alarm is heard the moment
    // the display reads zero; then every pollMs: the built-in alarm, a clip
    // of about 45 ms, becomes a quick run of beeps, and a longer clip of the
    // user's is heard again at most 150 ms after it ends.
    static constexpr int pollMs = 150;
    // Polls of one alarm: 2000 of 150 ms, about five minutes, long enough to
    // be heard on coming back into the room, not ringing on for nobody; the
    // flashing goes on after it.
    static constexpr int pollsPerAlarm = 2000;

    // ringing says whether the countdown whose alarm this is still runs.
    explicit AlarmSound(std::function<bool()> ringing);

    // Writes the built-in sounds into the current folder where no file of
    // their name stands, and opens the players on them: once, the first time
    // it is asked. A sound whose file cannot be written or played plays its
    // built-in copy instead, for this run, each sound on its own. The first
    // such file is what the failure names, or else the first
    // player that found no audio output; such a player is opened again at
    // each of its plays, so it is heard once an output exists. A player that
    // plays not even the built-in sound (no sound module) ends the
    // preparation: the rest would fare the same. The failure is handed back
    // for the caller to show (null when there was none), beside the window.
    std::exception_ptr prepareReportingLater();
    bool isPrepared() const { return m_state == State::Ready; }

    void setOn(bool on) { m_on = on; }
    bool isOn() const { return m_on; }

    // Cuts the stop cue short and plays the start cue.
    void playStartCue() { playCue(*m_stopCue, *m_startCue); }
    // Cuts the start cue short and plays the stop cue.
    void playStopCue() { playCue(*m_startCue, *m_stopCue); }

    // The alarm sound plays again whenever it has finished, for pollsPerAlarm polls;
    // the last stops a clip still playing. A clip the last repeat stopped
    // part-way starts again from its beginning. Starting a repeat that runs
    // changes nothing.
    void startRepeat();
    // Ends the repeat and stops the alarm clip playing, if any.
    void stopRepeat();
    // Whether a repeat is under way: started, neither stopped nor through
    // its last poll.
    bool isRingingOn() const { return m_polls > 0 && m_polls < pollsPerAlarm; }
    // Runs after the last poll of a repeat.
    void callOnRepeatEnd(std::function<void()> handler) { m_onRepeatEnd = std::move(handler); }

    // Whether the alarm sound can be heard now: its player is open, or opens
    // now on an output that has appeared since.
    bool alarmCanSound() { return openForPlay(*m_alarm); }

private:
    enum class State { Waiting, Preparing, Ready };

    std::optional<Error> prepareOne(const QString &fileName, const char *resource,
                                    velto::WavePlayer &player);
    static void writeWhereMissing(const QString &fileName, const QString &builtIn);
    static std::optional<Error> openOrBuiltIn(velto::WavePlayer &player, const QString &builtIn);
    static void openBuiltIn(velto::WavePlayer &player, const QString &builtIn);
    static QString builtInInsteadText(const QStringList &fileNames);
    void silenceClip();
    void rewindAlarm();
    void playCue(velto::WavePlayer &cutShort, velto::WavePlayer &cue);
    static bool openForPlay(velto::WavePlayer &player);
    static void play(velto::WavePlayer &player);
    void poll();

    std::function<bool()> m_ringing;
    std::function<void()> m_onRepeatEnd;
    std::unique_ptr<velto::WavePlayer> m_alarm;
    std::unique_ptr<velto::WavePlayer> m_startCue;
    std::unique_ptr<velto::WavePlayer> m_stopCue;
    std::unique_ptr<velto::Timer> m_repeat;
    int m_polls = 0;              // polls of this alarm so far; 0 when not repeating
    bool m_alarmCutShort = false; // the last alarm stopped its clip part-way
    bool m_on = false;
    State m_state = State::Waiting;
};

} // namespace velto
