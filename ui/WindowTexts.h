#pragma once

// The texts the window shows, in the language of the installed translator.

#include "platform/Platform.h"

#include <QList>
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
    // The window's menu: pause, resume, a minute more, start, stop, the
    // sound switch.
    QString pause, resume, addMinute, startItem, stopItem, soundItem;
    QString timeIsUp; // the alarm notification's summary
    // The alarm notification's buttons, and what a click on it does.
    QList<Notification::Action> alarmActions;
    Notification::Action alarmClick;
    // The quick starts of ui/QuickStarts.h, their titles translated.
    QList<QuickStart> quickStarts;
    // The alarm notification's line when its sound cannot be heard.
    QString soundNotPlayed;
    // Why the computer is kept awake, where the system lists what holds it.
    QString keptAwake;

    // Each text through the translator installed now (app/Translations):
    // English as written, or the user's language.
    static WindowTexts current();
};

} // namespace velto
