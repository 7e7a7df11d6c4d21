#include "ui/KeyFilter.h"

#include "ui/ErrorBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace velto {

KeyFilter::KeyFilter(QWidget *window) : QObject(window), m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeyFilter::~KeyFilter()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyFilter::eventFilter(QObject *receiver, QEvent *e)
{
    const QEvent::Type type = e->type();
    // Every key press is announced by a shortcut override first.
    if (type == QEvent::ShortcutOverride) {
        m_passing = Passing();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(receiver);
    // The platform window is the first stop of a key from the keyboard:
    // whatever was passing before is done.
    if (!widget || widget->window() != m_window) {
        m_passing = Passing();
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(e);
    const Passing now{
        e, type, key->key(), int(key->modifiers()), key->isAutoRepeat(), quint64(key->timestamp())};
    if (now == m_passing)
        return false;
    m_passing = now;
    // An error is shown here, and that key goes no further: thrown on
    // through Qt's delivery it would skip Qt's own clean-up.
    bool taken = false;
    const bool ran = velto::guarded([&] { taken = onKey && onKey(key); });
    return taken || !ran;
}

} // namespace velto
