#include "platform/linux/WindowFrontX11.h"

#include "platform/linux/X11.h"

#include <cstdint>

namespace velto {

#if QT_CONFIG(xcb)

namespace {

using x11::atomOf;
using x11::internAtom;
using x11::Reply;

// ICCCM's states of WM_STATE and WM_CHANGE_STATE.
constexpr std::uint32_t normalState = 1;
constexpr std::uint32_t iconicState = 3;

// The first 32-bit value of a property, or fallback when it has none.
std::uint32_t firstValue(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property,
                         std::uint32_t fallback)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, false, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return fallback;
    std::uint32_t value = 0;
    std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
    return value;
}

// A message to the window manager about the window, as EWMH asks clients to
// send them: to the root window, for its substructure.
void sendToWindowManager(xcb_connection_t *c, xcb_window_t root, xcb_window_t window,
                         xcb_atom_t type, std::uint32_t d0, std::uint32_t d1 = 0,
                         std::uint32_t d2 = 0, std::uint32_t d3 = 0)
{
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    message.data.data32[0] = d0;
    message.data.data32[1] = d1;
    message.data.data32[2] = d2;
    message.data.data32[3] = d3;
    xcb_send_event(c, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The source of a request, as EWMH has it: a normal application.
constexpr std::uint32_t fromApplication = 1;

// Two atoms, asked for together, and the window's root: what a request about
// the window to the window manager needs. False where the server lacks one.
bool atomsAndRoot(xcb_connection_t *c, xcb_window_t id, const char *first, const char *second,
                  xcb_atom_t &firstAtom, xcb_atom_t &secondAtom, xcb_window_t &root)
{
    const auto firstCookie = internAtom(c, first);
    const auto secondCookie = internAtom(c, second);
    firstAtom = atomOf(c, firstCookie);
    secondAtom = atomOf(c, secondCookie);
    root = rootOf(c, id);
    return firstAtom != XCB_ATOM_NONE && secondAtom != XCB_ATOM_NONE && root != XCB_WINDOW_NONE;
}

} // namespace

bool x11MoveToCurrentDesktop(QWidget *window)
{
    const auto [c, id] = x11::windowOf(window);
    if (!c)
        return false;
    xcb_atom_t current, desktop;
    xcb_window_t root;
    if (!atomsAndRoot(c, id, "_NET_CURRENT_DESKTOP", "_NET_WM_DESKTOP", current, desktop, root))
        return true;
    constexpr std::uint32_t unknown = 0xfffffffe;
    constexpr std::uint32_t allDesktops = 0xffffffff;
    const std::uint32_t here = firstValue(c, root, current, unknown);
    const std::uint32_t there = firstValue(c, id, desktop, unknown);
    if (here == unknown || there == unknown || there == allDesktops || here == there)
        return true;
    sendToWindowManager(c, root, id, desktop, here, fromApplication);
    xcb_flush(c);
    return true;
}

bool x11SetDemandsAttention(QWidget *window, bool on)
{
    const auto [c, id] = x11::windowOf(window);
    if (!c)
        return false;
    xcb_atom_t state, attention;
    xcb_window_t root;
    if (!atomsAndRoot(c, id, "_NET_WM_STATE", "_NET_WM_STATE_DEMANDS_ATTENTION", state, attention,
                      root))
        return true;
    constexpr std::uint32_t remove = 0, add = 1;
    sendToWindowManager(c, root, id, state, on ? add : remove, attention, 0, fromApplication);
    xcb_flush(c);
    return true;
}

bool x11ShowAgainWithoutFocus(QWidget *window)
{
    const auto [c, id] = x11::windowOf(window);
    if (!c)
        return false;

    const auto wmStateCookie = internAtom(c, "WM_STATE");
    const auto changeStateCookie = internAtom(c, "WM_CHANGE_STATE");
    const auto userTimeCookie = internAtom(c, "_NET_WM_USER_TIME");
    const auto userTimeWindowCookie = internAtom(c, "_NET_WM_USER_TIME_WINDOW");
    const auto geometryCookie = xcb_get_geometry(c, id);
    const xcb_atom_t wmState = atomOf(c, wmStateCookie);
    const xcb_atom_t changeState = atomOf(c, changeStateCookie);
    const xcb_atom_t userTime = atomOf(c, userTimeCookie);
    const xcb_atom_t userTimeWindow = atomOf(c, userTimeWindowCookie);
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, geometryCookie, nullptr));
    // The window manager's word, read now: while a countdown runs the window
    // does not hear its state change, so Qt's may be stale.
    if (!geometry || wmState == XCB_ATOM_NONE ||
        firstValue(c, id, wmState, normalState) != iconicState)
        return true;

    // A user time of 0 asks that the window not be focused as it is mapped
    // (the window's own or the one it names for it).
    if (userTime != XCB_ATOM_NONE) {
        const xcb_window_t timeWindow =
            userTimeWindow == XCB_ATOM_NONE ? id : firstValue(c, id, userTimeWindow, id);
        const std::uint32_t zero = 0;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, timeWindow, userTime, XCB_ATOM_CARDINAL, 32,
                            1, &zero);
    }
    // Asked for the normal state first: window managers that grant it (openbox)
    // show the window without focusing it and ignore the map that follows,
    // which they would take as an activation. The others ignore the request
    // and show the window on the map, as ICCCM has it.
    if (changeState != XCB_ATOM_NONE)
        sendToWindowManager(c, geometry->root, id, changeState, normalState);
    xcb_map_window(c, id);
    xcb_flush(c);
    return true;
}

#else

// A Qt without X11 has no X11 windows.
bool x11ShowAgainWithoutFocus(QWidget *)
{
    return false;
}

bool x11MoveToCurrentDesktop(QWidget *)
{
    return false;
}

bool x11SetDemandsAttention(QWidget *, bool)
{
    return false;
}

#endif

} // namespace velto
