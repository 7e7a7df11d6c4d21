// Start, stop and the refresh tick of a countdown.

#include "ui/Unit1.h"

#include "countdown/EntryText.h"
#include "platform/Blanks.h"
#include "ui/ErrorBox.h"

#include <QCheckBox>

using namespace velto;

namespace {

// The field texts in the 8-bit form the entry is saved in.
QByteArray Ansi(const TEdit *edit)
{
    return edit->Text().toLocal8Bit();
}

} // namespace

// An unreadable or zero text leaves the previous duration in place without a word, so Button1Click
// tests the entry itself before it calls this.
void TForm1::SetDurationFromText(const QByteArray &text)
{
    std::uint32_t ms = 0;
    if (!ReadDuration(text, ms) || ms == 0)
        return;
    FStopwatch.duration = ms;
    FStopwatch.Reset(std::uint32_t(FNowMs));
}

// A field counts as zero when it is blank or exactly "00". A single "0" does not, so an entry of
// 0:0:0 passes here and is refused by the ms == 0 test in Button1Click.
bool TForm1::IsZeroEntry() const
{
    for (const TEdit *edit : {EditH, EditM, EditS}) {
        const QString text = edit->Text();
        if (!Trimmed(text.toLocal8Bit()).isEmpty() && text != QLatin1String("00"))
            return false;
    }
    return true;
}

void TForm1::StartWhenShown(const QStringList &entry)
{
    FStartWhenShown = true;
    FStartEntry = entry;
}

void TForm1::EnterAsAsked()
{
    // Anything but exactly three parts leaves the stored entry in the fields.
    if (FStartWhenShown && FStartEntry.size() == 3)
        Guarded([this] {
            EditH->SetText(FStartEntry[0]);
            EditM->SetText(FStartEntry[1]);
            EditS->SetText(FStartEntry[2]);
        });
}

void TForm1::StartAsAsked()
{
    if (!FStartWhenShown)
        return;
    // Cleared before the click, so a later call cannot start a second countdown.
    FStartWhenShown = false;
    // A countdown the user started before the first paint is left running.
    if (FStopwatch.IsRunning())
        return;
    Guarded([this] { Image1Click(Image1); });
}

void TForm1::Image1Click(QObject *)
{
    Button1Click(this);
}

// One handler both starts and stops: the stopwatch's running state decides. It still runs during
// the alarm, so a click then takes the stop branch.
void TForm1::Button1Click(QObject *)
{
    // A start that comes before the sounds were prepared waits for them.
    PrepareSounds();
    TimerFl->setEnabled(false);

    if (!FStopwatch.IsRunning()) {
        // Start.
        QWidget *focused = ActiveControl();
        // The field and caret must be read before FocusWindow takes the focus away; the stop
        // branch puts them back. With no digit field focused, the minutes at caret 0 are used.
        if (focused == EditH) {
            FFocusField = 0;
            FFocusCaret = EditH->SelStart();
        } else if (focused == EditM) {
            FFocusField = 1;
            FFocusCaret = EditM->SelStart();
        } else if (focused == EditS) {
            FFocusField = 2;
            FFocusCaret = EditS->SelStart();
        } else {
            FFocusField = 1;
            FFocusCaret = 0;
        }
        FocusWindow();
        PlayStartCue();

        const QByteArray entry = Ansi(EditH) + ':' + Ansi(EditM) + ':' + Ansi(EditS);
        std::uint32_t ms = 0;
        // An unreadable entry is refused like an all-zero one, so a start never
        // runs on a stale duration.
        if (IsZeroEntry() || !ReadDuration(entry, ms) || ms == 0)
            return;

        FEditedInAlarm = false;
        // The stop puts these texts back into the fields, and the alarm's notification shows them
        // as the duration.
        FSavedH = Ansi(EditH);
        FSavedM = Ansi(EditM);
        FSavedS = Ansi(EditS);
        TimerRef->setEnabled(false);
        FCounting = false;
        FAlarm = false;
        SetDurationFromText(entry);
        // The base is marked and FNowMs zeroed before Start, so the countdown begins at 0 on the
        // same clock the ticks read.
        MarkTickBase();
        FNowMs = 0;
        FStopwatch.Start(std::uint32_t(FNowMs));
        // Shows the starting time at once. FCounting is still false, so this call returns before
        // the progress and zero checks and leaves the timer off until it is enabled below.
        TimerRefTimer(this);
        // Under 100 seconds the progress runs in milliseconds, otherwise in percent: 90 s gives
        // 90000, 5 minutes gives 100.
        FProgressTotal = FStopwatch.duration < 100000u ? std::int32_t(FStopwatch.duration) : 100;
        FCounting = true;
        FAlarm = false;
        Image1->Show(ImageList1, 2);
        Image1->repaint();
        Image1->setToolTip(FTextStop);
        FocusWindow();
        for (TEdit *edit : {EditH, EditM, EditS})
            edit->SetReadOnly(true);
        FProgressShown = 1;
        if (FTaskbarList3) {
            FTaskbarList3->SetProgressState(this, TBPF_NORMAL);
            FTaskbarList3->SetProgressValue(this, 1, std::uint64_t(std::int64_t(FProgressTotal)));
        }
        TimerRef->setEnabled(true);
        Plat().HearOwnPropertyChanges(this, false);
        return;
    }

    // Stop.
    Plat().HearOwnPropertyChanges(this, true);
    FocusWindow();
    PlayStopCue();
    SilenceAlarm();
    FStopwatch.Stop(std::uint32_t(FNowMs));
    TimerRef->setEnabled(false);
    FCounting = false;
    FAlarm = false;
    // Digits typed during the alarm are kept as the next entry; otherwise the texts saved at the
    // start replace the counted-down ones.
    if (!FEditedInAlarm) {
        TEdit *const edits[] = {EditH, EditM, EditS};
        const QByteArray saved[] = {FSavedH, FSavedM, FSavedS};
        int start[3], length[3];
        for (int i = 0; i < 3; ++i) {
            start[i] = edits[i]->SelStart();
            length[i] = edits[i]->SelLength();
        }
        for (int i = 0; i < 3; ++i)
            edits[i]->SetText(QString::fromLocal8Bit(saved[i]));
        for (int i = 0; i < 3; ++i) {
            edits[i]->SetSelStart(start[i]);
            edits[i]->SetSelLength(length[i]);
        }
    }
    Image1->Show(ImageList1, 1);
    Image1->setToolTip(FTextStart);
    for (TEdit *edit : {EditH, EditM, EditS})
        edit->SetReadOnly(false);
    setWindowTitle(FTitleText);
    TEdit *const back = FFocusField == 0 ? EditH : FFocusField == 2 ? EditS : EditM;
    back->setFocus(Qt::OtherFocusReason);
    back->SetSelStart(FFocusCaret);
}

