// The wave-out player's hold on its device, on a recording wave API with a
// clock and a timer of the test's own: the device let go once idle and
// opened again at the next play, a block the driver never gives back, a
// resume from sleep, a stop.

#include "platform/Platform.h"
#include "sound/windows/WaveOutPlayer.h"

#include "../WaveBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

using velto::PlayerState;
using namespace wavebytes;

namespace {

// 8-bit mono at 16 kHz: 16 bytes a millisecond.
constexpr int bytesPerMs = 16;

// Builds a clip of ms milliseconds as RIFF bytes. 8-bit samples rest at 0x80, so eight of 0x90 and
// eight of 0x70 make one period of a quiet square wave each millisecond; wave(100) holds 1600
// bytes of samples.
QByteArray wave(int ms)
{
    QByteArray pcm(bytesPerMs * ms, '\0');
    for (qsizetype i = 0; i < pcm.size(); ++i)
        pcm[i] = char(i % 16 < 8 ? 0x90 : 0x70);
    return riff(fmt(1, 1, 16000, 8) + chunk("data", pcm));
}

class FakeTimer;

// A wave API that plays in the test's time: a block written is done once
// its length has passed, unless the driver is told to keep its blocks. Each
// call the player makes is recorded by name.
class RecordingWaveOut final : public velto::WaveOut {
public:
    QStringList calls;
    // The test's clock in milliseconds, which nowMs() hands to the player. It moves only through
    // advance() or when a test adds to it.
    qint64 now = 1000;
    bool keepsBlocks = false; // the driver never marks a block done
    bool resetReturns = true; // a reset gives the blocks back
    MMRESULT openResult = MMSYSERR_NOERROR;
    // Every header handed to write(), oldest first. The headers belong to the player; this list
    // only points at them.
    std::vector<const WAVEHDR *> written;

    // Stays 1 even when a test takes the output away: that case is played by openResult alone.
    UINT deviceCount() override { return 1; }

    MMRESULT open(HWAVEOUT *device, const WAVEFORMATEX &, DWORD flags) override
    {
        // A format query opens nothing, so it is answered before the recording and "open" in calls
        // stands for a real attempt at a device.
        if (flags & WAVE_FORMAT_QUERY)
            return MMSYSERR_NOERROR;
        calls << "open";
        if (openResult != MMSYSERR_NOERROR)
            return openResult;
        *device = reinterpret_cast<HWAVEOUT>(++m_lastDevice);
        return MMSYSERR_NOERROR;
    }
    MMRESULT prepare(HWAVEOUT, WAVEHDR *header) override
    {
        calls << "prepare";
        header->dwFlags |= WHDR_PREPARED;
        return MMSYSERR_NOERROR;
    }
    MMRESULT unprepare(HWAVEOUT, WAVEHDR *header) override
    {
        calls << "unprepare";
        // A block still queued stays prepared and the call fails, but the attempt is already in
        // calls: the rows list what was tried, not what succeeded.
        if (m_queued.count(header))
            return WAVERR_STILLPLAYING;
        header->dwFlags &= ~WHDR_PREPARED;
        return MMSYSERR_NOERROR;
    }
    MMRESULT write(HWAVEOUT, WAVEHDR *header) override
    {
        calls << "write";
        written.push_back(header);
        // The time of writing is all that is needed to work out later how much of the block has
        // played and when it is done.
        m_queued[header] = now;
        return MMSYSERR_NOERROR;
    }
    MMRESULT reset(HWAVEOUT) override
    {
        calls << "reset";
        if (resetReturns)
            while (!m_queued.empty())
                giveBack(m_queued.begin()->first);
        return MMSYSERR_NOERROR;
    }
    MMRESULT close(HWAVEOUT) override
    {
        // As with unprepare, the attempt is recorded even when a kept block makes it fail.
        calls << "close";
        return m_queued.empty() ? MMSYSERR_NOERROR : WAVERR_STILLPLAYING;
    }
    MMRESULT position(HWAVEOUT, MMTIME *time) override
    {
        time->wType = TIME_BYTES;
        // Finished bytes plus those of the queued blocks, 16 a millisecond: 40 ms into the first
        // clip this is 640. The count runs on across resets and newly opened devices.
        time->u.cb = DWORD(m_played + playing());
        return MMSYSERR_NOERROR;
    }
    qint64 nowMs() override { return now; }
    std::unique_ptr<velto::WaveOutTimer> createTimer(std::function<void()> onTimeout) override;

