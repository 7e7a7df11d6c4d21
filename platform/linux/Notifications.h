#pragma once

// The alarm's desktop notification on Linux: org.freedesktop.Notifications on
// the session bus, which every desktop's notification server offers, on X11
// and on Wayland alike. Nothing here waits for the server: a missing or slow
// one leaves the alarm as it is, with no message.
//
// The class is whole in this header, listed with the Linux platform's files;
// its meta-object is compiled once, in PlatformLinux.cpp.

#include "platform/Platform.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace velto {

class DesktopNotifications final : public QObject {
    Q_OBJECT

public:
    static inline const QString busService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString busPath = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString busInterface = QStringLiteral("org.freedesktop.Notifications");
    // The key of a click on the notification itself, as the server reports
    // it back; the buttons' keys are their notificationActionKey.
    static inline const QString defaultKey = QStringLiteral("default");

    explicit DesktopNotifications(const QDBusConnection &bus, QObject *parent = nullptr)
        : QObject(parent), m_bus(bus)
    {
        // Through the service name: QtDBus then takes these signals only from
        // the server that owns it, never from another client.
        m_bus.connect(busService, busPath, busInterface, QStringLiteral("ActionInvoked"), this,
                      SLOT(onActionInvoked(uint, QString)));
        m_bus.connect(busService, busPath, busInterface, QStringLiteral("NotificationClosed"), this,
                      SLOT(onNotificationClosed(uint, uint)));
    }

    // Shows the notification, replacing the last one; icon may be null.
    void show(const Notification &notification, const QImage &icon,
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

    // Closes the notification shown last, also one whose id is still on its
    // way; its action no longer runs.
    void close()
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

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &key)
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

    void onNotificationClosed(uint id, uint)
    {
        if (id == m_id && !m_awaiting)
            m_shown = false;
    }

private:
    struct Request {
        Notification notification;
        QImage icon;
    };

    // One Notify at a time: the next one must know the id it replaces.
    void sendNext()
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
        QDBusMessage call = QDBusMessage::createMethodCall(busService, busPath, busInterface,
                                                           QStringLiteral("Notify"));
        QStringList actions{defaultKey, n.click.label};
        for (const Notification::Action &action : n.actions)
            actions << notificationActionKey(action.id) << action.label;
        call << QStringLiteral("Velto") << m_id << QStringLiteral("velto") << n.summary << n.body
             << actions << hints << 0; // never expires
        m_awaiting = true;
        m_shown = false;
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher *w) {
                    w->deleteLater();
                    answered(QDBusPendingReply<uint>(*w));
                });
    }

    void answered(const QDBusPendingReply<uint> &reply)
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

    // The "image-data" hint: (iiibiiay) width, height, row stride, alpha,
    // bits per sample, channels, RGBA bytes.
    static QVariant imageData(const QImage &icon)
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

    QDBusConnection m_bus;
    std::function<void(NotificationAction)> m_onAction;
    // What a click on the notification itself asks for.
    NotificationAction m_click = NotificationAction::Stop;
    // The server's id of our last notification, 0 before the first answer.
    uint m_id = 0;
    // That notification is up: its action may run and a stop closes it.
    bool m_shown = false;
    // A Notify is on its way and its id not yet known.
    bool m_awaiting = false;
    bool m_closeWhenAnswered = false;
    // A notification to show once the one on its way is answered.
    std::optional<Request> m_next;
};

} // namespace velto
