#pragma once

// The toasts of Velto's identity, the seam between the alarm's notification
// and Windows: the real one on the Windows Runtime (ToastCenter.cpp), a
// recording one in the tests.

#include <QString>

#include <functional>
#include <memory>

namespace velto {

// The toasts of Velto's identity.
class ToastCenter {
public:
    virtual ~ToastCenter() = default;
    // Shows a toast of this XML in place of the one shown before; false when
    // Windows will not show it. onActivated gets the arguments of each click
    // on it, onFailed is called when Windows could not show it after all;
    // both on any thread.
    virtual bool show(const QString &xml, std::function<void(const QString &)> onActivated,
                      std::function<void()> onFailed) = 0;
    // Takes the toast off the screen and out of the notification centre.
    virtual void remove() = 0;
};

// The WinRT toasts, where Velto runs under the identity of its installed
// shortcut; null where there are none (a copy run from elsewhere, a system
// without them, Wine).
std::unique_ptr<ToastCenter> createToastCenter();

} // namespace velto
