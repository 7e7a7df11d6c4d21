// The readers need velto::Error but no operating-system service.

#include "platform/Platform.h"

#include <cstdlib>

namespace velto {

Platform &NativePlatform()
{
    std::abort();
}

} // namespace velto
