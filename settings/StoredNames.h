#pragma once

// The names the settings file stores the window's values under. Every
// Velto.ini written so far uses them, so they never change, whatever the code
// calls the values: a new name would silently lose every user's settings.

#include <QLatin1String>

namespace velto::stored {

inline constexpr QLatin1String section("Form1");
// The layout of the stored values, a whole number.
inline constexpr QLatin1String layoutVersion("FormVersion");
inline constexpr QLatin1String hours("EditH_Text");
inline constexpr QLatin1String minutes("EditM_Text");
inline constexpr QLatin1String seconds("EditS_Text");
inline constexpr QLatin1String soundOn("CheckBoxBell_Checked");

} // namespace velto::stored
