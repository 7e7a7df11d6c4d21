#include "platform/linux/SleepInhibitor.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

namespace velto {
namespace {

// "Suspend" for the portal and for the GNOME session manager alike.
constexpr std::uint32_t suspendFlag = 4;
// A release goes to a service that has just answered; one that takes longer
// is hung, and the process must not wait on it at its end.
constexpr int releaseTimeoutMs = 500;

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString sessionService = QStringLiteral("org.gnome.SessionManager");
const QString sessionPath = QStringLiteral("/org/gnome/SessionManager");
const QString powerService = QStringLiteral("org.freedesktop.PowerManagement");
const QString powerPath = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
const QString powerInterface = QStringLiteral("org.freedesktop.PowerManagement.Inhibit");

// The releases still on their way. The last stop comes as the window closes,
// just before the process ends, and a message left in the queue then would
// never leave: as the application quits it waits for their answers.
class PendingReleases final : public QObject {
public:
    static void add(const QDBusPendingCall &call)
    {
        static QPointer<PendingReleases> instance;
        if (!instance) {
            QCoreApplication *app = QCoreApplication::instance();
            if (!app)
                return;
            instance = new PendingReleases(app);
        }
        instance->m_calls.removeIf([](const QDBusPendingCall &c) { return c.isFinished(); });
        instance->m_calls.append(call);
    }

    ~PendingReleases() override { waitAll(); }

private:
    explicit PendingReleases(QCoreApplication *app) : QObject(app)
    {
        connect(app, &QCoreApplication::aboutToQuit, this, &PendingReleases::waitAll);
    }

    void waitAll()
    {
        for (QDBusPendingCall &call : m_calls)
            call.waitForFinished();
        m_calls.clear();
    }

    QList<QDBusPendingCall> m_calls;
};

// One hold's questions and its release. Owned by the application; it goes
// once it is released and no answer is awaited any more.
class Inhibition final : public QObject {
public:
    enum class Service { Portal, SessionManager, PowerManagement, None };

    Inhibition(const QDBusConnection &bus, const QString &portalWindow, std::uint32_t xid,
               const QString &reason)
        : QObject(QCoreApplication::instance()), m_bus(bus), m_portalWindow(portalWindow),
          m_xid(xid), m_reason(reason)
    {
        static std::uint32_t serial = 0;
        m_token = QStringLiteral("velto_sleep%1").arg(++serial);
        ask(Service::Portal);
    }

    void release()
    {
        m_released = true;
        if (m_asking)
            return; // the answer releases it
        sendRelease();
        deleteLater();
    }

private:
    void ask(Service service)
    {
        QDBusMessage call;
        switch (service) {
        case Service::Portal:
            call = QDBusMessage::createMethodCall(portalService, portalPath,
                                                  QStringLiteral("org.freedesktop.portal.Inhibit"),
                                                  QStringLiteral("Inhibit"));
            call << m_portalWindow << suspendFlag
                 << QVariantMap{{QStringLiteral("handle_token"), m_token},
                                {QStringLiteral("reason"), m_reason}};
            break;
        case Service::SessionManager:
            call = QDBusMessage::createMethodCall(sessionService, sessionPath, sessionService,
                                                  QStringLiteral("Inhibit"));
            call << QStringLiteral("velto") << m_xid << m_reason << suspendFlag;
            break;
        case Service::PowerManagement:
            call = QDBusMessage::createMethodCall(powerService, powerPath, powerInterface,
                                                  QStringLiteral("Inhibit"));
            call << QStringLiteral("Velto") << m_reason;
            break;
        case Service::None:
            return;
        }
        m_asking = true;
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, service](QDBusPendingCallWatcher *w) {
                    w->deleteLater();
                    answered(service, w->reply());
                });
    }

    void answered(Service service, const QDBusMessage &reply)
    {
        m_asking = false;
        const bool taken =
            reply.type() == QDBusMessage::ReplyMessage &&
            reply.signature() == QLatin1String(service == Service::Portal ? "o" : "u");
        if (taken) {
            m_held = service;
            if (service == Service::Portal)
                m_handle = reply.arguments().constFirst().value<QDBusObjectPath>().path();
            else
                m_cookie = reply.arguments().constFirst().toUInt();
        } else if (service == Service::Portal &&
                   reply.errorName() == QDBusError::errorString(QDBusError::NoReply)) {
            // A portal slow to start may still take it after giving up on it.
            m_portalLate = true;
        }
        if (taken || m_released || service == Service::PowerManagement) {
            if (m_released)
                release();
            return;
        }
        ask(Service(int(service) + 1));
    }

    void sendRelease()
    {
        QDBusMessage call;
        switch (m_held) {
        case Service::Portal:
            call = closeRequest(m_handle);
            break;
        case Service::SessionManager:
            call = QDBusMessage::createMethodCall(sessionService, sessionPath, sessionService,
                                                  QStringLiteral("Uninhibit"));
            call << m_cookie;
            break;
        case Service::PowerManagement:
            call = QDBusMessage::createMethodCall(powerService, powerPath, powerInterface,
                                                  QStringLiteral("UnInhibit"));
            call << m_cookie;
            break;
        case Service::None:
            break;
        }
        m_held = Service::None;
        if (call.type() == QDBusMessage::MethodCallMessage)
            send(call);
        if (m_portalLate) {
            m_portalLate = false;
            send(closeRequest(predictedHandle()));
        }
    }

    // A release never starts a service that has gone: its holds went with it.
    void send(QDBusMessage call)
    {
        call.setAutoStartService(false);
        PendingReleases::add(m_bus.asyncCall(call, releaseTimeoutMs));
    }

    static QDBusMessage closeRequest(const QString &handle)
    {
        return QDBusMessage::createMethodCall(portalService, handle,
                                              QStringLiteral("org.freedesktop.portal.Request"),
                                              QStringLiteral("Close"));
    }

    // Where the portal puts the request: under the caller's unique name,
    // without its colon and with its dots as underscores, and the token.
    QString predictedHandle() const
    {
        QString sender = m_bus.baseService();
        sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
        return portalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + m_token;
    }

    QDBusConnection m_bus;
    const QString m_portalWindow;
    const std::uint32_t m_xid;
    const QString m_reason;
    QString m_token;
    bool m_asking = false;
    bool m_released = false;
    // The portal did not answer in time and may hold it all the same.
    bool m_portalLate = false;
    Service m_held = Service::None;
    QString m_handle;
    std::uint32_t m_cookie = 0;
};

class BusSleepHold final : public SleepHold {
public:
    explicit BusSleepHold(Inhibition *inhibition) : m_inhibition(inhibition) {}
    ~BusSleepHold() override
    {
        if (m_inhibition)
            m_inhibition->release();
    }

private:
    QPointer<Inhibition> m_inhibition;
};

} // namespace

std::unique_ptr<SleepHold> inhibitIdleSuspend(const QDBusConnection &bus,
                                              const QString &portalWindow, std::uint32_t xid,
                                              const QString &reason)
{
    if (!bus.isConnected() || !QCoreApplication::instance())
        return nullptr;
    return std::make_unique<BusSleepHold>(new Inhibition(bus, portalWindow, xid, reason));
}

} // namespace velto
