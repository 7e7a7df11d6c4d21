#include "platform/windows/PowerRequestHold.h"

#include <windows.h>

#include <string>

namespace velto {

namespace {

// Holds made of the UI thread's execution state. The state is one per
// thread, so it is let go with the last of them: a new countdown's hold is
// made before the one it replaces goes.
int threadHolds = 0;

} // namespace

std::unique_ptr<PowerRequestHold> PowerRequestHold::create(const QString &reason)
{
    // The system copies the text: it need not outlive the call.
    std::wstring text = reason.toStdWString();
    REASON_CONTEXT context{};
    context.Version = POWER_REQUEST_CONTEXT_VERSION;
    context.Flags = POWER_REQUEST_CONTEXT_SIMPLE_STRING;
    context.Reason.SimpleReasonString = text.data();
    const HANDLE request = ::PowerCreateRequest(&context);
    if (request != INVALID_HANDLE_VALUE) {
        // Each asked for on its own: Windows 7 knows no execution request,
        // and a refusal of one keeps the other.
        const bool system = ::PowerSetRequest(request, PowerRequestSystemRequired);
        const bool execution = ::PowerSetRequest(request, PowerRequestExecutionRequired);
        if (system || execution)
            return std::unique_ptr<PowerRequestHold>(
                new PowerRequestHold(Kind::PowerRequest, request, system, execution));
        ::CloseHandle(request);
    }
    // Without a reason shown, but the system stays up all the same.
    if (threadHolds == 0 && ::SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED) == 0)
        return nullptr;
    ++threadHolds;
    return std::unique_ptr<PowerRequestHold>(
        new PowerRequestHold(Kind::ThreadExecutionState, nullptr, true, false));
}

PowerRequestHold::~PowerRequestHold()
{
    release();
}

bool PowerRequestHold::release()
{
    if (m_released)
        return true;
    m_released = true;
    if (m_kind == Kind::ThreadExecutionState)
        return --threadHolds > 0 || ::SetThreadExecutionState(ES_CONTINUOUS) != 0;
    bool ok = true;
    if (m_system)
        ok = ::PowerClearRequest(m_request, PowerRequestSystemRequired) && ok;
    if (m_execution)
        ok = ::PowerClearRequest(m_request, PowerRequestExecutionRequired) && ok;
    return ::CloseHandle(m_request) && ok;
}

} // namespace velto
