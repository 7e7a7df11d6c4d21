// The alarm at zero, the start and stop cues and the sound switch.

#include "ui/Unit1.h"

#include "countdown/EntryText.h"
#include "ui/ErrorBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>

using namespace velto;

namespace {

// Flash ticks of one alarm: 259200 + 1 ticks of 330 ms, almost a day.
constexpr int kFlashCount = 259200;
// Polls of the alarm sound loop: 2000 of 150 ms, about five minutes.
constexpr int kPollCount = 2000;

// Only an idle player is started; the mode is asked afresh each time, as it
// may change between two questions.
bool IsIdle(const WavePlayer *player)
{
    return player->Mode() == PlayerMode::Open || player->Mode() == PlayerMode::Paused ||
           player->Mode() == PlayerMode::Stopped;
}

// The notification's texts, in the window's language.
struct NotificationTexts {
    const char16_t *summary, *stop, *restart;
};
const NotificationTexts kRussianNotification = {u"Время вышло", u"Остановить", u"Заново"};
const NotificationTexts kEnglishNotification = {u"Time is up", u"Stop", u"Restart"};

// The alarm's notification: the title, the entered duration as HH:MM:SS (the
// texts the fields held at the start), the stop and the restart actions.
Notification AlarmNotification(const QByteArray &h, const QByteArray &m, const QByteArray &s)
{
    const NotificationTexts &t =
        TForm1::RussianInterface() ? kRussianNotification : kEnglishNotification;
    std::uint32_t ms = 0;
    ReadDuration(h + ':' + m + ':' + s, ms);
    const std::uint32_t sec = ms / 1000;
    return {QString::fromUtf16(t.summary),
            QString::asprintf("%02u:%02u:%02u", sec / 3600, sec / 60 % 60, sec % 60),
            QString::fromUtf16(t.stop), QString::fromUtf16(t.restart)};
}

} // namespace

void TForm1::ArmSoundLoop()
{
    if (JvThreadTimer1->Tag != 0)
        return;
    JvThreadTimer1->Tag = 1;
    JvThreadTimer1->setInterval(1);
    JvThreadTimer1->setEnabled(true);
}

void TForm1::DisarmSoundLoop()
{
    JvThreadTimer1->setEnabled(false);
    JvThreadTimer1->Tag = 0;
}

void TForm1::SetAlarmColour(const QColor &colour)
{
    // No colour means the theme's own text colour: black on a light theme,
    // and readable on a dark one, where the fields show the dark window colour.
    const auto wanted = [&colour](const QWidget *w, QPalette::ColorRole role) {
        return colour.isValid() ? colour : QApplication::palette(w).color(role);
    };
    // Every flash tick asks for red, and a new palette is costly even when
    // it is the same: repaint only what changes.
    const auto has = [&wanted](const QWidget *w, QPalette::ColorRole role) {
        return w->palette().color(role) == wanted(w, role);
    };
    if (has(EditH, QPalette::Text) && has(EditM, QPalette::Text) && has(EditS, QPalette::Text) &&
        has(Label1, QPalette::WindowText) && has(Label2, QPalette::WindowText))
        return;
    for (TEdit *edit : {EditH, EditM, EditS}) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Text, wanted(edit, QPalette::Text));
        edit->setPalette(p);
    }
    for (QLabel *label : {Label1, Label2}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, wanted(label, QPalette::WindowText));
        label->setPalette(p);
    }
}

