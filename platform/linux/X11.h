#pragma once

// What the X11 pieces share: Qt's own connection to the X server, a window's
// id there, and the replies xcb hands over to be freed.

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace velto::x11 {

// The X11 application of Qt's X11 platform plug-in; null on any other one.
// Other platforms may answer for X11 too (offscreen does, with no
// connection): only the X11 one has windows of the X server.
inline const QNativeInterface::QX11Application *application()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
}

// Qt's connection and the window's id on it; the connection is null where
// there is none or the window has no native window yet.
struct Window {
    xcb_connection_t *connection = nullptr;
    xcb_window_t id = 0;
};
inline Window windowOf(const QWidget *window)
{
    const auto *app = application();
    const QWindow *handle = window->windowHandle();
    if (!app || !handle || !app->connection())
        return {};
    return {app->connection(), xcb_window_t(handle->winId())};
}

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

inline xcb_intern_atom_cookie_t internAtom(xcb_connection_t *c, const char *name)
{
    return xcb_intern_atom(c, false, std::uint16_t(std::strlen(name)), name);
}
// The atom of a cookie, or none when the server gave no answer.
inline xcb_atom_t atomOf(xcb_connection_t *c, xcb_intern_atom_cookie_t cookie)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace velto::x11

#endif
