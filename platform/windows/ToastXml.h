#pragma once

// The alarm's toast as Windows reads it, and what its clicks hand back. Plain
// text on Qt Core, so it is tested on every system.

#include "platform/Platform.h"

#include <QString>

#include <optional>

namespace velto {

// Velto's identity with the Windows shell: the running program takes it, the
// installer's Start-menu shortcut carries it, and a toast is shown under it.
inline constexpr char appUserModelId[] = "Velto.Timer";

// The toast XML of the alarm: the alarm scenario, which keeps it on screen
// until acted on and lets it through Focus Assist's and Do Not Disturb's
// alarms; no sound of its own, since Velto rings itself; the summary, each
// line of the body, and the notification's buttons.
QString toastXml(const Notification &notification);

// What the arguments of a click on the toast ask for: those of the toast's
// own launch, its click's action, or a button's action; anything else
// nothing.
std::optional<NotificationAction> toastAction(const QString &arguments);

} // namespace velto
