#pragma once

// The alarm's desktop notification on Linux: org.freedesktop.Notifications on
// the session bus, which every desktop's notification server offers, on X11
// and on Wayland alike. Nothing here waits for the server: a missing or slow
// one leaves the alarm as it is, with no message.

#include "platform/Platform.h"

#include <QDBusConnection>
#include <QDBusPendingReply>
#include <QImage>
#include <QObject>
#include <QString>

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

    explicit DesktopNotifications(const QDBusConnection &bus, QObject *parent = nullptr);

    // Shows the notification, replacing the last one; icon may be null.
    void show(const Notification &notification, const QImage &icon,
              std::function<void(NotificationAction)> onAction);

    // Closes the notification shown last, also one whose id is still on its
    // way; its action no longer runs.
    void close();

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &key);
    void onNotificationClosed(uint id, uint);

private:
    struct Request {
        Notification notification;
        QImage icon;
    };

    // One Notify at a time: the next one must know the id it replaces.
    void sendNext();
    void answered(const QDBusPendingReply<uint> &reply);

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
