#include "ui/WindowTexts.h"

#include "base/Version.h"
#include "ui/QuickStarts.h"

#include <QCoreApplication>

namespace velto {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(WindowTexts)
};

// The credit line after the title, the same in every language: the product,
// its version and the keys that start and stop, with the symbols of the
// start picture's two states.
#define VELTO_CREDIT u" (Velto " VELTO_VERSION_SHORT u" \u00b7 Space/Enter \u25b6/\u25a0)"

} // namespace

WindowTexts WindowTexts::current()
{
    WindowTexts t;
    //: The unit under the hours field, short for "hours". Keep it short.
    t.hourCaption = Texts::tr("hour");
    //: The unit under the minutes field, short for "minutes". Keep it short.
    t.minCaption = Texts::tr("min");
    //: The unit under the seconds field, short for "seconds". Keep it short.
    t.secCaption = Texts::tr("sec");
    //: The hours field's name, read out by a screen reader.
    t.hoursName = Texts::tr("hours");
    //: The minutes field's name, read out by a screen reader.
    t.minutesName = Texts::tr("minutes");
    //: The seconds field's name, read out by a screen reader.
    t.secondsName = Texts::tr("seconds");
    //: The window's caption while no countdown runs; a credit line in
    //: parentheses, the same in every language, follows it.
    t.title = Texts::tr("Countdown timer") + QString::fromUtf16(VELTO_CREDIT);
    //: The start picture's hint while no countdown runs: starts the countdown.
    t.start = Texts::tr("Start", "the start picture's hint");
    //: The start picture's hint while the countdown or its alarm runs.
    t.stop = Texts::tr("Stop", "the start picture's hint");
    //: The bell's hint while the sound is off: the alarm rings without a call.
    t.soundOff = Texts::tr("Without a call");
    //: The bell's hint while the sound is on: the alarm rings with a call.
    t.soundOn = Texts::tr("With a call");
    //: The window menu's item that holds the countdown where it is.
    t.pause = Texts::tr("Pause");
    //: The window menu's item that goes on with a paused countdown.
    t.resume = Texts::tr("Resume");
    //: The window menu's item and the alarm notification's button: one minute
    //: more for the countdown; in the alarm, the alarm ends and a minute
    //: counts down.
    t.addMinute = Texts::tr("+1 minute");
    //: The window menu's item that starts the countdown.
    t.startItem = Texts::tr("Start", "the menu's item");
    //: The window menu's item that stops the countdown or its alarm.
    t.stopItem = Texts::tr("Stop", "the menu's item");
    //: The window menu's check item that switches the alarm's sound on and off.
    t.soundItem = Texts::tr("Sound");
    //: The alarm notification's summary.
    t.timeIsUp = Texts::tr("Time is up");
    t.alarmActions = {
        //: The alarm notification's button that stops the alarm.
        {NotificationAction::Stop, Texts::tr("Stop", "the notification's button")},
        //: The alarm notification's button that starts the same countdown again.
        {NotificationAction::Restart, Texts::tr("Restart")},
        {NotificationAction::AddMinute, t.addMinute},
    };
    //: What a click on the alarm notification does, for a notification
    //: server that lists it beside the buttons: it stops the alarm.
    t.alarmClick = {NotificationAction::Stop, Texts::tr("Stop the alarm")};
    for (const QuickStartEntry &entry : velto::quickStarts)
        t.quickStarts.append({QCoreApplication::translate(quickStartContext, entry.title),
                              QString::fromLatin1(entry.arguments)});
    //: A line of the alarm notification when the alarm's sound cannot be heard.
    t.soundNotPlayed = Texts::tr("The sound could not be played");
    //: Why the computer does not suspend on its own now, where the system
    //: lists what keeps it awake: a countdown runs or its alarm rings.
    t.keptAwake = Texts::tr("A countdown is running and its alarm must ring");
    return t;
}

} // namespace velto
