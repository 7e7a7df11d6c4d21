#include "platform/linux/CaptionEvents.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace velto {

#if QT_CONFIG(xcb)

void x11HearOwnPropertyChanges(QWidget *window, bool on)
{
    // Other platforms may answer for X11 too (offscreen does, with no
    // connection): only the X11 one has windows of the X server.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow *handle = window->windowHandle();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c || !handle)
        return;
    const auto id = xcb_window_t(handle->winId());

    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    if (!attributes)
        return;
    const std::uint32_t before = attributes->your_event_mask;
    std::free(attributes);
    const std::uint32_t mask = on ? before | XCB_EVENT_MASK_PROPERTY_CHANGE
                                  : before & ~std::uint32_t(XCB_EVENT_MASK_PROPERTY_CHANGE);
    if (mask == before)
        return;
    xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);

    if (on) {
        // What the window manager changed meanwhile went unheard: a change of
        // WM_STATE sent to ourselves makes Qt read the window state again.
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, false, 8, "WM_STATE"), nullptr);
        if (atom) {
            xcb_property_notify_event_t notify;
            std::memset(&notify, 0, sizeof notify);
            notify.response_type = XCB_PROPERTY_NOTIFY;
            notify.window = id;
            notify.atom = atom->atom;
            notify.time = XCB_CURRENT_TIME;
            notify.state = XCB_PROPERTY_NEW_VALUE;
            std::free(atom);
            xcb_send_event(c, false, id, XCB_EVENT_MASK_PROPERTY_CHANGE,
                           reinterpret_cast<const char *>(&notify));
        }
    }
    xcb_flush(c);
}

#else

// A Qt without X11 has no such echoes to switch off.
void x11HearOwnPropertyChanges(QWidget *, bool) {}

#endif

} // namespace velto