void TForm1::TimerRefTimer(QObject *)
{
    // Off while the tick works and on again only at its end, so the early returns, at the first
    // display and at zero, leave it stopped.
    TimerRef->setEnabled(false);
    FNowMs = TicksSinceBase();
    const QByteArray text = FStopwatch.TimeText(std::uint32_t(FNowMs));
    // Nine ticks in ten change nothing that is shown. A field is written,
    // and so repainted, only when its text changes (SetText), the caption
    // likewise: each new caption goes to the window manager, which answers
    // with events of its own.
    EditH->SetText(QString::fromLatin1(text.mid(0, 2)));
    EditM->SetText(QString::fromLatin1(text.mid(3, 2)));
    EditS->SetText(QString::fromLatin1(text.mid(6, 2)));
    const QString caption = EditH->Text() + u':' + EditM->Text() + u':' + EditS->Text();
    if (caption != windowTitle())
        setWindowTitle(caption);
    if (!FCounting)
        return;

    // Progress: whole percent for long countdowns, milliseconds for short ones.
    const std::uint32_t d = FStopwatch.duration;
    const std::uint32_t e = d - FStopwatch.ReadMs(std::uint32_t(FNowMs));
    if (FProgressTotal == 100 && d > 100) {
        // For 5 minutes d / 100 is 3000, so 150000 ms elapsed gives p = 50 and the bar is set to
        // 51 of 100. It moves only when p grows.
        const std::uint32_t p = e / (d / 100);
        if (p > std::uint32_t(FProgressShown)) {
            FProgressShown = std::int32_t(p);
            if (FTaskbarList3)
                FTaskbarList3->SetProgressValue(this, p + 1, 100);
        }
    } else if (std::int32_t(e) != FProgressShown) {
        FProgressShown = std::int32_t(e);
        if (FTaskbarList3) {
            const std::int32_t completed = FProgressTotal / 100 + std::int32_t(e);
            const std::int32_t total = FProgressTotal - 1000;
            FTaskbarList3->SetProgressValue(this, std::uint64_t(std::int64_t(completed)),
                                            std::uint64_t(std::int64_t(total)));
        }
    }

    // Zero is judged by the texts shown, not by the milliseconds left, so the alarm starts on the
    // tick that displays 00:00:00.
    if (EditH->Text() == QLatin1String("00") && EditM->Text() == QLatin1String("00") &&
        EditS->Text() == QLatin1String("00")) {
        Plat().HearOwnPropertyChanges(this, true);
        StartAlarm();
        return;
    }
    TimerRef->setEnabled(true);
}
