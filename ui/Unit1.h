#pragma once

// The one main window: its components, its state and its event handlers.
// Handlers are grouped by concern: Unit1.cpp (state, creation, close),
// Unit1Layout.cpp (components and geometry), Unit1Countdown.cpp (start, stop,
// refresh tick), Unit1Alarm.cpp (alarm, cues, sound switch), Unit1Fields.cpp
// (the digit fields' rows and bindings; their rules are in DigitFields.cpp),
// Unit1Shortcuts.cpp (Space, Enter and the arrows window-wide, the start button),
// Unit1Settings.cpp (the settings file: its components, the restore at the
// first showing, the save at destruction).

#include "countdown/Classstopwatch.h"
#include "platform/Platform.h"
#include "ui/ApplicationEvents.h"
#include "ui/DigitFields.h"
#include "ui/Pictures.h"
#include "ui/TButton.h"
#include "ui/TEdit.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>

class QCheckBox;
class QKeyEvent;
class QLabel;

namespace velto {
class JvAppIniFileStorage;
class JvFormStorage;
} // namespace velto

class TForm1 : public QWidget, private DigitFieldHost {
    Q_OBJECT

public:
    // Whether the interface speaks Russian: the user's language is Russian.
    static bool RussianInterface();
    // The settings file lies beside the executable, or in the user's
    // configuration folder when it cannot (see JvAppIniFileStorage).
    explicit TForm1(QWidget *parent = nullptr);
    TForm1(const QString &settingsExeDir, const QString &settingsConfigDir,
           QWidget *parent = nullptr);
    ~TForm1() override;

    // The end of the application or of the user's session (a log-off, a
    // shutdown): the window closes like the close box if it is still open,
    // and the settings file is written now, since the process may be ended
    // as soon as this returns. Nothing is written again after it.
    void EndSession();

    // Components, in the order of the window description.
    TEdit *EditH;
    TEdit *EditM;
    TEdit *EditS;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *LabelH;
    QLabel *LabelM;
    QLabel *LabelS;
    TImage *Image2;
    ImageList ImageList2;
    TButton *Button1;
    QCheckBox *CheckBoxBell;
    std::unique_ptr<velto::WavePlayer> MediaPlayer2;
    std::unique_ptr<velto::Timer> TimerRef;
    std::unique_ptr<velto::Timer> JvThreadTimer1;
    std::unique_ptr<velto::Timer> TimerFl;
    QObject *XPManifest1; // the visual-styles marker: Qt styles natively
    TImage *Image1;
    ImageList ImageList1;
    TApplicationEvents *ApplicationEvents1;
    std::unique_ptr<velto::WavePlayer> MediaPlayer1;
    std::unique_ptr<velto::WavePlayer> MediaPlayer3;
    velto::JvFormStorage *JvFormStorage1;
    velto::JvAppIniFileStorage *JvAppIniFileStorage1;

