// Windows services: the tick counter, the version and language queries, the
// shell's taskbar progress interface through COM, the window's place in the
// z-order and its taskbar button, and the wave API's players. The settings
// folders are in FoldersWindows.cpp.

#include "platform/QtPlatform.h"
#include "platform/WaveOutPlayer.h"

#include <QWidget>

#include <windows.h>

#include <shobjidl.h>

namespace velto {
namespace {

HWND hwndOf(QWidget *window)
{
    return reinterpret_cast<HWND>(window->winId());
}

class ComTaskbarList3 final : public TaskbarList3 {
public:
    explicit ComTaskbarList3(ITaskbarList3 *p) : m_p(p) {}

    HResult SetProgressState(QWidget *window, int state) override
    {
        return m_p->SetProgressState(hwndOf(window), static_cast<TBPFLAG>(state));
    }

    HResult SetProgressValue(QWidget *window, std::uint64_t completed, std::uint64_t total) override
    {
        return m_p->SetProgressValue(hwndOf(window), completed, total);
    }

    unsigned long Release() override
    {
        const ULONG left = m_p->Release();
        delete this;
        return left;
    }

private:
    ITaskbarList3 *m_p;
};

class ComTaskbarList final : public TaskbarList {
public:
    explicit ComTaskbarList(ITaskbarList *p) : m_p(p) {}

    HResult QueryInterface3(TaskbarList3 **out) override
    {
        ITaskbarList3 *p3 = nullptr;
        const HRESULT hr = m_p->QueryInterface(IID_ITaskbarList3, reinterpret_cast<void **>(&p3));
        *out = SUCCEEDED(hr) && p3 ? new ComTaskbarList3(p3) : nullptr;
        return *out ? S_Ok : static_cast<HResult>(FAILED(hr) ? hr : E_NOINTERFACE);
    }

    unsigned long Release() override
    {
        const ULONG left = m_p->Release();
        delete this;
        return left;
    }

private:
    ITaskbarList *m_p;
};

class WindowsPlatform final : public QtPlatform {
public:
    std::uint32_t GetTickCount() override { return ::GetTickCount(); }

    bool QueryOsVersion(OsVersion &out) override
    {
        OSVERSIONINFOA info{};
        info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        // Deprecated, but it is the query whose answer the window's
        // version test was written for.
#ifdef _MSC_VER
#pragma warning(suppress : 4996)
#endif
        if (!::GetVersionExA(&info))
            return false;
        out.major = info.dwMajorVersion;
        out.minor = info.dwMinorVersion;
        return true;
    }

    std::uint16_t GetUserDefaultLangID() override
    {
        return ::GetUserDefaultLangID();
    }

    HResult CoInitialize() override
    {
        return ::CoInitialize(nullptr);
    }

    HResult CoCreateTaskbarList(TaskbarList **out) override
    {
        *out = nullptr;
        ITaskbarList *p = nullptr;
        HRESULT hr = ::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_ITaskbarList, reinterpret_cast<void **>(&p));
        if (FAILED(hr) || !p)
            return static_cast<HResult>(FAILED(hr) ? hr : E_FAIL);
        // The object takes no other call before this one.
        hr = p->HrInit();
        if (FAILED(hr)) {
            p->Release();
            return static_cast<HResult>(hr);
        }
        *out = new ComTaskbarList(p);
        return S_Ok;
    }

    void CoUninitialize() override
    {
        ::CoUninitialize();
    }

    void SetWindowTopMost(QWidget *window, bool topMost) override
    {
        ::SetWindowPos(hwndOf(window), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE);
    }

    void SetForegroundWindow(QWidget *window) override
    {
        const HWND hwnd = hwndOf(window);
        // A minimised window is shown again first, through Qt so that the
        // window's state follows.
        if (::IsIconic(hwnd))
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        // Windows lets a program that is not in the foreground only flash its
        // button (Alert does that); the call then changes nothing.
        ::SetForegroundWindow(hwnd);
    }

    // Flashes the taskbar button until the user brings the window to the
    // front; a window in front already has the user's eye and does not flash.
    void Alert(QWidget *window) override
    {
        const HWND hwnd = hwndOf(window);
        if (::GetForegroundWindow() == hwnd)
            return;
        FLASHWINFO flash{};
        flash.cbSize = sizeof flash;
        flash.hwnd = hwnd;
        flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
        flash.uCount = 0;
        flash.dwTimeout = 0;
        ::FlashWindowEx(&flash);
    }

    std::unique_ptr<WavePlayer> CreateWavePlayer() override
    {
        return CreateWaveOutPlayer();
    }

    // The notification stands in where a window cannot come to the front by
    // itself; here it can.
    void ShowNotification(QWidget *, const Notification &,
                          std::function<void(NotificationAction)>) override
    {
    }
    void CloseNotification() override {}
};

} // namespace

Platform &NativePlatform()
{
    static WindowsPlatform platform;
    return platform;
}

// Qt's defaults suit the Windows platform plug-in.
void SetQtEnvironment() {}

} // namespace velto
