#pragma once

// The hold that keeps the computer from its idle sleep while a countdown
// runs (Windows only).

#include "platform/Platform.h"

namespace velto {

// A power request with the reason, which `powercfg /requests` shows beside
// the program: the system is required (no idle sleep) and, where Windows
// knows it, so is this process's execution (not paused when a Modern Standby
// laptop's screen goes off). Nothing keeps the display on. Where no power
// request can be made, the UI thread's execution state asks for the system
// instead (Wine has no power requests); it must then be let go on that
// thread.
class PowerRequestHold final : public SleepHold {
public:
    enum class Kind { PowerRequest, ThreadExecutionState };

    // Null when Windows grants neither.
    static std::unique_ptr<PowerRequestHold> create(const QString &reason);
    ~PowerRequestHold() override;

    Kind kind() const { return m_kind; }
    // The request object; null for a thread execution state.
    void *request() const { return m_request; }
    bool systemRequired() const { return m_system; }
    bool executionRequired() const { return m_execution; }
    // Lets go now: whether every call that does it succeeded. The
    // destructor does it otherwise.
    bool release();

private:
    PowerRequestHold(Kind kind, void *request, bool system, bool execution)
        : m_kind(kind), m_request(request), m_system(system), m_execution(execution)
    {
    }

    Kind m_kind;
    void *m_request;
    bool m_system;
    bool m_execution;
    bool m_released = false;
};

} // namespace velto