void TForm1::StartAlarm()
{
    FAlarm = true;
    for (TEdit *edit : {EditH, EditM, EditS})
        edit->SetReadOnly(false);
    if (FTaskbarList3)
        FTaskbarList3->SetProgressState(this, TBPF_ERROR);
    if (CheckBoxBell->isChecked())
        ArmSoundLoop();
    else
        DisarmSoundLoop();
    TimerFl->setEnabled(false);
    TimerFl->Tag = kFlashCount;
    TimerFl->setEnabled(true);
    // Where the window system activates the window later, the activation
    // gives the start button the focus after this handler took it away.
    FUnfocusOnActivation = !isActiveWindow();
    Plat().SetForegroundWindow(this);
    Plat().SetWindowTopMost(this, true);
    // Desktops without a launcher entry still mark the taskbar button.
    Plat().Alert(this);
    FocusWindow();
    // Seen where the window is not: on another workspace, minimised, or where
    // the window system lets no program come to the front by itself. Stop is
    // a click on the start picture, Restart a second click after it, which
    // starts what the stop left in the fields; during this alarm only.
    Plat().ShowNotification(this, AlarmNotification(FSavedH, FSavedM, FSavedS),
                            [form = QPointer<TForm1>(this)](NotificationAction action) {
                                if (!form || !form->FAlarm)
                                    return;
                                Guarded([&form, action] {
                                    form->Image1Click(form->Image1);
                                    if (action == NotificationAction::Restart && form &&
                                        !form->FStopwatch.IsRunning())
                                        form->Image1Click(form->Image1);
                                });
                            });
}

void TForm1::TimerFlTimer(QObject *)
{
    TimerFl->setEnabled(false);
    setWindowTitle(TimerFl->Tag % 2 != 0 ? QStringLiteral("00:00:00") : QStringLiteral("!!!"));
    SetAlarmColour(Qt::red);
    if (TimerFl->Tag > 0) {
        --TimerFl->Tag;
        TimerFl->setEnabled(true);
    } else {
        TimerFl->Tag = 0;
    }
}

void TForm1::JvThreadTimer1Timer(QObject *)
{
    JvThreadTimer1->setEnabled(false);
    // A player whose file failed to open was reported at start-up; the loop
    // goes on without it.
    if (MediaPlayer2->isOpen()) {
        if (MediaPlayer2->Mode() == PlayerMode::Playing)
            Plat().Sleep(5);
        if (FStopwatch.IsRunning() && CheckBoxBell->isChecked() && IsIdle(MediaPlayer2.get()))
            MediaPlayer2->Play();
    }
    if (JvThreadTimer1->Tag > 0 && JvThreadTimer1->Tag < kPollCount) {
        JvThreadTimer1->setInterval(150);
        ++JvThreadTimer1->Tag;
        JvThreadTimer1->setEnabled(true);
    }
}

void TForm1::PlayCue(WavePlayer *stopPlayer, WavePlayer *cuePlayer)
{
    if (!CheckBoxBell->isChecked())
        return;
    // Unopened players were reported at start-up and are skipped, so a start
    // or stop never fails on a missing sound.
    if (stopPlayer->isOpen())
        stopPlayer->Stop();
    if (!cuePlayer->isOpen())
        return;
    if (cuePlayer->Mode() == PlayerMode::Playing)
        Plat().Sleep(5);
    if (IsIdle(cuePlayer))
        cuePlayer->Play();
}

void TForm1::SilenceAlarm()
{
    FUnfocusOnActivation = false;
    Plat().CloseNotification();
    Plat().SetWindowTopMost(this, false);
    if (FTaskbarList3)
        FTaskbarList3->SetProgressState(this, TBPF_NOPROGRESS);
    DisarmSoundLoop();
    TimerFl->Tag = 0;
    SetAlarmColour(QColor());
}

void TForm1::Image2Click(QObject *)
{
    CheckBoxBell->setChecked(!CheckBoxBell->isChecked());
}

void TForm1::CheckBoxBellClick(QObject *)
{
    const bool on = CheckBoxBell->isChecked();
    Image2->Show(ImageList2, on ? 1 : 0);
    Image2->setToolTip(on ? FTextSoundOn : FTextSoundOff);
    if (on && TimerFl->Tag != 0)
        ArmSoundLoop();
    else
        DisarmSoundLoop();
}
