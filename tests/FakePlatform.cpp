/*
 * Stands in for the platform in tests: what the program asks for is written to lists of strings,
 * and the answers come from fields the test sets. Players, timers and progress objects write back
 * into the platform that made them, so none may outlive it. The program owns these objects; the
 * platform keeps plain pointers, through which a test reaches them to fire a timer or end a clip.
 */
#include "FakePlatform.h"

#include <QFileInfo>

#include <algorithm>

using namespace velto;

// Logged before any check, so a failed open shows in the calls too. A failure leaves the player
// closed, even if it was open before.
void FakeWavePlayer::open()
{
    m_platform.calls << "Open " + m_fileName;
    m_platform.players[m_fileName] = this;
    m_open = false;
    m_waitsForOutput = false;
    if (!QFileInfo(m_fileName).isFile())
        throw Error(QString("Cannot open \"%1\": the file does not exist").arg(m_fileName));
    if (m_platform.unplayable.contains(m_fileName))
        throw Error(QString("Cannot open \"%1\": not a PCM WAVE file").arg(m_fileName));
    // Asked last: a missing or unplayable file fails as a bad file even with no output, and only a
    // good one is left waiting for an output.
    if (!m_platform.audioOutput) {
        m_waitsForOutput = true;
        throw Error(QString("Cannot play \"%1\": there is no audio output device").arg(m_fileName));
    }
    m_open = true;
    reported = PlayerState::Stopped;
}

// Fails in two ways: a name in failingPlays throws and leaves the player open, while a lost output
// returns quietly with the player closed, so the next play throws until open() succeeds.
void FakeWavePlayer::play()
{
    m_platform.calls << "Play " + m_fileName;
    if (!m_open)
        throw Error("No device open");
    if (m_platform.failingPlays.contains(m_fileName))
        throw Error(QString("Cannot play \"%1\": the device stopped answering").arg(m_fileName));
    int &lost = m_platform.lostPlays[m_fileName];
    if (!m_platform.audioOutput || lost > 0) {
        // With a count of 2, two plays lose the output (2, 1, 0) and the third, after another
        // open, is heard. The max keeps a count of 0 from going negative when there is no output
        // at all.
        lost = std::max(0, lost - 1);
        m_open = false;
        m_waitsForOutput = true;
        reported = PlayerState::Closed;
        return;
    }
    reported = PlayerState::Playing;
}

void FakeWavePlayer::stop()
{
    m_platform.calls << "Stop " + m_fileName;
    if (!m_open)
        throw Error("No device open");
    reported = PlayerState::Stopped;
}

PlayerState FakeWavePlayer::state() const
{
    return m_open ? reported : PlayerState::Closed;
}

FakeTimer::FakeTimer(FakePlatform &platform, TimerRole timerRole, int intervalMs)
    : role(timerRole), m_platform(platform), m_interval(intervalMs)
{
    m_platform.timers.push_back(this);
}

FakeTimer::~FakeTimer()
{
    std::erase(m_platform.timers, this);
}

// The timer stays active afterwards unless the handler stops it, so a test can fire it repeatedly.
bool FakeTimer::fire()
{
    if (!m_enabled)
        return false;
    timeout();
    return true;
}

FakeTaskbarProgress::~FakeTaskbarProgress()
{
    // A successor may have been made before this one goes; its pointer must stay.
    if (m_platform.progress == this)
        m_platform.progress = nullptr;
    m_platform.calls << "Progress gone";
}

void FakeTaskbarProgress::showState(State state)
{
    m_platform.calls << (state == State::Normal   ? "ProgressState normal"
                         : state == State::Alarm  ? "ProgressState alarm"
                         : state == State::Paused ? "ProgressState paused"
                                                  : "ProgressState none");
}

void FakeTaskbarProgress::showValue(std::uint64_t done, std::uint64_t total)
{
    m_platform.calls << QString("Progress %1 of %2").arg(done).arg(total);
}

FakePlatform::FakePlatform()
{
    setPlatform(this);
}

FakePlatform::~FakePlatform()
{
    setPlatform(nullptr);
}

QStringList FakePlatform::callsStartingWith(const QString &prefix) const
{
    QStringList out;
    for (const QString &c : calls)
        if (c.startsWith(prefix))
            out << c;
    return out;
}

FakeWavePlayer *FakePlatform::player(const QString &fileName) const
{
    const auto it = players.find(fileName);
    return it == players.end() ? nullptr : it->second;
}

// Returns at once and leaves the clock alone; only the test moves it.
void FakePlatform::sleep(std::uint32_t ms)
{
    calls << QString("Sleep %1").arg(ms);
    sleeps << ms;
}

// With several of one role alive, the oldest is found.
FakeTimer *FakePlatform::timer(TimerRole role) const
{
    for (FakeTimer *t : timers)
        if (t->role == role)
            return t;
    return nullptr;
}

std::unique_ptr<TaskbarProgress> FakePlatform::createTaskbarProgress(QWidget *)
{
    if (!hasTaskbar)
        return nullptr;
    calls << "Progress made";
    auto made = std::make_unique<FakeTaskbarProgress>(*this);
    progress = made.get();
    return made;
}

void FakePlatform::setStaysOnTop(QWidget *, bool on)
{
    calls << (on ? "StaysOnTop on" : "StaysOnTop off");
    topMost = on;
}

void FakePlatform::showNotification(QWidget *, const Notification &notification,
                                    std::function<void(NotificationAction)> onAction)
{
    QStringList labels;
    for (const Notification::Action &action : notification.actions)
        labels << action.label;
    // One arg() call with all three texts, so a "%2" inside the summary is not filled in.
    notices << QString("Notify %1 | %2 | %3")
                   .arg(notification.summary, notification.body, labels.join(", "));
    noticeAction = std::move(onAction);
}

namespace {

class FakeSleepHold : public SleepHold {
public:
    explicit FakeSleepHold(FakePlatform &platform) : m_platform(platform)
    {
        ++m_platform.sleepHolds;
    }
    ~FakeSleepHold() override
    {
        --m_platform.sleepHolds;
        m_platform.sleepHoldLog << "Release";
    }

private:
    FakePlatform &m_platform;
};

} // namespace

std::unique_ptr<SleepHold> FakePlatform::holdOffSleep(QWidget *, const QString &reason)
{
    if (!canHoldSleep)
        return nullptr;
    sleepHoldLog << "Hold " + reason;
    return std::make_unique<FakeSleepHold>(*this);
}

std::unique_ptr<WavePlayer> FakePlatform::createWavePlayer()
{
    return std::make_unique<FakeWavePlayer>(*this);
}

std::unique_ptr<Timer> FakePlatform::createTimer(TimerRole role, int intervalMs)
{
    return std::make_unique<FakeTimer>(*this, role, intervalMs);
}

void FakePlatform::showErrorBoxBeside(QWidget *window, const QString &text)
{
    boxesBeside << text;
    showErrorBox(window, text);
}

void FakePlatform::showErrorBox(QWidget *, const QString &text)
{
    calls << "ErrorBox " + text;
    errorBoxes << text;
    // Run after the recording, so the callback already finds this box in the lists.
    if (whileErrorBox)
        whileErrorBox(text);
}
