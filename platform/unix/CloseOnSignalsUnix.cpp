// The close signals of Unix systems.

#include "platform/CloseOnSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <signal.h>
#include <unistd.h>

namespace velto {

namespace {

// SIGHUP: the terminal the timer was started from has closed.
constexpr int closeSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The signals this object handles: a SIGHUP ignored when the process began
// (started by nohup, or from a shell that outlives its terminal) stays
// ignored, as a program is expected to leave it.
bool g_handled[std::size(closeSignals)] = {};

// The handler only writes a byte to this pipe; the UI thread reads it. The
// pipe stays open for the life of the process, so a late signal never writes
// into a descriptor that has been reused.
int g_signalPipe[2] = {-1, -1};
// Set by the first signal, cleared again when that close was refused.
std::atomic<int> g_closing{0};
static_assert(std::atomic<int>::is_always_lock_free, "used in a signal handler");

extern "C" void OnCloseSignal(int signo)
{
    if (g_closing.exchange(1) != 0) {
        // A hang-up that follows is no one insisting: a terminal sends it
        // again as it goes, and a session's end follows SIGTERM with it.
        if (signo == SIGHUP)
            return;
        // Already closing: end now, the way the signal ends a process. The
        // signal raised here stays pending until this handler returns.
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        ::sigaction(signo, &fallback, nullptr);
        ::raise(signo);
        return;
    }
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
    errno = savedErrno;
}

bool openSignalPipe()
{
    if (g_signalPipe[0] >= 0)
        return true;
    if (::pipe(g_signalPipe) != 0)
        return false;
    for (const int fd : g_signalPipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

bool ignored(int signo)
{
    struct sigaction current = {};
    return ::sigaction(signo, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void setAction(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(closeSignals); ++i) {
        if (g_handled[i])
            ::sigaction(closeSignals[i], &action, nullptr);
    }
}

} // namespace

CloseOnSignals::CloseOnSignals(QWidget *window) : m_window(window)
{
    if (!openSignalPipe())
        return;
    g_closing = 0;
    for (std::size_t i = 0; i < std::size(closeSignals); ++i)
        g_handled[i] = closeSignals[i] != SIGHUP || !ignored(SIGHUP);
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &CloseOnSignals::closeWindow);
    setAction(OnCloseSignal);
}

CloseOnSignals::~CloseOnSignals()
{
    setAction(SIG_DFL);
}

void CloseOnSignals::closeWindow()
{
    char bytes[16];
    while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (!m_window) {
        QCoreApplication::quit();
        return;
    }
    // What the close box leads to: the settings kept, a countdown stopped,
    // and the end of the application with its last window.
    if (!m_window->close())
        g_closing = 0;
}

} // namespace velto
