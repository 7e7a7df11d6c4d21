#pragma once

// Holding off the idle suspend on Linux, over the session bus. Asked in turn,
// until one takes it:
//   1. the desktop portal's Inhibit (org.freedesktop.portal.Desktop), which
//      GNOME's and KDE Plasma's portals pass to their own power settings;
//   2. the GNOME session manager (org.gnome.SessionManager), as GTK falls
//      back to where no portal answers: older GNOME, and desktops that run
//      gnome-session (Budgie, Pantheon, Cinnamon's, Unity);
//   3. the freedesktop power-management inhibitor
//      (org.freedesktop.PowerManagement.Inhibit), which KDE's PowerDevil and
//      the power managers of XFCE, MATE and LXQt serve.
// Only the suspend is asked for: never the idle flag, which would keep the
// screen from blanking and locking, and never a sleep lock of logind, which
// would stand in the way of a suspend the user asks for.
//
// Nothing here waits for a service: the window goes on while the questions
// travel, a hold let go before its answer is released once the answer comes,
// and with no service at all nothing happens and nothing is said.

#include "platform/Platform.h"

#include <QDBusConnection>
#include <QString>

#include <cstdint>
#include <memory>

namespace velto {

// portalWindow: the window as the portal names it ("x11:" and its id in hex
// on X11, empty elsewhere); xid: its X11 id for the session manager, 0 where
// there is none.
std::unique_ptr<SleepHold> inhibitIdleSuspend(const QDBusConnection &bus,
                                              const QString &portalWindow, std::uint32_t xid,
                                              const QString &reason);

} // namespace velto
