#pragma once

// A platform that records every call and whose clock the test advances.

#include "platform/Platform.h"

#include <QSet>
#include <QStringList>

#include <map>

class FakePlatform;

class FakeWavePlayer : public velto::WavePlayer {
public:
    explicit FakeWavePlayer(FakePlatform &platform) : m_platform(platform) {}
    void setFileName(const QString &name) override { m_fileName = name; }
    void Open() override;
    bool isOpen() const override { return m_open; }
    void Play() override;
    void Stop() override;
    velto::PlayerMode Mode() const override;

    velto::PlayerMode mode = velto::PlayerMode::NotReady;

private:
    FakePlatform &m_platform;
    QString m_fileName;
    bool m_open = false;
};

// Never fires by itself: the test calls the handler.
class FakeTimer : public velto::Timer {
public:
    explicit FakeTimer(int intervalMs) : m_interval(intervalMs) {}
    void setEnabled(bool on) override { m_enabled = on; }
    bool enabled() const override { return m_enabled; }
    void setInterval(int ms) override { m_interval = ms; }
    int interval() const override { return m_interval; }

private:
    bool m_enabled = false;
    int m_interval;
};

class FakePlatform : public velto::Platform {
public:
    FakePlatform();
    ~FakePlatform() override;

    // The clock.
    std::uint32_t now = 1000;
    void advance(std::uint32_t ms) { now += ms; }

    // Answers.
    velto::OsVersion version{10, 0};
    std::uint16_t langId = 0x0409;
    velto::HResult coInitResult = velto::S_Ok;
    velto::HResult createResult = velto::S_Ok;
    velto::HResult queryResult = velto::S_Ok;
    QSet<QString> unplayable;   // file names whose Open fails
    QSet<QString> failingPlays; // opened file names whose Play fails

    // Records, in call order: "CoInitialize", "SetProgressValue 1 60000", "Play Start.wav" ...
    QStringList calls;
    QList<std::uint32_t> sleeps;
    QStringList errorBoxes;
    bool topMost = false;
    bool hearsOwnProperties = true;
    std::map<QString, FakeWavePlayer *> players; // by file name, once set
    // The notifications apart from the calls, in order: "Notify summary |
    // body | stop action, restart action" and "Close"; what the actions of
    // the last one shown run.
    QStringList notices;
    std::function<void(velto::NotificationAction)> noticeAction;

    QStringList callsStartingWith(const QString &prefix) const;
    FakeWavePlayer *player(const QString &fileName) const;

    std::uint32_t GetTickCount() override { return now; }
    void Sleep(std::uint32_t ms) override;
    bool QueryOsVersion(velto::OsVersion &out) override;
    std::uint16_t GetUserDefaultLangID() override { return langId; }
    velto::HResult CoInitialize() override;
    velto::HResult CoCreateTaskbarList(velto::TaskbarList **out) override;
    void CoUninitialize() override { calls << "CoUninitialize"; }
    void SetForegroundWindow(QWidget *) override { calls << "SetForegroundWindow"; }
    void SetWindowTopMost(QWidget *, bool on) override;
    void Alert(QWidget *) override { calls << "Alert"; }
    void HearOwnPropertyChanges(QWidget *, bool on) override { hearsOwnProperties = on; }
    void ShowNotification(QWidget *window, const velto::Notification &notification,
                          std::function<void(velto::NotificationAction)> onAction) override;
    void CloseNotification() override { notices << "Close"; }
    std::unique_ptr<velto::WavePlayer> CreateWavePlayer() override;
    std::unique_ptr<velto::Timer> CreateTimer(int intervalMs) override;
    void ShowErrorBox(QWidget *parent, const QString &text) override;
};
