#include "platform/linux/KeyRepeatX11.h"

#include "platform/linux/X11.h"

// After Qt's headers: Xlib defines words such as Bool and None as macros.
#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#endif

namespace velto {

#if QT_CONFIG(xcb)

bool x11RepeatHeldKeysAsPresses()
{
    // Only the X11 platform plug-in reads the X server's key events.
    const auto *application = x11::application();
    if (!application)
        return true;
    Display *display = application->display();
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
