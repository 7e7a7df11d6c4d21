#pragma once

// The window's widgets, made and laid out in one place as a form from Qt
// Designer would be, with the rows that tell the digit rules how the fields
// lead into each other; TimerWindow holds the behaviour. Every widget is a
// child of the window, named for the tests and tools that find it.

#include "ui/DigitFieldRules.h"
#include "ui/PictureSet.h"

#include <array>

class QLabel;
class QWidget;

namespace velto {

class SoundSwitch;
class StartButton;
struct WindowTexts;

struct TimerWindowUi {
    // Makes the widgets inside the window and the window's own frame: fixed
    // size, no maximise, centred on the screen.
    void setupUi(QWidget *window);
    // The captions, the bell's hints and the fields' names for assistive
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
    // The start picture, one for each StartPicture, and its button.
    PictureSet startStopPictures;
    StartButton *startButton = nullptr;
    // The bell: the sound off, on; and its switch.
    PictureSet soundPictures;
    SoundSwitch *soundSwitch = nullptr;
};

} // namespace velto