    // Lets ms go by, one at a time: blocks finish, then timers fire.
    void advance(int ms);

    // Milliseconds of samples in the last block written.
    int lastWrittenMs() const
    {
        // Reads through the stored pointer, so the player must still own that header. -1 means
        // nothing was written; a whole 100 ms clip gives 1600 / 16 = 100.
        return written.empty() ? -1 : int(written.back()->dwBufferLength / bytesPerMs);
    }

    std::vector<FakeTimer *> timers;

private:
    qint64 playing() const
    {
        qint64 bytes = 0;
        for (const auto &[header, since] : m_queued)
            bytes += std::min<qint64>((now - since) * bytesPerMs, header->dwBufferLength);
        return bytes;
    }
    void giveBack(const WAVEHDR *header)
    {
        // The played part is added before the erase, because it needs the time of writing. A reset
        // 40 ms into a 100 ms block adds 640 bytes, not 1600.
        m_played += std::min<qint64>((now - m_queued[header]) * bytesPerMs, header->dwBufferLength);
        // The flag is the only sign that a block is done; no callback is made, so the player has
        // to look for it.
        const_cast<WAVEHDR *>(header)->dwFlags |= WHDR_DONE;
        m_queued.erase(header);
    }

    std::map<const WAVEHDR *, qint64> m_queued; // when each was written
    qint64 m_played = 0;
    quintptr m_lastDevice = 0;
};

class FakeTimer final : public velto::WaveOutTimer {
public:
    // Joins the system's list so that advance() can fire it, and leaves it when destroyed. The
    // system must therefore outlive its timers, which is why the tests declare it before the
    // player.
    FakeTimer(RecordingWaveOut &system, std::function<void()> onTimeout)
        : m_system(system), m_onTimeout(std::move(onTimeout))
    {
        m_system.timers.push_back(this);
    }
    ~FakeTimer() override { std::erase(m_system.timers, this); }
    void start(int ms) override
    {
        // Starting a running timer replaces its due time, counted from the test's clock.
        m_dueAt = m_system.now + ms;
        m_active = true;
    }
    void stop() override { m_active = false; }

