#pragma once

// The alarm's notification on Windows: a toast where Windows shows one for
// Velto, else the balloon of an icon in the notification area. Windows
// itself stays behind two seams, so the tests record what is asked of it.

#include "platform/Platform.h"
#include "platform/windows/ToastCenter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <mutex>

namespace velto {

// The notification area's balloon, with its icon there while it is.
class Balloon {
public:
    virtual ~Balloon() = default;
    // onClick runs on a click on the balloon or its icon.
    virtual void show(QWidget *window, const Notification &notification,
                      std::function<void()> onClick) = 0;
    virtual void close() = 0;
};

class AlarmNotification {
public:
    // Either may be null: that way of telling is not there.
    AlarmNotification(std::unique_ptr<ToastCenter> toasts, std::unique_ptr<Balloon> balloon);
    ~AlarmNotification();
    AlarmNotification(const AlarmNotification &) = delete;
    AlarmNotification &operator=(const AlarmNotification &) = delete;

    // As Platform::showNotification: in place of the one shown before.
    void show(QWidget *window, const Notification &notification,
              std::function<void(NotificationAction)> onAction);
    // As Platform::closeNotification.
    void close();

private:
    // Where a click from Windows' thread is handed over: the UI thread's
    // receiver, taken away under the lock before it goes.
    struct Relay {
        std::mutex mutex;
        QObject *receiver = nullptr;
    };

    void activated(unsigned shown, const QString &arguments);
    void failed(unsigned shown);
    // Hands a call from Windows' thread to the UI thread.
    static void post(const std::shared_ptr<Relay> &relay, std::function<void()> call);
    void showBalloon(unsigned shown);

    std::unique_ptr<ToastCenter> m_toasts;
    std::unique_ptr<Balloon> m_balloon;
    QObject m_receiver;
    std::shared_ptr<Relay> m_relay;
    std::function<void(NotificationAction)> m_onAction;
    // What the balloon shows, should a toast fail after its Show.
    QPointer<QWidget> m_window;
    Notification m_notification;
    // Counts the notifications shown; a click answers only the last one, and
    // only while it is up.
    unsigned m_shown = 0;
    bool m_toastUp = false;
};

} // namespace velto
