#pragma once

class QWidget;

namespace velto {

// What assistive technology (a screen reader; AT-SPI on Linux) is told
// beyond what Qt tells it of the widgets itself. The start picture and the
// bell are Qt buttons (StartButton, SoundSwitch), which Qt presents as a push
// button and a check box named by their hints.

// Tells a listening screen reader that the window's name, its caption, has
// changed: Qt reads the new caption when asked, but announces no change of
// it, and the caption is where the time left is read.
void announceNameChange(QWidget *window);

} // namespace velto
