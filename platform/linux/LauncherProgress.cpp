#include "platform/linux/LauncherProgress.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <cmath>

namespace velto {

namespace {

// The desktop entry id under which the app is installed.
const QString appUri = QStringLiteral("application://velto.desktop");
const QString entryPath = QStringLiteral("/com/canonical/unity/launcherentry/3520715458");
const QString entryInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");
// A short countdown moves its bar every tick. A dock's bar is a few dozen
// pixels wide, so a fiftieth is about a pixel, and each signal wakes the bus
// thread and the dock.
constexpr double progressStep = 0.02;

} // namespace

void sendLauncherUpdate(const QVariantMap &props)
{
    QDBusMessage signal =
        QDBusMessage::createSignal(entryPath, entryInterface, QStringLiteral("Update"));
    signal << appUri << props;
    QDBusConnection::sessionBus().send(signal);
}

LauncherProgress::LauncherProgress(Send send, int beatMs) : m_send(std::move(send))
{
    m_beat.setInterval(beatMs);
    QObject::connect(&m_beat, &QTimer::timeout, [this] { sendAll(); });
}

void LauncherProgress::sendAll()
{
    m_sentProgress = m_progress;
    m_send({{QStringLiteral("progress"), m_progress},
            {QStringLiteral("progress-visible"), m_visible},
            {QStringLiteral("urgent"), m_urgent}});
}

void LauncherProgress::showState(State state)
{
    switch (state) {
    case State::None:
        // The next bar starts empty, not where this one ended.
        m_progress = 0.0;
        m_visible = false;
        m_urgent = false;
        break;
    case State::Alarm:
        // The bar stays as it was; the button asks for attention.
        m_urgent = true;
        break;
    default:
        m_visible = true;
        m_urgent = false;
        break;
    }
    sendAll();
    if (m_urgent)
        m_beat.start();
    else
        m_beat.stop();
}

void LauncherProgress::showValue(std::uint64_t done, std::uint64_t total)
{
    // Nothing left to measure against: the countdown is as good as done.
    double fraction = total == 0 ? 1.0 : double(done) / double(total);
    if (fraction > 1.0)
        fraction = 1.0;
    m_progress = fraction;
    if (!m_visible) {
        m_visible = true;
        sendAll();
    } else if (std::abs(fraction - m_sentProgress) >= progressStep ||
               (fraction == 1.0 && m_sentProgress != 1.0)) {
        m_sentProgress = fraction;
        m_send({{QStringLiteral("progress"), fraction}});
    }
}

LauncherProgress::~LauncherProgress()
{
    m_beat.stop();
    m_visible = false;
    m_urgent = false;
    sendAll();
}

} // namespace velto
