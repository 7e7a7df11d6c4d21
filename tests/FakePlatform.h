#pragma once

// A platform that records every call and whose clock the test advances.

#include "platform/Platform.h"

#include <QSet>
#include <QStringList>

#include <map>
#include <vector>

class FakePlatform;

class FakeWavePlayer : public velto::WavePlayer {
public:
    explicit FakeWavePlayer(FakePlatform &platform) : m_platform(platform) {}
    void setFileName(const QString &name) override { m_fileName = name; }
    QString fileName() const { return m_fileName; }
    void open() override;
    bool isOpen() const override { return m_open; }
    void play() override;
    void stop() override;
    velto::PlayerState state() const override;
    bool waitsForOutput() const override { return m_waitsForOutput; }

    // What the player reports once open; a test sets it to Stopped when the
    // clip has played to its end.
    velto::PlayerState reported = velto::PlayerState::Closed;

private:
    FakePlatform &m_platform;
    QString m_fileName;
    bool m_open = false;
    bool m_waitsForOutput = false;
};

// Never fires by itself: the test fires it, as the event loop would once its
// interval has passed.
class FakeTimer : public velto::Timer {
public:
    FakeTimer(FakePlatform &platform, velto::TimerRole role, int intervalMs);
    ~FakeTimer() override;
    void start() override { m_enabled = true; }
    void stop() override { m_enabled = false; }
    bool isActive() const override { return m_enabled; }
    void setInterval(int ms) override { m_interval = ms; }
    int interval() const override { return m_interval; }

    // Runs the handler as an expiry would; a stopped timer does not expire.
    // Returns whether it ran.
    bool fire();
    // What it was made for, which tells the window's timers apart.
    const velto::TimerRole role;

private:
    FakePlatform &m_platform;
    bool m_enabled = false;
    int m_interval;
};

// The taskbar progress the platform made, recording into its calls.
class FakeTaskbarProgress : public velto::TaskbarProgress {
public:
    explicit FakeTaskbarProgress(FakePlatform &platform) : m_platform(platform) {}
    ~FakeTaskbarProgress() override;

protected:
    void showState(State state) override;
    void showValue(std::uint64_t done, std::uint64_t total) override;

private:
    FakePlatform &m_platform;
};

class FakePlatform : public velto::Platform {
public:
    FakePlatform();
    ~FakePlatform() override;

    // The clock.
    std::uint32_t now = 1000;
    void advance(std::uint32_t ms) { now += ms; }

    // Answers.
    bool russian = false;       // what prefersRussian() answers
    bool hasTaskbar = true;     // whether a taskbar progress can be made
    QSet<QString> unplayable;   // file names whose open fails
    QSet<QString> failingPlays; // opened file names whose play fails
    // Whether an audio output exists: without one an open of a good file
    // fails and a play loses the output, as the real players do.
    bool audioOutput = true;
    // Plays of each file still to come that lose the output (a device
    // unplugged, a server restarted) while one exists.
    std::map<QString, int> lostPlays;
    // What bringToFront answers: whether it asked to activate the window (as
    // Windows does; Linux asks only for a window that is active already).
    bool asksActivation = true;
    // What repeatHeldKeysAsPresses answers: false for an X server that
    // still sends a release before each repeat of a held key.
    bool repeatsAsPresses = true;

    // Records, in call order: "Progress made", "Progress 1 of 60000",
    // "ProgressState normal", "Play Start.wav", "Sleep 5" ...
    QStringList calls;
    QList<std::uint32_t> sleeps;
    QStringList errorBoxes;
    // Of those, the ones that hold up nothing (showErrorBoxBeside).
    QStringList boxesBeside;
    // Runs while each box is up, as a modal box's own event loop runs what
    // comes meanwhile (a countdown's ticks), with the box's text.
    std::function<void(const QString &)> whileErrorBox;
    bool topMost = false;
    bool hearsOwnProperties = true;
    std::map<QString, FakeWavePlayer *> players; // by file name, once set
    std::vector<FakeTimer *> timers;             // alive, in order of creation
    FakeTaskbarProgress *progress = nullptr;     // the one made, while it lives
    // The notifications apart from the calls, in order: "Notify summary |
    // body | its buttons' labels, joined by a comma" and "Close"; what the
    // actions of the last one shown run.
    QStringList notices;
    std::function<void(velto::NotificationAction)> noticeAction;
    // Whether the system lets a program hold off its idle sleep, the holds
    // alive now, and apart from the calls, in order: "Hold <reason>" and
    // "Release".
    bool canHoldSleep = true;
    int sleepHolds = 0;
    QStringList sleepHoldLog;
    // Each list of quick starts offered, in order.
    QList<QList<velto::QuickStart>> quickStarts;

    QStringList callsStartingWith(const QString &prefix) const;
    FakeWavePlayer *player(const QString &fileName) const;
    // The live timer made for this role; null when there is none.
    FakeTimer *timer(velto::TimerRole role) const;

    std::uint32_t monotonicMs() override { return now; }
    void sleep(std::uint32_t ms) override;
    bool prefersRussian() override { return russian; }
    std::unique_ptr<velto::TaskbarProgress> createTaskbarProgress(QWidget *) override;
    bool bringToFront(QWidget *) override
    {
        calls << "BringToFront";
        return asksActivation;
    }
    void setStaysOnTop(QWidget *, bool on) override;
    void requestAttention(QWidget *, bool on) override
    {
        calls << (on ? "RequestAttention" : "RequestAttention off");
    }
    void hearOwnPropertyChanges(QWidget *, bool on) override { hearsOwnProperties = on; }
    bool repeatHeldKeysAsPresses() override { return repeatsAsPresses; }
    void showNotification(QWidget *window, const velto::Notification &notification,
                          std::function<void(velto::NotificationAction)> onAction) override;
    void closeNotification() override { notices << "Close"; }
    void setQuickStarts(const QList<velto::QuickStart> &starts) override { quickStarts << starts; }
    std::unique_ptr<velto::SleepHold> holdOffSleep(QWidget *window, const QString &reason) override;
    std::unique_ptr<velto::WavePlayer> createWavePlayer() override;
    std::unique_ptr<velto::Timer> createTimer(velto::TimerRole role, int intervalMs) override;
    void showErrorBox(QWidget *parent, const QString &text) override;
    void showErrorBoxBeside(QWidget *window, const QString &text) override;
};
