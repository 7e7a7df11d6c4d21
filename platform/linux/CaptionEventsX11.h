#pragma once

// On X11 every new caption comes back to the window as events: the X server
// reports each changed property to the window, and the window manager
// answers with properties of its own (the visible name), each reported too.
// A countdown changes the caption every second, and those reports woke the
// process five or six times a second for nothing it uses.

class QWidget;

namespace velto {

// Whether the window hears of changes to its own properties. While it does
// not, Qt misses the window manager's changes of the window state
// (minimised, maximised), so it is off only while a countdown runs; turned
// on again, Qt reads the state afresh. Does nothing on other window systems.
void x11HearOwnPropertyChanges(QWidget *window, bool on);

} // namespace velto
