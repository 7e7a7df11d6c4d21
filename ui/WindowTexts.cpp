#include "ui/WindowTexts.h"

#include "ui/Version.h"

// The credit line after the title, the same in both languages.
#define VELTO_CREDIT u" (Velto " VELTO_VERSION_SHORT " \u00b7 Space/Enter: start/stop)"

WindowTexts WindowTexts::forLanguage(bool russian)
{
    const auto t = [](const char16_t *text) { return QString::fromUtf16(text); };
    if (russian)
        return {t(u"час"),
                t(u"мин"),
                t(u"сек"),
                t(u"часы"),
                t(u"минуты"),
                t(u"секунды"),
                t(u"Таймер обратного отсчёта" VELTO_CREDIT),
                t(u"Запустить"),
                t(u"Остановить"),
                t(u"Без звонка"),
                t(u"Со звонком"),
                t(u"Время вышло"),
                t(u"Остановить"),
                t(u"Заново"),
                t(u"Запустить снова"),
                t(u"5 минут"),
                t(u"15 минут"),
                t(u"25 минут"),
                t(u"Не удалось воспроизвести звук")};
    return {t(u"hour"),
            t(u"min"),
            t(u"sec"),
            t(u"hours"),
            t(u"minutes"),
            t(u"seconds"),
            t(u"Countdown timer" VELTO_CREDIT),
            t(u"Start"),
            t(u"Stop"),
            t(u"Without a call"),
            t(u"With a call"),
            t(u"Time is up"),
            t(u"Stop"),
            t(u"Restart"),
            t(u"Start again"),
            t(u"5 minutes"),
            t(u"15 minutes"),
            t(u"25 minutes"),
            t(u"The sound could not be played")};
}
