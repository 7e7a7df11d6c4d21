#include "ui/AlarmSound.h"

#include "sound/WaveFile.h"
#include "ui/ErrorBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace velto {

namespace {

// Only an idle player is started; the state is asked afresh each time, as it
// may change between two questions.
bool isIdle(const WavePlayer &player)
{
    return player.state() == PlayerState::Stopped;
}

// A clip that is playing may be in its last milliseconds: waiting 5 ms on the
// UI thread, too short to be noticed, lets it finish, so it is started again
// now rather than one poll (150 ms) later, which would be heard as a gap.
void letAnEndingClipFinish(const WavePlayer &player)
{
    if (player.state() == PlayerState::Playing)
        platform().sleep(5);
}

} // namespace

AlarmSound::AlarmSound(std::function<bool()> ringing)
    : m_ringing(std::move(ringing)), m_alarm(platform().createWavePlayer()),
      m_startCue(platform().createWavePlayer()), m_stopCue(platform().createWavePlayer()),
      m_repeat(platform().createTimer(TimerRole::AlarmRepeat, pollMs))
{
    m_repeat->callOnTimeout([this] { guarded([this] { poll(); }); });
}

std::exception_ptr AlarmSound::prepareReportingLater()
{
    if (m_state != State::Waiting)
        return nullptr;
    m_state = State::Preparing;
    std::exception_ptr failure;
    try {
        const struct {
            const char *fileName;
            const char *resource;
            WavePlayer &player;
        } sounds[] = {{"SoundTime.wav", "alarm", *m_alarm},
                      {"Start.wav", "start", *m_startCue},
                      {"Stop.wav", "stop", *m_stopCue}};
        // Each sound on its own: a bad alarm file leaves the cues' files be.
        std::optional<Error> firstTrouble; // of a file the built-in sound stands in for
        std::optional<Error> firstOther;   // no output, no sound module
        QStringList fellBack;
        for (const auto &sound : sounds) {
            const QString fileName = QLatin1String(sound.fileName);
            try {
                if (std::optional<Error> trouble =
                        prepareOne(fileName, sound.resource, sound.player)) {
                    if (!firstTrouble)
                        firstTrouble = trouble;
                    fellBack << fileName;
                }
            } catch (const Error &error) {
                if (!firstOther)
                    firstOther = error;
                // Neither the file nor the built-in sound, and no output to
                // wait for: the player plays nothing (no sound module), and
                // the others would fare the same.
                if (!sound.player.waitsForOutput())
                    break;
            }
        }
        // A file's trouble is told first: the user can mend that one.
        if (firstTrouble)
            failure =
                std::make_exception_ptr(Error(errorBoxText(firstTrouble->message()) +
                                              QLatin1Char(' ') + builtInInsteadText(fellBack)));
        else if (firstOther)
            failure = std::make_exception_ptr(*firstOther);
    } catch (...) {
        failure = std::current_exception();
    }
    m_state = State::Ready;
    return failure;
}

QString AlarmSound::builtInInsteadText(const QStringList &fileNames)
{
    if (fileNames.size() == 1)
        //: Follows "Cannot play "SoundTime.wav": ..." at start-up.
        return SoundFileTexts::tr("The built-in sound plays instead.");
    //: Follows "Cannot write "SoundTime.wav" in ..." at start-up; %1 the files, as
    //: "SoundTime.wav, Start.wav".
    return SoundFileTexts::tr("The built-in sounds play instead of these files: %1.")
        .arg(fileNames.join(QLatin1String(", ")));
}

// Opens the player on the sound's file, writing the built-in sound first
// where no file of that name is in the current folder; a user's own file is
// never touched. A file that cannot be written or played gives way to the
// built-in copy in memory, for this run: its trouble is handed back. No
// output throws: the file is good, and plays once an output exists; so does
// a player that plays neither, as without the sound module.
std::optional<Error> AlarmSound::prepareOne(const QString &fileName, const char *resource,
                                            WavePlayer &player)
{
    const QString builtIn = QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(resource));
    try {
        writeWhereMissing(fileName, builtIn);
    } catch (const Error &error) {
        openBuiltIn(player, builtIn);
        return error;
    }
    player.setFileName(fileName);
    return openOrBuiltIn(player, builtIn);
}

// Opens the player on the file it is set to, or on the built-in copy where
// that file cannot be played, handing back the file's trouble. No output
// throws: the file is good and plays once an output exists.
std::optional<Error> AlarmSound::openOrBuiltIn(WavePlayer &player, const QString &builtIn)
{
    try {
        player.open();
        return std::nullopt;
    } catch (const Error &error) {
        if (player.waitsForOutput())
            throw;
        openBuiltIn(player, builtIn);
        return error;
    }
}

void AlarmSound::openBuiltIn(WavePlayer &player, const QString &builtIn)
{
    player.setFileName(builtIn);
    try {
        player.open();
    } catch (const Error &) {
        // Without an output the built-in sound waits for one, as a file
        // would; the box names the file.
        if (!player.waitsForOutput())
            throw;
    }
}