    void fireIfDue()
    {
        if (m_active && m_system.now >= m_dueAt) {
            // Cleared before the callback, which may start the timer again; cleared after it, that
            // new start would be lost. A timer thus fires once for each start.
            m_active = false;
            m_onTimeout();
        }
    }

private:
    RecordingWaveOut &m_system;
    std::function<void()> m_onTimeout;
    qint64 m_dueAt = 0;
    bool m_active = false;
};

// Defined here, not in the class, because FakeTimer has to be complete to be made.
std::unique_ptr<velto::WaveOutTimer> RecordingWaveOut::createTimer(std::function<void()> onTimeout)
{
    return std::make_unique<FakeTimer>(*this, std::move(onTimeout));
}

void RecordingWaveOut::advance(int ms)
{
    // Single milliseconds let each timer fire at its own due time, and a timer restarted by a
    // callback counts from that moment instead of from the end of the whole wait.
    for (int i = 0; i < ms; ++i) {
        ++now;
        if (!keepsBlocks) {
            // Collected first and given back afterwards, since giveBack() erases from the map
            // being walked. A 100 ms block written at 1000 is finished at 1100.
            std::vector<const WAVEHDR *> finished;
            for (const auto &[header, since] : m_queued)
                if ((now - since) * bytesPerMs >= qint64(header->dwBufferLength))
                    finished.push_back(header);
            for (const WAVEHDR *header : finished)
                giveBack(header);
        }
        // The loop runs over a copy, so a timer created by a callback can join the list without
        // upsetting it; that timer is first looked at in the next millisecond.
        for (FakeTimer *timer : std::vector<FakeTimer *>(timers))
            timer->fireIfDue();
    }
}

// One step of a row: what is done, the calls it makes, and what the player
// says after it.
// Wait lets the time go by on the clock and the timers alike; Clock moves
// the clock alone, as while the UI thread is busy and no timer fires.
enum class Action { Play, Stop, Wait, Clock, Resume, KeepBlocks, ResetKeepsBlocks, NoOutput };

struct Step {
    // The defaults describe a step that makes no calls and leaves the player stopped, so
    // {A::KeepBlocks} checks both. A block length of -1 is not checked.
    Step(Action a, int waitMs = 0, const QString &made = {},
         PlayerState after = PlayerState::Stopped, int blockMs = -1)
        : action(a), ms(waitMs), calls(made), state(after), writtenMs(blockMs)
    {
    }
    Action action;
    int ms; // how long to wait
    // The names of the expected calls in order, joined by single spaces; empty when the step must
    // make none.
    QString calls;
    PlayerState state;
    int writtenMs; // when set, the length of the block just written
};

// Used only in failure messages, to tell which step of a row went wrong.
QString actionName(Action action)
{
    switch (action) {
    case Action::Play:
        return "play";
    case Action::Stop:
        return "stop";
    case Action::Wait:
        return "wait";
    case Action::Clock:
        return "clock";
    case Action::Resume:
        return "resume";
    case Action::KeepBlocks:
        return "the driver keeps its blocks";
    case Action::ResetKeepsBlocks:
        return "a reset keeps them too";
    case Action::NoOutput:
        return "the output is gone";
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestWaveOut : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deviceLifetime_data();
    void deviceLifetime();
    void abandonedBlockIsNotReused();
    void resumeMessageReachesThePlayers();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCurrent;
};

// Runs before each row. The players are given the bare name Alarm.wav, so the current folder is
// moved to a fresh one that holds the 100 ms clip.
void TestWaveOut::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QFile f(QStringLiteral("Alarm.wav"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write(wave(100)) > 0);
}

void TestWaveOut::cleanup()
{
    // The current folder is moved back first: Windows does not remove a folder that is a process's
    // current one.
    QDir::setCurrent(m_oldCurrent);
    m_dir.reset();
}

// Each row starts on a player just opened on a 100 ms clip, its device open.
void TestWaveOut::deviceLifetime_data()
{
    QTest::addColumn<QList<Step>>("steps");
    using A = Action;
    using S = PlayerState;

    // The two waits close in on the limit: nothing after 499 ms, let go by 501. No block was ever
    // prepared, so there is no unprepare.
    QTest::newRow("opened, then let go once idle half a second")
        << QList<Step>{{A::Wait, 499, ""},
                       {A::Wait, 2, "reset close"},
                       {A::Play, 0, "open prepare write", S::Playing, 100}};
    // The half second counts from the clip's end, not from the play. The finished block stays
    // prepared until the device is let go or played again.
    QTest::newRow("played to its end, let go half a second later, opened at the next play")
        << QList<Step>{{A::Play, 0, "prepare write", S::Playing, 100},
                       {A::Wait, 99, "", S::Playing},
                       {A::Wait, 1, ""},
                       {A::Wait, 499, ""},
                       {A::Wait, 2, "unprepare reset close"},
                       {A::Play, 0, "open prepare write", S::Playing, 100}};
    // The first clip ends at 100 ms and would let the device go at 600. The play at 400 ends at
    // 500 and moves that to 1000: nothing at 999, closed by 1001.
    QTest::newRow("a play within the half second keeps the device")
        << QList<Step>{{A::Play, 0, "prepare write", S::Playing},
                       {A::Wait, 400, ""},
                       {A::Play, 0, "unprepare prepare write", S::Playing, 100},
                       {A::Wait, 599, ""},
                       {A::Wait, 2, "unprepare reset close"}};
    // The limit is 100 + 1000 ms: still playing at 1100, given up at 1101. Here reset comes before
    // unprepare, because the driver still has the block; a finished block is unprepared first.
    QTest::newRow("a block never given back: lost after its length and a second")
        << QList<Step>{{A::KeepBlocks},
                       {A::Play, 0, "prepare write", S::Playing},
                       {A::Wait, 1100, "", S::Playing},
                       {A::Wait, 1, "reset unprepare close"},
                       {A::Play, 0, "open prepare write", S::Playing, 100}};
    // With the clock alone moving, no timer can give the block up. The state turns to stopped at
    // 1101 without a call, and the next play clears the old device away before it opens another.
    QTest::newRow("a lost block seen by the repeat's poll before the timer")
        << QList<Step>{{A::KeepBlocks},
                       {A::Play, 0, "prepare write", S::Playing},
                       {A::Clock, 1100, "", S::Playing},
                       {A::Clock, 1, ""},
                       {A::Play, 0, "reset unprepare close open prepare write", S::Playing, 100}};
    // The reset frees nothing, so unprepare and close both fail with WAVERR_STILLPLAYING; the next
    // play must open a device all the same.
    QTest::newRow("a driver that has hung: the device is left, another opened")
        << QList<Step>{{A::KeepBlocks},
                       {A::ResetKeepsBlocks},
                       {A::Play, 0, "prepare write", S::Playing},
                       {A::Wait, 1101, "reset unprepare close"},
                       {A::Play, 0, "open prepare write", S::Playing, 100}};
    // At 200 ms the clip is over but the device is still held. The resume itself makes no call;
    // the replacement waits for the play.
    QTest::newRow("resume while the device is open: a new one at the next play")
        << QList<Step>{{A::Play, 0, "prepare write", S::Playing},
                       {A::Wait, 200, ""},
                       {A::Resume},
                       {A::Play, 0, "unprepare reset close open prepare write", S::Playing, 100}};
    QTest::newRow("resume while playing: the clip goes on, the next play opens anew")
        << QList<Step>{{A::Play, 0, "prepare write", S::Playing},
                       {A::Wait, 50, "", S::Playing},
                       {A::Resume, 0, "", S::Playing},
                       {A::Wait, 60, ""},
                       {A::Play, 0, "unprepare reset close open prepare write", S::Playing, 100}};
    // Nothing is left to close, so the play opens once, without a second reset and close.
    QTest::newRow("resume after the device was let go: one open")
        << QList<Step>{{A::Wait, 501, "reset close"},
                       {A::Resume},
                       {A::Play, 0, "open prepare write", S::Playing, 100}};
    // Stopped after 40 of 100 ms, the clip has 60 ms left, and that place outlives the closing of
    // the device. The stop has already unprepared the block, so letting go is only reset and
    // close.
    QTest::newRow("stop: silent at once, let go half a second later, goes on from there")
        << QList<Step>{{A::Play, 0, "prepare write", S::Playing},
                       {A::Wait, 40, "", S::Playing},
                       {A::Stop, 0, "reset unprepare"},
                       {A::Wait, 499, ""},
                       {A::Wait, 2, "reset close"},
                       {A::Play, 0, "open prepare write", S::Playing, 60}};
    // The failed open is tried once and nothing follows it; the player ends closed, which
    // deviceLifetime() also checks against waitsForOutput().
    QTest::newRow("no output at the next play: closed, waiting for one") << QList<Step>{
        {A::Wait, 501, "reset close"}, {A::NoOutput}, {A::Play, 0, "open", S::Closed}};
}

void TestWaveOut::deviceLifetime()
{
    QFETCH(QList<Step>, steps);
    RecordingWaveOut system;
    const auto player = velto::createWaveOutPlayer(system);
    player->setFileName(QStringLiteral("Alarm.wav"));
    player->open();
    // One real open and nothing else; the idle half second of the first row starts here.
    QCOMPARE(system.calls, QStringList{"open"});
    QVERIFY(player->isOpen());

    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps[i];
        // Cleared before each step, so a step answers only for the calls it makes itself.
        system.calls.clear();
        switch (step.action) {
        case Action::Play:
            player->play();
            break;
        case Action::Stop:
            player->stop();
            break;
        case Action::Wait:
            system.advance(step.ms);
            break;
        case Action::Clock:
            // Only the time changes: blocks that are due are not given back and no timer fires
            // until the next advance().
            system.now += step.ms;
            break;
        case Action::Resume:
            velto::reopenWaveOutDevicesAtNextPlay();
            break;
        case Action::KeepBlocks:
            system.keepsBlocks = true;
            break;
        case Action::ResetKeepsBlocks:
            system.resetReturns = false;
            break;
        case Action::NoOutput:
            system.openResult = MMSYSERR_NODRIVER;
            break;
        }
        const QByteArray where = QStringLiteral("step %1 (%2 %3)")
                                     .arg(i + 1)
                                     .arg(actionName(step.action))
                                     .arg(step.ms)
                                     .toUtf8();
        QVERIFY2(system.calls.join(' ') == step.calls,
                 where + ": calls " + system.calls.join(' ').toUtf8());
        QVERIFY2(player->state() == step.state, where + ": state");
        if (step.writtenMs >= 0)
            QVERIFY2(system.lastWrittenMs() == step.writtenMs, where + ": block length");
    }
    // Of all the rows only the one without an output ends closed, so the others check that the
    // player is not waiting.
    QCOMPARE(player->waitsForOutput(), player->state() == PlayerState::Closed);
}

// A block the driver kept past its device's close may still be written to
// by it: the next play hands over another.
void TestWaveOut::abandonedBlockIsNotReused()
{
    RecordingWaveOut system;
    const auto player = velto::createWaveOutPlayer(system);
    player->setFileName(QStringLiteral("Alarm.wav"));
    player->open();
    system.keepsBlocks = true;
    system.resetReturns = false;
    player->play();
    // One millisecond past the clip's 100 and the second of grace, as in the rows above.
    system.advance(1101);
    QCOMPARE(system.calls.mid(system.calls.size() - 3),
             (QStringList{"reset", "unprepare", "close"}));
    player->play();
    QCOMPARE(system.written.size(), size_t(2));
    // The addresses are compared, so a new block put in the old one's place would count as reuse.
    QVERIFY(system.written[0] != system.written[1]);
}

// WM_POWERBROADCAST reaches the native event filter the platform installs
// with its first player: here posted to the thread, as Qt's event loop
// hands any message it takes to the filters.
void TestWaveOut::resumeMessageReachesThePlayers()
{
    // Kept to the end of the test though it never plays: making it is what installs the filter
    // that the posted messages must reach.
    const auto installs = velto::nativePlatform().createWavePlayer();
    RecordingWaveOut system;
    const auto player = velto::createWaveOutPlayer(system);
    player->setFileName(QStringLiteral("Alarm.wav"));
    player->open();
    player->play();
    // The clip is over after 100 ms and the half second is not, so the device is still open when
    // each message comes.
    system.advance(200);

    // Going to sleep is not a resume: the next play must keep the device and only renew the block.
    QVERIFY(::PostThreadMessageW(::GetCurrentThreadId(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0));
    QCoreApplication::processEvents();
    system.calls.clear();
    player->play();
    QCOMPARE(system.calls.join(' '), "unprepare prepare write");

    system.advance(200);
    QVERIFY(
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0));
    // The message has to be taken from the queue before the play, or the player would not know of
    // the resume yet.
    QCoreApplication::processEvents();
    system.calls.clear();
    player->play();
    QCOMPARE(system.calls.join(' '), "unprepare reset close open prepare write");
}

QTEST_GUILESS_MAIN(TestWaveOut)
#include "tst_waveout.moc"
