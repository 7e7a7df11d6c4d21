// The readers need velto::Error but no operating-system service.

#include "platform/Platform.h"

#include <cstdlib>

namespace velto {

Platform &NativePlatform()
{
    std::abort();
}

bool CanCreateFilesIn(const QString &)
{
    std::abort();
}

} // namespace velto
