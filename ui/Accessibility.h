#pragma once

class QAbstractButton;
class QWidget;

namespace velto {

// What assistive technology (a screen reader; AT-SPI on Linux) is told about
// the two pictures the window is operated with. Qt sees them as plain labels;
// here the start picture becomes a push button and the bell a check box, each
// named by its hint, which changes with the state, and each with the action a
// click has.

class ClickablePicture;

// The picture as a push button whose press action is a click on it. The
// hidden button that carries the keyboard focus for the same action
// (focusCarrier) takes the picture's name, so a screen reader says what Space
// on it does rather than its internal caption.
void accessibleAsButton(ClickablePicture *picture, QAbstractButton *focusCarrier);

// The picture as a check box, checked while the switch is, whose toggle
// action is a click on it.
void accessibleAsCheckBox(ClickablePicture *picture, QAbstractButton *theSwitch);

// Tells a listening screen reader that the window's name, its caption, has
// changed: Qt reads the new caption when asked, but announces no change of
// it, and the caption is where the time left is read.
void announceNameChange(QWidget *window);

} // namespace velto
