#include "platform/windows/AlarmNotification.h"

#include "platform/windows/ToastXml.h"

#include <QMetaObject>

#include <utility>

namespace velto {

AlarmNotification::AlarmNotification(std::unique_ptr<ToastCenter> toasts,
                                     std::unique_ptr<Balloon> balloon)
    : m_toasts(std::move(toasts)), m_balloon(std::move(balloon)), m_relay(std::make_shared<Relay>())
{
    m_relay->receiver = &m_receiver;
}

AlarmNotification::~AlarmNotification()
{
    close();
    // A click on its way from Windows' thread finds no receiver from here on;
    // one handed over already goes with the receiver.
    const std::lock_guard lock(m_relay->mutex);
    m_relay->receiver = nullptr;
}

void AlarmNotification::show(QWidget *window, const Notification &notification,
                             std::function<void(NotificationAction)> onAction)
{
    close();
    m_onAction = std::move(onAction);
    m_window = window;
    m_notification = notification;
    const unsigned shown = ++m_shown;
    if (m_toasts) {
        // Windows calls back on a thread of its own: each call goes to the UI
        // thread before anything of the window is touched.
        const std::shared_ptr<Relay> relay = m_relay;
        m_toastUp = m_toasts->show(
            toastXml(notification),
            [relay, shown, this](const QString &arguments) {
                post(relay, [this, shown, arguments] { activated(shown, arguments); });
            },
            [relay, shown, this] { post(relay, [this, shown] { failed(shown); }); });
        if (m_toastUp)
            return;
    }
    showBalloon(shown);
}

void AlarmNotification::post(const std::shared_ptr<Relay> &relay, std::function<void()> call)
{
    const std::lock_guard lock(relay->mutex);
    if (relay->receiver)
        QMetaObject::invokeMethod(relay->receiver, std::move(call), Qt::QueuedConnection);
}

void AlarmNotification::showBalloon(unsigned shown)
{
    if (!m_balloon || !m_window)
        return;
    m_balloon->show(m_window, m_notification, [this, shown] {
        if (shown == m_shown && m_onAction) {
            const std::function<void(NotificationAction)> onAction = m_onAction;
            onAction(m_notification.click.id);
        }
    });
}

void AlarmNotification::close()
{
    // A later click of the one closed finds nothing to answer.
    ++m_shown;
    m_onAction = nullptr;
    m_window = nullptr;
    if (m_toastUp) {
        m_toastUp = false;
        m_toasts->remove();
    }
    if (m_balloon)
        m_balloon->close();
}

void AlarmNotification::activated(unsigned shown, const QString &arguments)
{
    const std::optional<NotificationAction> action = toastAction(arguments);
    if (shown != m_shown || !m_toastUp || !action || !m_onAction)
        return;
    // The stop it leads to closes the notification and drops m_onAction.
    const std::function<void(NotificationAction)> onAction = m_onAction;
    onAction(*action);
}

// Accepted, then not shown after all: the user is told through the balloon.
void AlarmNotification::failed(unsigned shown)
{
    if (shown != m_shown || !m_toastUp)
        return;
    m_toastUp = false;
    m_toasts->remove();
    showBalloon(shown);
}

} // namespace velto
