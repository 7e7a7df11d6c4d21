#pragma once

// The window's widgets, made and laid out in one place as a form from Qt
// Designer would be, with the rows that tell the digit rules how the fields
// lead into each other; TimerWindow holds the behaviour. Every widget is a
// child of the window, named for the tests and tools that find it.

#include "ui/DigitFieldRules.h"
#include "ui/Pictures.h"

#include <array>

class QCheckBox;
class QLabel;
class QWidget;

namespace velto {

class StartButton;
struct WindowTexts;

struct TimerWindowUi {
    // Makes the widgets inside the window and the window's own frame: fixed
    // size, no maximise, centred on the screen.
    void setupUi(QWidget *window);
    // The pictures as a screen reader meets them. After the window's own
    // connections, so that a switched bell has its new hint before its new
    // state is announced.
    void makeAccessible();
    // The captions, the hidden controls' and the fields' names for assistive
    // technology.
    void applyTexts(const WindowTexts &texts);
    // How the fields lead into each other and what each admits, for their
    // rules.
    std::array<DigitFieldRow, 3> digitRows() const;

    DigitField *hours = nullptr;
    DigitField *minutes = nullptr;
    DigitField *seconds = nullptr;
    QLabel *firstColon = nullptr;
    QLabel *secondColon = nullptr;
    QLabel *hoursCaption = nullptr;
    QLabel *minutesCaption = nullptr;
    QLabel *secondsCaption = nullptr;
    // The start picture: start for an entry with nothing to count, start,
    // stop. The first two are the same picture: an empty entry is not drawn
    // as disabled, since its start still sounds the start cue.
    ClickablePicture *startStop = nullptr;
    PictureSet startStopPictures;
    // The bell: the sound off, on.
    ClickablePicture *soundSwitch = nullptr;
    PictureSet soundPictures;
    StartButton *startButton = nullptr;
    // The state of the sound switch, hidden: to a screen reader the bell is
    // this check box.
    QCheckBox *soundCheck = nullptr;
};

} // namespace velto
