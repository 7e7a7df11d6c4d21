/*
 * Hands out the installed platform, or the native one while none is.
 */
#include "platform/Platform.h"

namespace velto {

namespace {
Platform *g_installed = nullptr;
}

Platform &platform()
{
    return g_installed ? *g_installed : nativePlatform();
}

void setPlatform(Platform *p)
{
    g_installed = p;
}

} // namespace velto
