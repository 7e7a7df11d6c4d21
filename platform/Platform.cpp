#include "platform/Platform.h"

namespace velto {

namespace {
Platform *g_installed = nullptr;
}

Platform &Plat()
{
    return g_installed ? *g_installed : NativePlatform();
}

void SetPlatform(Platform *p)
{
    g_installed = p;
}

} // namespace velto
