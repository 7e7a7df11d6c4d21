#pragma once

// The quick starts a dock, launcher or taskbar offers on a right click beside
// the program's own entry: the stored entry again, and three common
// durations. The window offers them to the platform (the jump list on
// Windows) and tools/generate.cpp writes them as the desktop entry's actions;
// since the generator includes this header too, it needs Qt Core alone. The
// titles are English here, and both translate them through
// translations/velto_ru.ts.

#include <QtGlobal>

namespace velto {

struct QuickStartEntry {
    const char *id;        // the desktop entry's name of the action
    const char *title;     // untranslated
    const char *arguments; // the command line after the program's name
};

// The titles' context in the translations, the window's texts', as each
// QT_TRANSLATE_NOOP below writes it out for lupdate.
inline constexpr char quickStartContext[] = "WindowTexts";

inline constexpr QuickStartEntry quickStarts[] = {
    //: A quick start of the launcher's or taskbar's menu: the entry kept from
    //: the last run, started again.
    {"start-again", QT_TRANSLATE_NOOP("WindowTexts", "Start again"), "--start"},
    //: A quick start of the launcher's or taskbar's menu: a 5-minute countdown.
    {"minutes-5", QT_TRANSLATE_NOOP("WindowTexts", "5 minutes"), "5m"},
    //: A quick start of the launcher's or taskbar's menu: a 15-minute countdown.
    {"minutes-15", QT_TRANSLATE_NOOP("WindowTexts", "15 minutes"), "15m"},
    //: A quick start of the launcher's or taskbar's menu: a 25-minute countdown.
    {"minutes-25", QT_TRANSLATE_NOOP("WindowTexts", "25 minutes"), "25m"},
};

} // namespace velto
