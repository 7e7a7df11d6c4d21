// The window's widgets with their geometry, fonts and settings. Sizes are
// logical pixels; Qt scales them on dense screens.

#include "ui/TimerWindowUi.h"

#include "ui/DigitField.h"
#include "ui/SoundSwitch.h"
#include "ui/StartButton.h"
#include "ui/WindowTexts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QScreen>

namespace velto {

namespace {

// The family itself where it is installed, else DejaVu Sans, which has the
// same wide digits. Verdana and Tahoma are seldom installed on Linux, and a
// font naming a missing family costs a fallback search each time it is
// matched; asked once per family, every font names one that is there. Looked
// up in the list of installed families: QFontDatabase::hasFamily would first
// ask fontconfig what the name stands for, a match that costs the start-up a
// millisecond for each family.
QString installedFamily(const QString &family)
{
    static QHash<QString, QString> resolved;
    auto it = resolved.constFind(family);
    if (it == resolved.constEnd())
        it = resolved.insert(family, QFontDatabase::families().contains(family, Qt::CaseInsensitive)
                                         ? family
                                         : QStringLiteral("DejaVu Sans"));
    return *it;
}

QFont pixelFont(const QString &family, int pixels)
{
    QFont font(installedFamily(family));
    font.setPixelSize(pixels);
    return font;
}

DigitField *digitField(QWidget *parent, const char *name, int left)
{
    auto *edit = new DigitField(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(left, 0, 105, 95);
    edit->setFont(pixelFont(QStringLiteral("Verdana"), 80));
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->setText(QStringLiteral("00"));
    edit->setContextMenuPolicy(Qt::DefaultContextMenu);
    return edit;
}

QLabel *label(QWidget *parent, const char *name, QRect geometry, int pixels, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setFont(pixelFont(QStringLiteral("Verdana"), pixels));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return l;
}

} // namespace

void TimerWindowUi::setupUi(QWidget *window)
{
    // Fixed single border: title, system menu, minimise and close; no maximise.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(444, 130);
    window->setFont(pixelFont(QStringLiteral("Tahoma"), 13));
    // Each size drawn for itself, so the title bar's, the taskbar's and the
    // notification area's icons are sharp at every scale rather than the
    // 64-pixel one shrunk; the larger ones come from the desktop's icon theme
    // or the program file's own icon.
    // Read by the PNG reader itself: left to find the format, Qt would load
    // every image plug-in installed to ask it.
    QIcon icon;
    for (int size : {16, 20, 24, 32, 40, 48, 64})
        icon.addPixmap(
            QPixmap::fromImage(readPicture(QStringLiteral(":/icons/velto-%1.png").arg(size))));
    window->setWindowIcon(icon);
    // "No control focused" is the window itself holding the focus; only the
    // program puts it there.
    window->setFocusPolicy(Qt::NoFocus);

    // The colons and unit captions lie under the fields, which overlap them.
    firstColon = label(window, "firstColon", QRect(109, 8, 27, 73), 60, QStringLiteral(":"));
    secondColon = label(window, "secondColon", QRect(236, 8, 27, 73), 60, QStringLiteral(":"));
    hoursCaption = label(window, "hoursCaption", QRect(7, 95, 105, 30), 23, QString());
    minutesCaption = label(window, "minutesCaption", QRect(134, 95, 105, 30), 23, QString());
    secondsCaption = label(window, "secondsCaption", QRect(259, 95, 105, 30), 23, QString());

    hours = digitField(window, "hours", 8);
    minutes = digitField(window, "minutes", 134);
    seconds = digitField(window, "seconds", 261);
    hoursCaption->setBuddy(hours);
    minutesCaption->setBuddy(minutes);
    secondsCaption->setBuddy(seconds);

    // Start with an empty entry, start, stop: the two starts look alike.
    startStopPictures.add(QStringLiteral(":/images/start.png"));
    startStopPictures.add(QStringLiteral(":/images/start.png"));
    startStopPictures.add(QStringLiteral(":/images/stop.png"));
    startButton = new StartButton(startStopPictures, window);
    startButton->setObjectName(QStringLiteral("startButton"));
    startButton->setGeometry(372, 20, 64, 64);
    startButton->setCursor(Qt::ArrowCursor);

    soundPictures.add(QStringLiteral(":/images/bell-off.png"));
    soundPictures.add(QStringLiteral(":/images/bell-on.png"));
    soundSwitch = new SoundSwitch(soundPictures, window);
    soundSwitch->setObjectName(QStringLiteral("soundSwitch"));
    soundSwitch->setGeometry(388, 92, 32, 32);
    soundSwitch->setCursor(Qt::PointingHandCursor);

    QWidget::setTabOrder(startButton, minutes);
    QWidget::setTabOrder(minutes, seconds);
    QWidget::setTabOrder(seconds, hours);

    // Centred on the screen's work area.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void TimerWindowUi::applyTexts(const WindowTexts &texts)
{
    hoursCaption->setText(texts.hourCaption);
    minutesCaption->setText(texts.minCaption);
    secondsCaption->setText(texts.secCaption);
    hours->setAccessibleName(texts.hoursName);
    minutes->setAccessibleName(texts.minutesName);
    seconds->setAccessibleName(texts.secondsName);
    soundSwitch->setHints(texts.soundOff, texts.soundOn);
}

std::array<DigitFieldRow, 3> TimerWindowUi::digitRows() const
{
    return {
        DigitFieldRow{.field = hours,
                      .next = minutes,
                      .previous = seconds,
                      .caretOneInPrevious = false,
                      .highestTens = u'9',
                      .holdTo59 = false,
                      .advanceTo = minutes,
                      .mousePressRunsQueuedEvents = false},
        DigitFieldRow{.field = minutes,
                      .next = seconds,
                      .previous = hours,
                      .caretOneInPrevious = true,
                      .highestTens = u'5',
                      .holdTo59 = true,
                      .advanceTo = seconds,
                      .mousePressRunsQueuedEvents = true},
        DigitFieldRow{.field = seconds,
                      .next = hours,
                      .previous = minutes,
                      .caretOneInPrevious = true,
                      .highestTens = u'5',
                      .holdTo59 = true,
                      .advanceTo = nullptr,
                      .mousePressRunsQueuedEvents = true},
    };
}

} // namespace velto