    // Event handlers.
    void FormCreate(QObject *Sender);
    void FormClose(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Image1Click(QObject *Sender);
    void TimerRefTimer(QObject *Sender);
    void TimerFlTimer(QObject *Sender);
    void JvThreadTimer1Timer(QObject *Sender);
    void Image2Click(QObject *Sender);
    void CheckBoxBellClick(QObject *Sender);
    void Button1Enter(QObject *Sender);
    void Button1Exit(QObject *Sender);
    void ApplicationEvents1Activate(QObject *Sender);
    void ApplicationEvents1Message(QKeyEvent *Msg, bool &Handled);

    // The digit fields' events: one rule set, each handler passing its
    // field's row (Unit1Fields.cpp binds them).
    void EditHKeyPress(QChar &Key) { FDigitRules.KeyPress(FRowH, Key); }
    void EditMKeyPress(QChar &Key) { FDigitRules.KeyPress(FRowM, Key); }
    void EditSKeyPress(QChar &Key) { FDigitRules.KeyPress(FRowS, Key); }
    void EditHChange() { FDigitRules.Change(FRowH); }
    void EditMChange() { FDigitRules.Change(FRowM); }
    void EditSChange() { FDigitRules.Change(FRowS); }
    void EditHKeyDown(Qt::Key Key, bool &Handled) { FDigitRules.KeyDown(FRowH, Key, Handled); }
    void EditMKeyDown(Qt::Key Key, bool &Handled) { FDigitRules.KeyDown(FRowM, Key, Handled); }
    void EditSKeyDown(Qt::Key Key, bool &Handled) { FDigitRules.KeyDown(FRowS, Key, Handled); }
    void EditHKeyUp(Qt::Key Key) { FDigitRules.KeyUp(FRowH, Key); }
    void EditMKeyUp(Qt::Key Key) { FDigitRules.KeyUp(FRowM, Key); }
    void EditSKeyUp(Qt::Key Key) { FDigitRules.KeyUp(FRowS, Key); }
    void EditHEnter() { FDigitRules.Enter(FRowH); }
    void EditMEnter() { FDigitRules.Enter(FRowM); }
    void EditSEnter() { FDigitRules.Enter(FRowS); }
    void EditHExit() { FDigitRules.Exit(FRowH); }
    void EditMExit() { FDigitRules.Exit(FRowM); }
    void EditSExit() { FDigitRules.Exit(FRowS); }
    void EditHMouseDown() { FDigitRules.MouseDown(FRowH); }
    void EditMMouseDown() { FDigitRules.MouseDown(FRowM); }
    void EditSMouseDown() { FDigitRules.MouseDown(FRowS); }

    // The control with the keyboard focus, or none when the window holds it.
    QWidget *ActiveControl() const;

    // Starts a countdown as soon as the window is first shown, as a click on
    // the start picture would. The entry (hours, minutes, seconds) goes into
    // the fields as the stored settings come in at the show, as typed, so it
    // is what the first paint shows and the close stores; with none, the
    // stored entry starts. The click comes right after the first paint.
    void StartWhenShown(const QStringList &entry);

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool focusNextPrevChild(bool next) override;

    // Shared operations.
    void SetDurationFromText(const QByteArray &text);
    bool IsZeroEntry() const;
    void StartAlarm();
    void SilenceAlarm();
    void PlayCue(velto::WavePlayer *stopPlayer, velto::WavePlayer *cuePlayer);
    // With the sound on: cuts the stop cue short and plays the start cue.
    void PlayStartCue() { PlayCue(MediaPlayer3.get(), MediaPlayer1.get()); }
    // With the sound on: cuts the start cue short and plays the stop cue.
    void PlayStopCue() { PlayCue(MediaPlayer1.get(), MediaPlayer3.get()); }
    void ArmSoundLoop();
    void DisarmSoundLoop();
    // Handles every event already waiting, the character of the key press
    // being handled included.
    void ProcessMessages() override;
    // Writes and opens the three sound files, once: right after the window's
    // first paint, or earlier when a start comes first. A player that cannot
    // open is reported in the standard error box and the sounds after it are
    // left closed.
    void PrepareSounds();

    // Private state.
    bool FCounting = false;
    bool FAlarm = false;
    bool FEditedInAlarm = false;
    std::uint64_t FNowMs = 0;
    Stopwatch FStopwatch;
    std::int32_t FProgressShown = 0;
    std::int32_t FProgressTotal = 0;
    QByteArray FSavedH;
    QByteArray FSavedM;
    QByteArray FSavedS;
    std::int32_t FFocusField = 0;
    std::int32_t FFocusCaret = 0;
    float FWinVersion = 0.0f;
    QString FTitleText;
    QString FTextStart;
    QString FTextSoundOff;
    QString FTextSoundOn;
    QString FTextStop;
    enum class SoundsState { Waiting, Preparing, Ready };
    SoundsState FSounds = SoundsState::Waiting;
    velto::TaskbarList *FTaskbarList = nullptr;
    bool FComInitialized = false;
    velto::TaskbarList3 *FTaskbarList3 = nullptr;

    // The per-field table of the digit rules.
    DigitFieldRow FRowH{};
    DigitFieldRow FRowM{};
    DigitFieldRow FRowS{};
    DigitFieldRules FDigitRules{*this};

private:
    bool InAlarm() const override { return FAlarm; }
    void MarkEditedInAlarm() override { FEditedInAlarm = true; }
    void FocusNoControl() override { FocusWindow(); }
    void CreateComponents();
    void CreateFormStorage();
    void LoadSettings();
    void RestoreSettings();
    void EnterAsAsked();
    void StartAsAsked();
    void SaveSettingsAtDestroy();
    static QString UserConfigDir();
    void BindDigitFields();
    void PrepareSound(const QString &fileName, const char *resource, velto::WavePlayer *player);
    void SetFieldBackground();
    // The digits' and colons' colour; an invalid colour restores the theme's.
    void SetAlarmColour(const QColor &colour);
    void FocusWindow();
    // The alarm raised a window that was not active; the activation, which
    // may come later, must leave no control focused again.
    bool FUnfocusOnActivation = false;
    void ReleaseTaskbar();

    QString FSettingsExeDir;
    QString FSettingsConfigDir;
    bool FShownOnce = false;
    bool FStartWhenShown = false;
    QStringList FStartEntry;
    bool FSoundsQueued = false;
};

// The window, from the moment its construction begins.
extern TForm1 *Form1;
