#include "ui/Unit1.h"

#include "settings/FormStorage.h"
#include "ui/ErrorBox.h"
#include "ui/Version.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

using namespace velto;

TForm1 *Form1 = nullptr;

namespace {

struct LanguageTexts {
    const char16_t *hour, *min, *sec, *title, *start, *soundOff, *soundOn, *stop;
    // The fields' names for assistive technology: the captions label the
    // fields too, but are abbreviations, which a screen reader misreads.
    const char16_t *hours, *minutes, *seconds;
};

// The credit line after the title, the same in both languages.
#define VELTO_CREDIT u" (Velto " VELTO_VERSION_SHORT " \u00b7 Space/Enter: start/stop)"

const LanguageTexts kRussian = {
    u"час",       u"мин",        u"сек",        u"Таймер обратного отсчёта" VELTO_CREDIT,
    u"Запустить", u"Без звонка", u"Со звонком", u"Остановить",
    u"часы",      u"минуты",     u"секунды"};
const LanguageTexts kEnglish = {u"hour",        u"min",
                                u"sec",         u"Countdown timer" VELTO_CREDIT,
                                u"Start",       u"Without a call",
                                u"With a call", u"Stop",
                                u"hours",       u"minutes",
                                u"seconds"};

constexpr std::uint16_t kLangRussian = 0x19;

} // namespace

bool TForm1::RussianInterface()
{
    // The primary language of the user's language id.
    return (Plat().GetUserDefaultLangID() & 0x3FF) == kLangRussian;
}

TForm1::TForm1(QWidget *parent)
    : TForm1(QCoreApplication::applicationDirPath(), UserConfigDir(), parent)
{
}

TForm1::TForm1(const QString &settingsExeDir, const QString &settingsConfigDir, QWidget *parent)
    : QWidget(parent), FSettingsExeDir(settingsExeDir), FSettingsConfigDir(settingsConfigDir)
{
    Form1 = this;
    CreateComponents();
    LoadSettings();

    // 1, 2: the stopwatch and the texts start empty, and the taskbar
    // references null (member initialisers).

    // 3: the version number, minor part scaled below 1.
    OsVersion version;
    if (!Plat().QueryOsVersion(version))
        version = OsVersion{};
    float v = float(version.minor);
    while (v >= 1.0f)
        v *= 0.1f;
    FWinVersion = float(version.major) + v;

    // 4: the language.
    const LanguageTexts &t = RussianInterface() ? kRussian : kEnglish;
    LabelH->setText(QString::fromUtf16(t.hour));
    LabelM->setText(QString::fromUtf16(t.min));
    LabelS->setText(QString::fromUtf16(t.sec));
    EditH->setAccessibleName(QString::fromUtf16(t.hours));
    EditM->setAccessibleName(QString::fromUtf16(t.minutes));
    EditS->setAccessibleName(QString::fromUtf16(t.seconds));
    FTitleText = QString::fromUtf16(t.title);
    FTextStart = QString::fromUtf16(t.start);
    FTextSoundOff = QString::fromUtf16(t.soundOff);
    FTextSoundOn = QString::fromUtf16(t.soundOn);
    FTextStop = QString::fromUtf16(t.stop);

    // 5: the taskbar progress interface.
    if (FWinVersion > 5.9f) {
        FComInitialized = Succeeded(Plat().CoInitialize());
        if (FComInitialized) {
            if (!Succeeded(Plat().CoCreateTaskbarList(&FTaskbarList))) {
                FTaskbarList = nullptr;
            } else if (!Succeeded(FTaskbarList->QueryInterface3(&FTaskbarList3))) {
                FTaskbarList3 = nullptr;
                FTaskbarList->Release();
                FTaskbarList = nullptr;
            }
        }
    }

    // An error in the creation handler is shown; the window is still created.
    try {
        FormCreate(this);
    } catch (...) {
        ShowException(std::current_exception());
    }
}

