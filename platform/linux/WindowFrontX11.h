#pragma once

// At zero the timer comes back from the taskbar on X11 without taking the
// keyboard from the program the user types in. Qt shows a minimised window
// again by mapping it, which window managers take as a request to activate
// it (openbox does so whatever the window asks).

class QWidget;

namespace velto {

// Shows the window again if the window manager keeps it minimised (WM_STATE
// Iconic), asking that it not be given the keyboard focus. Returns false where
// the window is not an X11 one (Wayland, offscreen), having done nothing.
bool x11ShowAgainWithoutFocus(QWidget *window);

// Moves the window to the workspace the user is on, if the window manager
// keeps it on another one; it stays an ordinary window there. False where
// the window is not an X11 one.
bool x11MoveToCurrentDesktop(QWidget *window);

// Sets or clears the window manager's attention mark of the window
// (_NET_WM_STATE_DEMANDS_ATTENTION). Qt sets it but clears it only when the
// window is activated, so an alarm stopped from its notification would leave
// it. False where the window is not an X11 one.
bool x11SetDemandsAttention(QWidget *window, bool on);

} // namespace velto