// Writes the built-in sound under the file's name when nothing of that name
// is there; throws when it can be neither written nor found.
void AlarmSound::writeWhereMissing(const QString &fileName, const QString &builtIn)
{
    QString writeError;
    if (!QFileInfo(fileName).isFile()) {
        QFile source(builtIn);
        QFile target(fileName);
        // NewOnly creates the file or fails: it never follows a symbolic link
        // and never truncates what someone else put there.
        if (source.open(QIODevice::ReadOnly) &&
            target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QByteArray bytes = source.readAll();
            const bool written = target.write(bytes) == bytes.size() && target.flush();
            if (!written)
                writeError = target.errorString();
            target.close();
            // A half-written sound would be kept forever; leave none.
            if (!written)
                target.remove();
        } else {
            writeError = target.errorString();
        }
    }
    // A scanner that opens each new file (an antivirus) may hold it for a
    // moment; the window is painted already, so the pause costs nothing seen.
    platform().sleep(10);
    // Where nothing stands under that name, the reason is the failed write
    // (a read-only folder, a full disk), not a missing file. The folder is
    // named: started from a shortcut without a start folder, a scheduled
    // task or an elevated prompt, it is not where the user would look.
    const QFileInfo placed(fileName);
    if (!writeError.isEmpty() && !placed.exists() && !placed.isSymLink())
        //: %1 the sound file, %2 the folder, %3 the system's reason: "Permission
        //: denied".
        throw Error(SoundFileTexts::tr("Cannot write \"%1\" in %2: %3")
                        .arg(fileName, QDir::toNativeSeparators(QDir::currentPath()), writeError));
}

// Whether the player can be asked to play: it is open, or it waits for an
// output and opens now on one that has appeared since (a headset, a USB
// speaker, a remote session's audio). That open fails without a word: the
// box at preparation told of it, and a silent alarm's notification says so.
// A player that could open neither its file nor the built-in sound is
// skipped, so a start or stop never fails on a missing sound.
bool AlarmSound::openForPlay(WavePlayer &player)
{
    if (player.isOpen())
        return true;
    if (!player.waitsForOutput())
        return false;
    try {
        player.open();
    } catch (const Error &) {
    }
    return player.isOpen();
}

// A play that lost the output is made once more on a fresh open, which
// finds the output that serves now (the speakers, after a headset was
// pulled out); failing that, the next play tries again.
void AlarmSound::play(WavePlayer &player)
{
    player.play();
    if (!player.isOpen() && openForPlay(player) && isIdle(player))
        player.play();
}

void AlarmSound::playCue(WavePlayer &cutShort, WavePlayer &cue)
{
    if (!m_on)
        return;
    if (cutShort.isOpen())
        cutShort.stop();
    if (!openForPlay(cue))
        return;
    letAnEndingClipFinish(cue);
    if (isIdle(cue))
        play(cue);
}

void AlarmSound::startRepeat()
{
    if (m_polls != 0)
        return;
    if (m_alarmCutShort)
        rewindAlarm();
    m_polls = 1;
    // The first poll comes at once: the alarm sounds with the red digits.
    m_repeat->setInterval(1);
    m_repeat->start();
}

void AlarmSound::stopRepeat()
{
    m_repeat->stop();
    m_polls = 0;
    silenceClip();
}

// A user's clip may be a song or a minute of ringing: it ends with the
// repeat rather than playing on to its end.
void AlarmSound::silenceClip()
{
    if (m_alarm->state() == PlayerState::Playing) {
        m_alarm->stop();
        m_alarmCutShort = true;
    }
}

// A player goes on from where it was stopped; the next alarm is a new one,
// and its clip starts from the beginning: opened afresh, which reads the
// file again. A file gone bad since plays the built-in sound, without a
// box in the middle of the countdown.
void AlarmSound::rewindAlarm()
{
    m_alarmCutShort = false;
    try {
        openOrBuiltIn(*m_alarm, QStringLiteral(":/sounds/alarm.wav"));
    } catch (const Error &) {
    }
}

void AlarmSound::poll()
{
    m_repeat->stop();
    // The last poll ends the alarm's sound: it starts no clip and stops the
    // one playing.
    if (m_polls >= pollsPerAlarm) {
        silenceClip();
        if (m_onRepeatEnd)
            m_onRepeatEnd();
        return;
    }
    // A player that cannot play is left out of this poll; the repeat goes on
    // without it, and the next poll asks again.
    letAnEndingClipFinish(*m_alarm);
    if (m_ringing() && m_on && openForPlay(*m_alarm) && isIdle(*m_alarm))
        play(*m_alarm);
    if (m_polls > 0) {
        m_repeat->setInterval(pollMs);
        ++m_polls;
        m_repeat->start();
    }
}

} // namespace velto