TForm1::~TForm1()
{
    // The timers must not call into a half-destroyed window.
    TimerRef->OnTimer = nullptr;
    TimerFl->OnTimer = nullptr;
    JvThreadTimer1->OnTimer = nullptr;
    ApplicationEvents1->OnMessage = nullptr;
    ApplicationEvents1->OnActivate = nullptr;
    Button1->OnEnter = nullptr;
    Button1->OnExit = nullptr;
    // Nor the fields, which may still lose the focus while the window goes.
    for (TEdit *edit : {EditH, EditM, EditS}) {
        edit->OnChange = nullptr;
        edit->OnEnter = nullptr;
        edit->OnExit = nullptr;
        edit->OnKeyPress = nullptr;
        edit->OnKeyDown = nullptr;
        edit->OnKeyUp = nullptr;
        edit->OnMouseDown = nullptr;
    }
    // A window destroyed without being closed still gives the taskbar back.
    ReleaseTaskbar();
    SaveSettingsAtDestroy();
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate(QObject *)
{
    // 1: Qt paints every window double-buffered.
    setWindowTitle(FTitleText);
    FStopwatch.countdownMode = true;
    SetFieldBackground();
    Button1->move(-200, Button1->y());
    Button1->move(-200, -200);
    CheckBoxBell->move(-200, CheckBoxBell->y());
    CheckBoxBell->move(-200, -200);
    {
        const QSignalBlocker quiet(CheckBoxBell);
        CheckBoxBell->setChecked(false);
    }
    FCounting = false;
    FAlarm = false;
    Image1->Show(ImageList1, 0);
    Image1->setToolTip(FTextStart);
    Image2->Show(ImageList2, 0);
    Image2->setToolTip(FTextSoundOff);
    FNowMs = 0;
    // The sound files follow once the window is on the screen: their writes,
    // pauses and the first connection to the sound server would only hold
    // back the first paint (PrepareSounds).
}

void TForm1::PrepareSounds()
{
    if (FSounds != SoundsState::Waiting)
        return;
    FSounds = SoundsState::Preparing;
    Guarded([this] {
        PrepareSound(QStringLiteral("SoundTime.wav"), "WAV2", MediaPlayer2.get());
        PrepareSound(QStringLiteral("Start.wav"), "WAV1", MediaPlayer1.get());
        PrepareSound(QStringLiteral("Stop.wav"), "WAV3", MediaPlayer3.get());
    });
    FSounds = SoundsState::Ready;
}

// Writes the built-in sound when no file of that name is in the current
// directory, then opens the player on it. A user's own file is never touched.
void TForm1::PrepareSound(const QString &fileName, const char *resource, WavePlayer *player)
{
    QString writeError;
    if (!QFileInfo(fileName).isFile()) {
        QFile source(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(resource)));
        QFile target(fileName);
        // NewOnly creates the file or fails: it never follows a symbolic link
        // and never truncates what someone else put there.
        if (source.open(QIODevice::ReadOnly) &&
            target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QByteArray bytes = source.readAll();
            const bool written = target.write(bytes) == bytes.size() && target.flush();
            if (!written)
                writeError = target.errorString();
            target.close();
            // A half-written sound would be kept forever; leave none.
            if (!written)
                target.remove();
        } else {
            writeError = target.errorString();
        }
    }
    Plat().Sleep(10);
    // Where nothing stands under that name, the reason is the failed write
    // (a read-only folder, a full disk), not a missing file.
    const QFileInfo placed(fileName);
    if (!writeError.isEmpty() && !placed.exists() && !placed.isSymLink())
        throw Error(QStringLiteral("Cannot write \"%1\" in the current folder: %2")
                        .arg(fileName, writeError));
    player->setFileName(fileName);
    player->Open();
}

void TForm1::FormClose(QObject *)
{
    // A countdown or an alarm is stopped first, which puts the entry back, so
    // the file keeps the entry rather than the time left that the close query
    // saved. An error here (a stop cue that cannot play) leaves the window open.
    if (FStopwatch.IsRunning()) {
        Button1Click(this);
        Plat().Sleep(10);
        ProcessMessages();
        Plat().Sleep(50);
        JvFormStorage1->SaveFormPlacement();
    }
    ReleaseTaskbar();
}

void TForm1::ReleaseTaskbar()
{
    if (FWinVersion > 5.9f && FComInitialized) {
        if (FTaskbarList3) {
            FTaskbarList3->Release();
            FTaskbarList3 = nullptr;
        }
        if (FTaskbarList) {
            FTaskbarList->Release();
            FTaskbarList = nullptr;
        }
        Plat().CoUninitialize();
        FComInitialized = false;
    }
}

void TForm1::closeEvent(QCloseEvent *e)
{
    // The window stays open when the close query or the close handler fails.
    e->ignore();
    const bool closed = Guarded([this] {
        // The close query: the values as they are shown now.
        JvFormStorage1->SaveFormPlacement();
        FormClose(this);
    });
    if (closed)
        e->accept();
}

bool TForm1::event(QEvent *e)
{
    if (e->type() == QEvent::Paint && !FSoundsQueued) {
        // Queued behind this paint, so the picture reaches the screen first;
        // so is a start asked for on the command line, which would prepare
        // the sounds itself.
        FSoundsQueued = true;
        QTimer::singleShot(0, this, [this] {
            PrepareSounds();
            StartAsAsked();
        });
    }
    if (e->type() == QEvent::ApplicationPaletteChange) {
        // A new theme: the colours taken from the old one follow it, the
        // alarm's red stays.
        const bool result = QWidget::event(e);
        const bool red = EditH->palette().color(QPalette::Text) == QColor(Qt::red);
        SetFieldBackground();
        SetAlarmColour(red ? QColor(Qt::red) : QColor());
        return result;
    }
    if (e->type() == QEvent::WindowActivate) {
        // Activated with no control focused: the first of the tab order.
        const bool result = QWidget::event(e);
        if (!ActiveControl())
            Button1->setFocus(Qt::TabFocusReason);
        if (FUnfocusOnActivation) {
            FUnfocusOnActivation = false;
            FocusWindow();
        }
        return result;
    }
    return QWidget::event(e);
}

void TForm1::SetFieldBackground()
{
    // The fields show the window's colour, not the theme's field colour.
    for (TEdit *edit : {EditH, EditM, EditS}) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        edit->setPalette(p);
    }
}

QWidget *TForm1::ActiveControl() const
{
    QWidget *w = focusWidget();
    return w == this ? nullptr : w;
}

void TForm1::FocusWindow()
{
    setFocus(Qt::OtherFocusReason);
}
