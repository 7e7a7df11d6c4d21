#include "FakePlatform.h"

#include <QFileInfo>

using namespace velto;

void FakeWavePlayer::Open()
{
    m_platform.calls << "Open " + m_fileName;
    m_platform.players[m_fileName] = this;
    if (!QFileInfo(m_fileName).isFile())
        throw Error(QString("Cannot open \"%1\": the file does not exist").arg(m_fileName));
    if (m_platform.unplayable.contains(m_fileName))
        throw Error(QString("Cannot open \"%1\": not a PCM WAVE file").arg(m_fileName));
    m_open = true;
    mode = PlayerMode::Stopped;
}

void FakeWavePlayer::Play()
{
    m_platform.calls << "Play " + m_fileName;
    if (!m_open)
        throw Error("No device open");
    if (m_platform.failingPlays.contains(m_fileName))
        throw Error(QString("Cannot play \"%1\": the device stopped answering").arg(m_fileName));
    mode = PlayerMode::Playing;
}

void FakeWavePlayer::Stop()
{
    m_platform.calls << "Stop " + m_fileName;
    if (!m_open)
        throw Error("No device open");
    mode = PlayerMode::Stopped;
}

PlayerMode FakeWavePlayer::Mode() const
{
    return m_open ? mode : PlayerMode::NotReady;
}

namespace {

class FakeTaskbarList3 : public TaskbarList3 {
public:
    explicit FakeTaskbarList3(FakePlatform &p) : m_p(p) {}
    HResult SetProgressState(QWidget *, int state) override
    {
        m_p.calls << QString("SetProgressState %1").arg(state);
        return S_Ok;
    }
    HResult SetProgressValue(QWidget *, std::uint64_t completed, std::uint64_t total) override
    {
        m_p.calls << QString("SetProgressValue %1 %2").arg(completed).arg(total);
        return S_Ok;
    }
    unsigned long Release() override
    {
        m_p.calls << "Release ITaskbarList3";
        delete this;
        return 0;
    }

private:
    FakePlatform &m_p;
};

class FakeTaskbarList : public TaskbarList {
public:
    explicit FakeTaskbarList(FakePlatform &p) : m_p(p) {}
    HResult QueryInterface3(TaskbarList3 **out) override
    {
        m_p.calls << "QueryInterface";
        *out = Succeeded(m_p.queryResult) ? new FakeTaskbarList3(m_p) : nullptr;
        return m_p.queryResult;
    }
    unsigned long Release() override
    {
        m_p.calls << "Release ITaskbarList";
        delete this;
        return 0;
    }

private:
    FakePlatform &m_p;
};

} // namespace

FakePlatform::FakePlatform()
{
    SetPlatform(this);
}

FakePlatform::~FakePlatform()
{
    SetPlatform(nullptr);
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

void FakePlatform::Sleep(std::uint32_t ms)
{
    calls << QString("Sleep %1").arg(ms);
    sleeps << ms;
}

bool FakePlatform::QueryOsVersion(OsVersion &out)
{
    out = version;
    return true;
}

HResult FakePlatform::CoInitialize()
{
    calls << "CoInitialize";
    return coInitResult;
}

HResult FakePlatform::CoCreateTaskbarList(TaskbarList **out)
{
    calls << "CoCreateInstance";
    *out = Succeeded(createResult) ? new FakeTaskbarList(*this) : nullptr;
    return createResult;
}

void FakePlatform::SetWindowTopMost(QWidget *, bool on)
{
    calls << (on ? "TopMost on" : "TopMost off");
    topMost = on;
}

void FakePlatform::ShowNotification(QWidget *, const Notification &notification,
                                    std::function<void(NotificationAction)> onAction)
{
    notices << QString("Notify %1 | %2 | %3, %4")
                   .arg(notification.summary, notification.body, notification.stopText,
                        notification.restartText);
    noticeAction = std::move(onAction);
}

std::unique_ptr<WavePlayer> FakePlatform::CreateWavePlayer()
{
    return std::make_unique<FakeWavePlayer>(*this);
}

std::unique_ptr<Timer> FakePlatform::CreateTimer(int intervalMs)
{
    return std::make_unique<FakeTimer>(intervalMs);
}

void FakePlatform::ShowErrorBox(QWidget *, const QString &text)
{
    calls << "ErrorBox " + text;
    errorBoxes << text;
}
