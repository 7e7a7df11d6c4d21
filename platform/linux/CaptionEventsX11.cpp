#include "platform/linux/CaptionEventsX11.h"
#include "platform/linux/X11.h"

namespace velto {

#if QT_CONFIG(xcb)

void x11HearOwnPropertyChanges(QWidget *window, bool on)
{
    const auto [c, id] = x11::windowOf(window);
    if (!c)
        return;

    const x11::Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    if (!attributes)
        return;
    const std::uint32_t before = attributes->your_event_mask;
    const std::uint32_t mask = on ? before | XCB_EVENT_MASK_PROPERTY_CHANGE
                                  : before & ~std::uint32_t(XCB_EVENT_MASK_PROPERTY_CHANGE);
    if (mask == before)
        return;
    xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);

    if (on) {
        // What the window manager changed meanwhile went unheard: a change of
        // WM_STATE sent to ourselves makes Qt read the window state again.
        const xcb_atom_t wmState = x11::atomOf(c, x11::internAtom(c, "WM_STATE"));
        if (wmState != XCB_ATOM_NONE) {
            xcb_property_notify_event_t notify;
            std::memset(&notify, 0, sizeof notify);
            notify.response_type = XCB_PROPERTY_NOTIFY;
            notify.window = id;
            notify.atom = wmState;
            notify.time = XCB_CURRENT_TIME;
            notify.state = XCB_PROPERTY_NEW_VALUE;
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
