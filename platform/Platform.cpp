#include "platform/Platform.h"

namespace velto {

Error::Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

QString Error::message() const
{
    return m_message;
}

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
