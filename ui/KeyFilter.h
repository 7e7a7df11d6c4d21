#pragma once

// The window's key filter, on the whole application. Qt offers every event to
// an application filter once for each object it passes through: the platform
// window first, then the focused widget, then each parent while the event is
// ignored. onKey sees a key event once, at its first receiver inside the
// window, before that receiver does; the event goes on unless onKey threw.

#include <QObject>

#include <functional>

class QEvent;
class QKeyEvent;
class QWidget;

namespace velto {

class KeyFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application for the given window.
    explicit KeyFilter(QWidget *window);
    ~KeyFilter() override;

    // A key pressed or released in the window; true when the key is the
    // window's own and goes no further.
    std::function<bool(QKeyEvent *key)> onKey;

protected:
    bool eventFilter(QObject *receiver, QEvent *e) override;

private:
    QWidget *m_window;
    // The key event being passed up from its first receiver. The same event
    // object seen again is its propagation, not a new key; a new key may
    // reuse the object's address, so its content counts too.
    struct Passing {
        const QEvent *event = nullptr;
        int type = 0;
        int key = 0;
        int modifiers = 0;
        bool autoRepeat = false;
        quint64 timestamp = 0;
        bool operator==(const Passing &) const = default;
    };
    Passing m_passing;
};

} // namespace velto
