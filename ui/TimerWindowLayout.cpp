// The window's widgets with their geometry, fonts and settings. Sizes are
// logical pixels; Qt scales them on dense screens.

#include "ui/TimerWindow.h"

#include "ui/Accessibility.h"
#include "ui/ErrorBox.h"
#include "ui/KeyFilter.h"
#include "ui/StartButton.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QScreen>

using namespace velto;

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

void TimerWindow::createWidgets()
{
    // Fixed single border: title, system menu, minimise and close; no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(444, 130);
    setFont(pixelFont(QStringLiteral("Tahoma"), 13));
    setWindowIcon(QPixmap::fromImage(readPicture(QStringLiteral(":/icons/velto-64.png"))));
    // "No control focused" is the window itself holding the focus; only the
    // program puts it there.
    setFocusPolicy(Qt::NoFocus);

    // The colons and unit captions lie under the fields, which overlap them.
    m_firstColon = label(this, "firstColon", QRect(109, 8, 27, 73), 60, QStringLiteral(":"));
    m_secondColon = label(this, "secondColon", QRect(236, 8, 27, 73), 60, QStringLiteral(":"));
    m_hoursCaption = label(this, "hoursCaption", QRect(7, 95, 105, 30), 23, QString());
    m_minutesCaption = label(this, "minutesCaption", QRect(134, 95, 105, 30), 23, QString());
    m_secondsCaption = label(this, "secondsCaption", QRect(259, 95, 105, 30), 23, QString());

    m_hours = digitField(this, "hours", 8);
    m_minutes = digitField(this, "minutes", 134);
    m_seconds = digitField(this, "seconds", 261);
    bindDigitFields();
    m_hoursCaption->setBuddy(m_hours);
    m_minutesCaption->setBuddy(m_minutes);
    m_secondsCaption->setBuddy(m_seconds);

    m_startStop = new ClickablePicture(this);
    m_startStop->setObjectName(QStringLiteral("startStop"));
    m_startStop->setGeometry(372, 20, 64, 64);
    m_startStop->setCursor(Qt::ArrowCursor);
    connect(m_startStop, &ClickablePicture::clicked, this,
            [this] { guarded([this] { toggleCountdown(); }); });

    m_soundSwitch = new ClickablePicture(this);
    m_soundSwitch->setObjectName(QStringLiteral("soundSwitch"));
    m_soundSwitch->setGeometry(388, 92, 32, 32);
    m_soundSwitch->setCursor(Qt::PointingHandCursor);
    connect(m_soundSwitch, &ClickablePicture::clicked, this,
            [this] { guarded([this] { toggleSound(); }); });

    for (int n = 0; n < 3; ++n)
        m_startStopPictures.add(QStringLiteral(":/images/imagelist1_%1.png").arg(n));
    for (int n = 0; n < 2; ++n)
        m_soundPictures.add(QStringLiteral(":/images/imagelist2_%1.png").arg(n));

    m_startButton = new StartButton(QStringLiteral("Старт"), this);
    m_startButton->setObjectName(QStringLiteral("startButton"));
    m_startButton->setGeometry(-200, -200, 75, 25);
    m_startButton->setFocusPolicy(Qt::StrongFocus);
    m_startButton->setAutoDefault(false);
    connect(m_startButton, &QPushButton::clicked, this,
            [this] { guarded([this] { toggleCountdown(); }); });
    connect(m_startButton, &StartButton::entered, this,
            [this] { guarded([this] { updateStartPicture(); }); });
    connect(m_startButton, &StartButton::left, this,
            [this] { guarded([this] { updateStartPicture(); }); });

    m_soundCheck = new QCheckBox(QStringLiteral("Звук"), this);
    m_soundCheck->setObjectName(QStringLiteral("soundCheck"));
    m_soundCheck->setGeometry(-200, -200, 57, 17);
    m_soundCheck->setFocusPolicy(Qt::NoFocus);
    m_soundCheck->hide();
    connect(m_soundCheck, &QCheckBox::toggled, this,
            [this] { guarded([this] { onSoundSwitched(); }); });

    // To a screen reader the pictures are the push button and the check box the
    // user operates. The switch behind the bell stays hidden from it; the
    // start button, which holds the keyboard focus, is named like the picture.
    accessibleAsButton(m_startStop, m_startButton);
    accessibleAsCheckBox(m_soundSwitch, m_soundCheck);

    m_sound = std::make_unique<AlarmSound>([this] { return m_stopwatch.isRunning(); });
    m_signal = std::make_unique<AlarmSignal>(
        this, QList<QWidget *>{m_hours, m_minutes, m_seconds, m_firstColon, m_secondColon});
    m_tick = platform().createTimer(kTickMs);
    m_tick->onTimeout = [this] { guarded([this] { tick(); }); };

    m_keyFilter = new KeyFilter(this);
    m_keyFilter->onKey = [this](QKeyEvent *key) { handleKey(key); };
    createStoredValues();

    setTabOrder(m_startButton, m_minutes);
    setTabOrder(m_minutes, m_seconds);
    setTabOrder(m_seconds, m_hours);

    // Centred on the screen's work area.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TimerWindow::bindDigitFields()
{
    m_digitRules.setRows({
        DigitFieldRow{.field = m_hours,
                      .next = m_minutes,
                      .previous = m_seconds,
                      .caretOneInPrevious = false,
                      .highestTens = u'9',
                      .holdTo59 = false,
                      .advanceTo = m_minutes,
                      .preamble = AlarmPreamble::CollapseSelection,
                      .mouseDownProcessesEvents = false},
        DigitFieldRow{.field = m_minutes,
                      .next = m_seconds,
                      .previous = m_hours,
                      .caretOneInPrevious = true,
                      .highestTens = u'5',
                      .holdTo59 = true,
                      .advanceTo = m_seconds,
                      .preamble = AlarmPreamble::MoveCaretOn,
                      .mouseDownProcessesEvents = true},
        DigitFieldRow{.field = m_seconds,
                      .next = m_hours,
                      .previous = m_minutes,
                      .caretOneInPrevious = true,
                      .highestTens = u'5',
                      .holdTo59 = true,
                      .advanceTo = nullptr,
                      .preamble = AlarmPreamble::CollapseSelection,
                      .mouseDownProcessesEvents = true},
    });
}
