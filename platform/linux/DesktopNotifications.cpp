#include "platform/linux/DesktopNotifications.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace velto {

namespace {

// The "image-data" hint: (iiibiiay) width, height, row stride, alpha,
// bits per sample, channels, RGBA bytes.
QVariant imageData(const QImage &icon)
{
    const QImage image = icon.convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument data;
    data.beginStructure();
    data << image.width() << image.height() << int(image.bytesPerLine()) << true << 8 << 4
         << QByteArray(reinterpret_cast<const char *>(image.constBits()),
                       qsizetype(image.sizeInBytes()));
    data.endStructure();
    return QVariant::fromValue(data);
}

} // namespace

DesktopNotifications::DesktopNotifications(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus)
{
    // Through the service name: QtDBus then takes these signals only from
    // the server that owns it, never from another client.
    m_bus.connect(busService, busPath, busInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(busService, busPath, busInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

void DesktopNotifications::show(const Notification &notification, const QImage &icon,
                                std::function<void(NotificationAction)> onAction)
{
    if (!m_bus.isConnected())
        return;
    m_onAction = std::move(onAction);
    m_click = notification.click.id;
    m_closeWhenAnswered = false;
    m_next = Request{notification, icon};
    if (!m_awaiting)
        sendNext();
}

void DesktopNotifications::close()
{
    m_next.reset();
    if (m_awaiting) {
        m_closeWhenAnswered = true;
    } else if (m_shown) {
        m_shown = false;
        m_bus.send(QDBusMessage::createMethodCall(busService, busPath, busInterface,
                                                  QStringLiteral("CloseNotification"))
                   << m_id);
    }
}

void DesktopNotifications::onActionInvoked(uint id, const QString &key)
{
    // The stop it leads to closes the notification; a second action, or
    // one of an earlier notification, finds nothing to stop. A click on
    // the notification itself ("default") is the click's action.
    if (!m_shown || m_awaiting || id != m_id || !m_onAction)
        return;
    const std::optional<NotificationAction> action =
        key == defaultKey ? m_click : notificationActionOfKey(key);
    if (!action)
        return;
    const std::function<void(NotificationAction)> onAction = m_onAction;
    onAction(*action);
}

void DesktopNotifications::onNotificationClosed(uint id, uint)
{
    if (id == m_id && !m_awaiting)
        m_shown = false;
}

void DesktopNotifications::sendNext()
{
    const Request request = *m_next;
    m_next.reset();
    QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue(uchar(2))}, // critical
        {QStringLiteral("desktop-entry"), QStringLiteral("velto")},
        // The alarm sound is the timer's own, and only when switched on.
        {QStringLiteral("suppress-sound"), true},
    };
    if (!request.icon.isNull())
        hints.insert(QStringLiteral("image-data"), imageData(request.icon));
    const Notification &n = request.notification;
    QDBusMessage call =
        QDBusMessage::createMethodCall(busService, busPath, busInterface, QStringLiteral("Notify"));
    QStringList actions{defaultKey, n.click.label};
    for (const Notification::Action &action : n.actions)
        actions << notificationActionKey(action.id) << action.label;
    call << QStringLiteral("Velto") << m_id << QStringLiteral("velto") << n.summary << n.body
         << actions << hints << 0; // never expires
    m_awaiting = true;
    m_shown = false;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        answered(QDBusPendingReply<uint>(*w));
    });
}

void DesktopNotifications::answered(const QDBusPendingReply<uint> &reply)
{
    m_awaiting = false;
    if (reply.isValid()) {
        m_id = reply.value();
        m_shown = true;
    }
    if (m_next) {
        sendNext();
    } else if (m_closeWhenAnswered) {
        m_closeWhenAnswered = false;
        close();
    }
}

} // namespace velto
