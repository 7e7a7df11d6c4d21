#include "platform/linux/KeyRepeat.h"

#include <QGuiApplication>

// After Qt's headers: Xlib defines words such as Bool and None as macros.
#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#endif

namespace velto {

#if QT_CONFIG(xcb)

bool x11RepeatHeldKeysAsPresses()
{
    // Other platforms may answer for X11 too (offscreen does, with no
    // display): only the X11 one reads the X server's key events.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    // Qt's own connection, the one its key events come through: the setting
    // is the X server's, kept for each client.
    Bool supported = False;
    return XkbSetDetectableAutoRepeat(display, True, &supported) == True;
}

#else

// A Qt without X11 reads no X server's repeats.
bool x11RepeatHeldKeysAsPresses()
{
    return true;
}

#endif

} // namespace velto
