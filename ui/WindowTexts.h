#pragma once

// The texts the window shows, in the language of the installed translator.

#include <QString>

namespace velto {

struct WindowTexts {
    QString hourCaption, minCaption, secCaption;
    // The fields' names for assistive technology: the captions label the
    // fields too, but are abbreviations, which a screen reader misreads.
    QString hoursName, minutesName, secondsName;
    QString title;             // the caption while no countdown runs
    QString start, stop;       // the start picture's hints
    QString soundOff, soundOn; // the bell's hints
    QString timeIsUp;          // the alarm notification's summary
    QString stopAction, restartAction;
    QString clickAction; // what a click on the notification does
    // The quick starts' titles, as the desktop entry's actions have them.
    QString startAgain, minutes5, minutes15, minutes25;
    // The alarm notification's line when its sound cannot be heard.
    QString soundNotPlayed;
    // Why the computer is kept awake, where the system lists what holds it.
    QString keptAwake;

    // Each text through the translator installed now (app/Translations):
    // English as written, or the user's language.
    static WindowTexts current();
};

} // namespace velto
