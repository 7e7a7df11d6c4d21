#include "TestFiles.h"
#include "TestWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

using namespace velto;

namespace {

// The window shown with the sound switched as asked, its one-second countdown
// just run out: the alarm is on, no flash has come yet, and the calls so far
// are forgotten.
TestWindow &alarmOn(WindowFixture &f, bool soundOn)
{
    TestWindow &w = f.show();
    if (soundOn)
        w.toggleSound();
    f.reachAlarm();
    return w;
}

FakeWavePlayer *alarmPlayer(const WindowFixture &f)
{
    return f.platform.player("SoundTime.wav");
}
int plays(const WindowFixture &f)
{
    return int(f.platform.callsStartingWith("Play SoundTime.wav").size());
}

// Runs the repeat's polls while it asks for them; returns how many ran.
int pollUntilIdle(WindowFixture &f, bool finishEachClip)
{
    int polls = 0;
    while (TestWindow::repeat()) {
        ++polls;
        if (finishEachClip)
            alarmPlayer(f)->reported = velto::PlayerState::Stopped;
    }
    return polls;
}

bool allColoured(const WindowFixture &f, const QColor &c)
{
    const TestWindow &w = *f.w;
    return w.textColour(w.hours()) == c && w.textColour(w.minutes()) == c &&
           w.textColour(w.seconds()) == c && w.textColour(w.firstColon()) == c &&
           w.textColour(w.secondColon()) == c;
}

} // namespace

class TestAlarm : public QObject {
    Q_OBJECT

private slots:
    void alarmWithSoundOff();
    void alarmWithSoundOn();
    void dayOfFlashingEndsOnExclamations();
    void switchingSoundDuringAlarm();
    void switchingSoundWhileIdle_data();
    void switchingSoundWhileIdle();
    void silenceAlarm();
    void comingBackAfterAnAlarmElsewhere_data();
    void comingBackAfterAnAlarmElsewhere();
    void stopGivesTheThemeTextColour();
    void playCue_data();
    void playCue();
    void endOfTheAlarmStopsTheClip_data();
    void endOfTheAlarmStopsTheClip();
    void soundFileTroubles_data();
    void soundFileTroubles();
    void heardOnceAnOutputExists();
    void lostPlayIsMadeAgain_data();
    void lostPlayIsMadeAgain();
    void errorsAtEachEntryPoint_data();
    void errorsAtEachEntryPoint();
};

void TestAlarm::alarmWithSoundOff()
{
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "00", "01");
    w.toggleCountdown();
    QVERIFY(w.hours()->isReadOnly());
    w.minutes()->setFocus();
    f.platform.calls.clear();
    f.platform.advance(1000);
    QVERIFY(w.tick());

    QVERIFY(w.isAlarmOn());
    QVERIFY(!w.hours()->isReadOnly() && !w.minutes()->isReadOnly() && !w.seconds()->isReadOnly());
    QCOMPARE(f.platform.calls, (QStringList{"Progress 1010 of 0", "ProgressState alarm",
                                            "BringToFront", "StaysOnTop on", "RequestAttention"}));
    QVERIFY(f.platform.topMost);
    QCOMPARE(w.activeControl(), nullptr);
    QVERIFY(w.flashTimer()->isActive());
    QVERIFY(!w.repeatTimer()->isActive());
    // Nothing flashes before the first flash.
    QCOMPARE(w.windowTitle(), QString("00:00:00"));
    QVERIFY(allColoured(f, Qt::black));

    QVERIFY(w.flash());
    QCOMPARE(w.windowTitle(), QString("!!!"));
    QVERIFY(allColoured(f, Qt::red));
    QVERIFY(w.flash());
    QCOMPARE(w.windowTitle(), QString("00:00:00"));
    QVERIFY(w.flashTimer()->isActive());
    QCOMPARE(plays(f), 0);
}

void TestAlarm::alarmWithSoundOn()
{
    WindowFixture f;
    TestWindow &w = alarmOn(f, true);
    QVERIFY(w.repeatTimer()->isActive());
    QCOMPARE(w.repeatTimer()->interval(), 1);

    // Poll 1 plays at once.
    QVERIFY(w.repeat());
    QCOMPARE(plays(f), 1);
    QCOMPARE(w.repeatTimer()->interval(), 150);

    // Still sounding after the 5 ms wait: not restarted.
    f.platform.calls.clear();
    QVERIFY(w.repeat());
    QCOMPARE(f.platform.calls, QStringList{"Sleep 5"});

    // Finished: replayed. A closed player never plays.
    alarmPlayer(f)->reported = velto::PlayerState::Stopped;
    QVERIFY(w.repeat());
    QCOMPARE(plays(f), 1);
    alarmPlayer(f)->reported = velto::PlayerState::Closed;
    QVERIFY(w.repeat());
    QCOMPARE(plays(f), 1);
    alarmPlayer(f)->reported = velto::PlayerState::Stopped;

    // Exactly 2000 polls in all, then none, while the flashing goes on.
    const int more = pollUntilIdle(f, true);
    QCOMPARE(4 + more, 2000);
    QVERIFY(!w.repeatTimer()->isActive());
    QVERIFY(w.flashTimer()->isActive());
    // The record was cleared after poll 1; poll 3 and every later one played
    // but the last, which ends the sound.
    QCOMPARE(plays(f), more);
}

void TestAlarm::dayOfFlashingEndsOnExclamations()
{
    WindowFixture f;
    TestWindow &w = alarmOn(f, true);
    QElapsedTimer clock;
    clock.start();
    int flashes = 0;
    QString previous;
    bool alternates = true;
    while (w.flash()) {
        alternates = alternates && w.windowTitle() != previous;
        previous = w.windowTitle();
        ++flashes;
    }
    const int polls = pollUntilIdle(f, true);
    qInfo("a day of flashing and the sound's repeat took %lld ms", clock.elapsed());
    QCOMPARE(flashes, 259201);
    QVERIFY(alternates);
    QCOMPARE(w.windowTitle(), QString("!!!"));
    QCOMPARE(polls, 2000);
    // The alarm rests: still on top, red, until stopped.
    QVERIFY(w.isAlarmOn());
    QVERIFY(f.platform.topMost);
    QVERIFY(allColoured(f, Qt::red));
    // Switched on now, the sound no longer starts: the flashing is over.
    w.toggleSound();
    w.toggleSound();
    QVERIFY(!w.repeatTimer()->isActive());
}

void TestAlarm::switchingSoundDuringAlarm()
{
    WindowFixture f;
    TestWindow &w = alarmOn(f, true);
    for (int i = 0; i < 10; ++i)
        QVERIFY(w.repeat());
    QVERIFY(w.flash());

    w.toggleSound(); // off
    QVERIFY(!w.repeatTimer()->isActive());

    w.toggleSound(); // on again while flashing: a fresh run
    QVERIFY(w.repeatTimer()->isActive());
    QCOMPARE(w.repeatTimer()->interval(), 1);
    QCOMPARE(pollUntilIdle(f, true), 2000);
}

void TestAlarm::switchingSoundWhileIdle_data()
{
    QTest::addColumn<bool>("afterAnAlarm");
    QTest::newRow("idle") << false;
    QTest::newRow("after a stopped alarm") << true;
}

void TestAlarm::switchingSoundWhileIdle()
{
    QFETCH(bool, afterAnAlarm);
    WindowFixture f;
    TestWindow &w = f.show();
    if (afterAnAlarm) {
        f.reachAlarm();
        QVERIFY(w.flash());
        w.toggleCountdown();
    }
    f.platform.calls.clear();
    w.toggleSound();
    QVERIFY(w.soundSwitch()->isChecked());
    QCOMPARE(w.soundSwitch()->shownIndex(), 1);
    QCOMPARE(w.soundSwitch()->toolTip(), QString("With a call"));
    QVERIFY(!w.repeatTimer()->isActive());
    QCOMPARE(f.platform.callsStartingWith("Play"), QStringList{});

    w.toggleSound();
    QCOMPARE(w.soundSwitch()->shownIndex(), 0);
    QCOMPARE(w.soundSwitch()->toolTip(), QString("Without a call"));
}

// A stop in the alarm: off the top, no bar, no repeat, no flashing, the
// theme's colour; the stop cue cuts the start cue short and plays.
void TestAlarm::silenceAlarm()
{
    WindowFixture f;
    TestWindow &w = alarmOn(f, true);
    QVERIFY(w.repeat());
    QVERIFY(w.flash());
    f.platform.calls.clear();

    w.toggleCountdown();
    QCOMPARE(f.platform.calls,
             (QStringList{"Stop Start.wav", "Play Stop.wav", "StaysOnTop off",
                          "RequestAttention off", "ProgressState none", "Stop SoundTime.wav"}));
    QCOMPARE(f.platform.notices.last(), QString("Close"));
    QVERIFY(!f.platform.topMost);
    QVERIFY(!w.repeatTimer()->isActive());
    QVERIFY(!w.flashTimer()->isActive());
    QVERIFY(allColoured(f, Qt::black));
    QCOMPARE(w.windowTitle(), TestWindow::title());
    // The clip sounding is stopped with the alarm.
    QCOMPARE(alarmPlayer(f)->reported, velto::PlayerState::Stopped);
}

// The alarm of a window the user left, where the platform asks no activation
// (Linux keeps the keyboard with the program the user types in): the window's
// next activation is the user's, the same as at any other time. With no
// control focused the start button gets the focus; a field the click of the
// activation focused first keeps it.
void TestAlarm::comingBackAfterAnAlarmElsewhere_data()
{
    QTest::addColumn<QString>("clicked"); // the control focused before the activation
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("back with Alt+Tab") << "none"
                                       << "startButton";
    QTest::newRow("a click in the seconds") << "seconds"
                                            << "seconds";
}

void TestAlarm::comingBackAfterAnAlarmElsewhere()
{
    QFETCH(QString, clicked);
    QFETCH(QString, focusAfter);
    WindowFixture f;
    TestWindow &w = f.show();
    f.platform.asksActivation = false;
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.reachAlarm();
    QVERIFY(w.isAlarmOn());
    QCOMPARE(f.focus(), QString("none"));

    if (clicked != "none")
        w.findChild<QWidget *>(clicked)->setFocus(Qt::MouseFocusReason);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(f.focus(), focusAfter);
    QVERIFY(w.isAlarmOn());
}

// On a dark theme the fields show the dark window colour: the digits the
// stop leaves behind must be the theme's light text, not black. A theme
// switched while the timer runs is followed too.
void TestAlarm::stopGivesTheThemeTextColour()
{
    const QPalette light = QApplication::palette();
    const auto restore = qScopeGuard([&light] { QApplication::setPalette(light); });
    QPalette dark = light;
    const QColor darkWindow(0x2a, 0x2e, 0x32), lightText(0xfc, 0xfc, 0xfc);
    for (const auto role : {QPalette::Window, QPalette::Base})
        dark.setColor(role, darkWindow);
    for (const auto role : {QPalette::Text, QPalette::WindowText})
        dark.setColor(role, lightText);
    QApplication::setPalette(dark);

    WindowFixture f;
    TestWindow &w = f.show();
    QVERIFY(allColoured(f, lightText));
    f.reachAlarm();
    QVERIFY(w.flash());
    QVERIFY(allColoured(f, Qt::red));
    w.toggleCountdown();
    QVERIFY(allColoured(f, lightText));
    QCOMPARE(w.minutes()->palette().color(QPalette::Base), darkWindow);

    // A theme change reaches the windows as a posted event.
    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    QVERIFY(allColoured(f, light.color(QPalette::Text)));
    QCOMPARE(w.minutes()->palette().color(QPalette::Base), light.color(QPalette::Window));

    // During the alarm a new theme keeps the red.
    f.reachAlarm();
    QVERIFY(w.flash());
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    QVERIFY(allColoured(f, Qt::red));
    QCOMPARE(w.minutes()->palette().color(QPalette::Base), darkWindow);
}

void TestAlarm::playCue_data()
{
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<int>("cueMode");
    QTest::addColumn<QStringList>("calls");
    using M = velto::PlayerState;
    QTest::newRow("sound off: nothing") << false << int(M::Stopped) << QStringList{};
    QTest::newRow("idle cue plays, other cut")
        << true << int(M::Stopped) << QStringList{"Stop Stop.wav", "Play Start.wav"};
    QTest::newRow("still playing after 5 ms: not restarted")
        << true << int(M::Playing) << QStringList{"Stop Stop.wav", "Sleep 5"};
    QTest::newRow("closed: never played") << true << int(M::Closed) << QStringList{"Stop Stop.wav"};
}

// The start cue at a start: it cuts the stop cue short and plays when its
// player is idle, after 5 ms for one still playing.
void TestAlarm::playCue()
{
    QFETCH(bool, soundOn);
    QFETCH(int, cueMode);
    QFETCH(QStringList, calls);
    WindowFixture f;
    TestWindow &w = f.show();
    if (soundOn)
        w.toggleSound();
    f.enter("00", "00", "00");
    f.platform.player("Stop.wav")->reported = velto::PlayerState::Playing;
    f.platform.player("Start.wav")->reported = velto::PlayerState(cueMode);
    f.platform.calls.clear();
    w.toggleCountdown();
    QCOMPARE(f.platform.calls, calls);
    if (soundOn)
        QCOMPARE(f.platform.player("Stop.wav")->reported, velto::PlayerState::Stopped);
}

void TestAlarm::endOfTheAlarmStopsTheClip_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("playing"); // the clip at that moment
    QTest::addColumn<bool>("stopCue");
    QTest::newRow("a stop, a long clip playing") << "stop" << true << true;
    QTest::newRow("a stop, the clip over: not stopped again") << "stop" << false << true;
    QTest::newRow("the sound switched off") << "sound off" << true << false;
    QTest::newRow("the window closed") << "close" << true << true;
    QTest::newRow("the last poll, a long clip playing") << "last poll" << true << false;
    QTest::newRow("the last poll, the clip over") << "last poll" << false << false;
    QTest::newRow("a stop, the file gone bad before the next alarm")
        << "stop, file gone bad" << true << true;
}

// However the alarm ends, a clip still playing (a song, a minute of ringing
// the user put in place) stops with it rather than playing on to its end;
// the stop cue plays as ever. After the last poll no clip is started. The
// next alarm plays the clip from its beginning.
void TestAlarm::endOfTheAlarmStopsTheClip()
{
    QFETCH(QString, end);
    QFETCH(bool, playing);
    QFETCH(bool, stopCue);
    WindowFixture f;
    TestWindow &w = alarmOn(f, true);
    QVERIFY(w.repeat());
    QCOMPARE(alarmPlayer(f)->reported, velto::PlayerState::Playing);
    int polls = 1;
    if (end == "last poll") {
        // Five minutes of a clip that never ends: never started again.
        while (polls < 1999 && w.repeat())
            ++polls;
        QCOMPARE(polls, 1999);
        QVERIFY(w.repeatTimer()->isActive());
    }
    if (!playing)
        alarmPlayer(f)->reported = velto::PlayerState::Stopped;
    f.platform.calls.clear();

    if (end.startsWith("stop"))
        w.toggleCountdown();
    else if (end == "sound off")
        w.toggleSound();
    else if (end == "close")
        QVERIFY(w.close());
    else
        QVERIFY(w.repeat());

    QCOMPARE(f.platform.callsStartingWith("Stop SoundTime.wav").size(), playing ? 1 : 0);
    QCOMPARE(f.platform.callsStartingWith("Play SoundTime.wav"), QStringList{});
    QCOMPARE(alarmPlayer(f)->reported, velto::PlayerState::Stopped);
    QVERIFY(!w.repeatTimer()->isActive());
    QCOMPARE(f.platform.callsStartingWith("Play Stop.wav").size(), stopCue ? 1 : 0);
    // Switched off, the flashing goes on; after the last poll too.
    if (end == "sound off" || end == "last poll")
        QVERIFY(w.flashTimer()->isActive());
    if (end == "close")
        return;

    // The next alarm is a new one: a clip stopped part-way starts from its
    // beginning, its player opened afresh; one whose file has gone bad since
    // plays the built-in sound, without a box.
    const bool goneBad = end.endsWith("gone bad");
    if (goneBad)
        f.platform.unplayable << "SoundTime.wav";
    if (end == "last poll")
        w.toggleCountdown();
    f.platform.calls.clear();
    if (end == "sound off")
        w.toggleSound(); // on again while flashing
    else
        f.reachAlarm();
    QVERIFY(w.repeat());
    const QString played = goneBad ? ":/sounds/alarm.wav" : "SoundTime.wav";
    QStringList expected;
    if (playing && goneBad)
        expected << "Open SoundTime.wav";
    if (playing)
        expected << "Open " + played;
    expected << "Play " + played;
    QCOMPARE(f.platform.calls.filter(QRegularExpression("^(Open|Play) (SoundTime|:/sounds/alarm)")),
             expected);
    QVERIFY(f.platform.errorBoxes.isEmpty());
}

void TestAlarm::soundFileTroubles_data()
{
    QTest::addColumn<QString>("trouble");
    // What each player opened: the alarm's, the start cue's, the stop cue's.
    QTest::addColumn<QStringList>("opened");
    // The box; CWD stands for the current folder, REASON for the system's words.
    QTest::addColumn<QString>("box");
    const QString alarm = "SoundTime.wav", start = "Start.wav", stop = "Stop.wav";
    const QString builtInAlarm = ":/sounds/alarm.wav", builtInStart = ":/sounds/start.wav",
                  builtInStop = ":/sounds/stop.wav";
    QTest::newRow("a folder that cannot be written: all three built in, none written")
        << "read-only folder" << QStringList{builtInAlarm, builtInStart, builtInStop}
        << "Cannot write \"SoundTime.wav\" in CWD: REASON. The built-in sounds play instead of "
           "these files: SoundTime.wav, Start.wav, Stop.wav.";
    QTest::newRow("the alarm file unplayable (empty, cut off, an MP3)")
        << "bad alarm" << QStringList{builtInAlarm, start, stop}
        << "Cannot open \"SoundTime.wav\": not a PCM WAVE file. The built-in sound plays instead.";
    QTest::newRow("a folder named SoundTime.wav")
        << "alarm folder" << QStringList{builtInAlarm, start, stop}
        << "Cannot open \"SoundTime.wav\": the file does not exist. The built-in sound plays "
           "instead.";
    QTest::newRow("the start cue unplayable: the alarm and stop cue as they are")
        << "bad start" << QStringList{alarm, builtInStart, stop}
        << "Cannot open \"Start.wav\": not a PCM WAVE file. The built-in sound plays instead.";
    QTest::newRow("two files unplayable: the first named, both listed")
        << "bad alarm and stop" << QStringList{builtInAlarm, start, builtInStop}
        << "Cannot open \"SoundTime.wav\": not a PCM WAVE file. The built-in sounds play instead "
           "of these files: SoundTime.wav, Stop.wav.";
    QTest::newRow("no trouble: the files, written and opened")
        << "none" << QStringList{alarm, start, stop} << QString();
}

// A sound whose file cannot be written or played plays its built-in copy
// for the run, each sound on its own: one box names the file, its reason and
// the stand-in, and the cues and the alarm are all heard. The user's files
// stay as they were; none is written where none could be.
void TestAlarm::soundFileTroubles()
{
    QFETCH(QString, trouble);
    QFETCH(QStringList, opened);
    QFETCH(QString, box);
    WindowFixture f;
    const QByteArray mine = "the user's own sound";
    if (trouble == "read-only folder") {
        if (!f.makeCurrentFolderUnwritable())
            QSKIP("Windows keeps no one from writing in a folder with the read-only attribute");
    } else if (trouble == "alarm folder") {
        QVERIFY(QDir().mkdir("SoundTime.wav"));
    } else {
        for (const char *name : {"SoundTime.wav", "Start.wav", "Stop.wav"}) {
            if (trouble.contains(QString(name).section('.', 0, 0).replace("SoundTime", "alarm"),
                                 Qt::CaseInsensitive)) {
                QVERIFY(writeFile(name, mine));
                f.platform.unplayable << name;
            }
        }
    }
    box.replace("CWD", QDir::toNativeSeparators(QDir::currentPath()));
    TestWindow &w = f.show();

    if (box.isEmpty()) {
        QCOMPARE(f.platform.errorBoxes, QStringList{});
    } else {
        QCOMPARE(f.platform.errorBoxes.size(), 1);
        const QString pattern = "^" + QRegularExpression::escape(box).replace("REASON", ".+") + "$";
        QVERIFY2(QRegularExpression(pattern).match(f.platform.errorBoxes[0]).hasMatch(),
                 qPrintable(f.platform.errorBoxes[0]));
    }
    const QStringList files{"SoundTime.wav", "Start.wav", "Stop.wav"};
    for (qsizetype i = 0; i < files.size(); ++i) {
        const FakeWavePlayer *player = f.platform.player(opened[i]);
        QVERIFY2(player && player->isOpen() && player->fileName() == opened[i],
                 qPrintable(opened[i]));
        // The user's file is left as it was; a built-in one is written
        // where the folder takes it.
        const bool builtIn = opened[i].startsWith(":/");
        if (trouble == "read-only folder")
            QVERIFY(!QFileInfo::exists(files[i]));
        else if (builtIn && trouble != "alarm folder")
            QCOMPARE(fileBytes(files[i]), mine);
        else if (!builtIn)
            QCOMPARE(fileBytes(files[i]), fileBytes(QString(":/sounds/%1.wav")
                                                        .arg(i == 0   ? "alarm"
                                                             : i == 1 ? "start"
                                                                      : "stop")));
    }
    if (trouble == "alarm folder")
        QVERIFY(QFileInfo("SoundTime.wav").isDir());

    // Every sound is heard, from what its player opened.
    w.toggleSound();
    f.platform.calls.clear();
    f.reachAlarm();
    QVERIFY(w.repeat());
    w.toggleCountdown();
    QCOMPARE(f.platform.callsStartingWith("Play"),
             (QStringList{"Play " + opened[1], "Play " + opened[0], "Play " + opened[2]}));
    QCOMPARE(f.platform.errorBoxes.size(), box.isEmpty() ? 0 : 1);
}

// No audio output at the start (a desktop whose only speaker is a headset
// not yet plugged in): one box, every sound still written and named; each
// play asks again, and once an output exists the alarm is heard at its
// next repeat, and the cues with it.
void TestAlarm::heardOnceAnOutputExists()
{
    WindowFixture f;
    f.platform.audioOutput = false;
    TestWindow &w = f.show();
    QCOMPARE(f.platform.errorBoxes,
             QStringList{"Cannot play \"SoundTime.wav\": there is no audio output device."});
    QCOMPARE(f.platform.callsStartingWith("Open"),
             (QStringList{"Open SoundTime.wav", "Open Start.wav", "Open Stop.wav"}));
    QVERIFY(QFileInfo("Start.wav").size() > 0 && QFileInfo("Stop.wav").size() > 0);
    w.toggleSound();
    f.reachAlarm("00", "00", "02");
    // Asked at the alarm, and the alarm's notification says it is silent.
    QCOMPARE(f.platform.notices, QStringList{"Notify Time is up | 00:00:02\nThe sound could not "
                                             "be played | Stop, Restart, +1 minute"});
    for (int i = 0; i < 3; ++i)
        QVERIFY(w.repeat());
    QCOMPARE(plays(f), 0);
    // At the preparation, at the alarm, then at each poll.
    QCOMPARE(f.platform.callsStartingWith("Open SoundTime.wav").size(), 1 + 1 + 3);

    f.platform.audioOutput = true;
    f.platform.calls.clear();
    QVERIFY(w.repeat());
    QCOMPARE(f.platform.calls, (QStringList{"Open SoundTime.wav", "Play SoundTime.wav"}));
    QCOMPARE(alarmPlayer(f)->reported, velto::PlayerState::Playing);
    // From then on the player stays open and the repeat goes on as usual.
    alarmPlayer(f)->reported = velto::PlayerState::Stopped;
    f.platform.calls.clear();
    QVERIFY(w.repeat());
    QCOMPARE(f.platform.calls, QStringList{"Play SoundTime.wav"});

    f.platform.calls.clear();
    w.toggleCountdown();
    QCOMPARE(f.platform.callsStartingWith("Open"), QStringList{"Open Stop.wav"});
    QCOMPARE(f.platform.callsStartingWith("Play"), QStringList{"Play Stop.wav"});
    QCOMPARE(f.platform.errorBoxes.size(), 1);
}

void TestAlarm::lostPlayIsMadeAgain_data()
{
    QTest::addColumn<QString>("sound");
    QTest::addColumn<int>("lost");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("heard");
    const QString alarm = "SoundTime.wav", cue = "Start.wav";
    QTest::newRow("the alarm, lost once: on a fresh open in the same poll")
        << alarm << 1 << QStringList{"Play " + alarm, "Open " + alarm, "Play " + alarm} << true;
    QTest::newRow("the alarm, lost twice: silent in this poll")
        << alarm << 2 << QStringList{"Play " + alarm, "Open " + alarm, "Play " + alarm} << false;
    QTest::newRow("the start cue, lost once: at once on a fresh open")
        << cue << 1 << QStringList{"Stop Stop.wav", "Play " + cue, "Open " + cue, "Play " + cue}
        << true;
}

// A play that loses the output (a headset pulled out, the sound server
// restarted) is made once more on a fresh open, which finds the output that
// serves now; failing that, the next play asks again. No box either way.
void TestAlarm::lostPlayIsMadeAgain()
{
    QFETCH(QString, sound);
    QFETCH(int, lost);
    QFETCH(QStringList, calls);
    QFETCH(bool, heard);
    WindowFixture f;
    TestWindow &w = f.show();
    w.toggleSound();
    const bool alarm = sound == "SoundTime.wav";
    if (alarm)
        f.reachAlarm();
    else
        w.seconds()->replaceText("05");
    f.platform.lostPlays[sound] = lost;
    f.platform.calls.clear();

    if (alarm)
        QVERIFY(w.repeat());
    else
        w.toggleCountdown();
    QCOMPARE(f.platform.calls.filter(QRegularExpression("^(Open|Play|Stop) ")), calls);
    FakeWavePlayer *player = f.platform.player(sound);
    QCOMPARE(player->isOpen(), heard);
    QCOMPARE(player->reported == velto::PlayerState::Playing, heard);
    if (!heard) {
        f.platform.calls.clear();
        QVERIFY(w.repeat());
        QCOMPARE(f.platform.calls, (QStringList{"Open " + sound, "Play " + sound}));
        QCOMPARE(player->reported, velto::PlayerState::Playing);
    }
    QVERIFY(f.platform.errorBoxes.isEmpty());
}

void TestAlarm::errorsAtEachEntryPoint_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("failing");
    QTest::newRow("a click on the start picture") << "click"
                                                  << "Start.wav";
    QTest::newRow("Space on the start button") << "button"
                                               << "Start.wav";
    QTest::newRow("the alarm sound's timer") << "timer"
                                             << "SoundTime.wav";
    QTest::newRow("the close box") << "close"
                                   << "Stop.wav";
}

// An error where Qt called us is shown once, right there, and the window
// goes on working: the next start and stop succeed.
void TestAlarm::errorsAtEachEntryPoint()
{
    QFETCH(QString, entry);
    QFETCH(QString, failing);
    WindowFixture f;
    TestWindow &w = f.show();
    w.toggleSound();
    if (entry == "timer" || entry == "close")
        f.reachAlarm("00", "00", "05");
    else
        w.seconds()->replaceText("05");
    f.platform.failingPlays << failing;

    if (entry == "click") {
        QTest::mouseClick(w.startButton(), Qt::LeftButton);
    } else if (entry == "button") {
        w.startButton()->setFocus(Qt::TabFocusReason);
        f.type(Qt::Key_Space);
    } else if (entry == "timer") {
        QVERIFY(w.repeat());
    } else {
        w.close();
        QVERIFY(w.isVisible());
    }
    QCOMPARE(f.platform.errorBoxes.size(), 1);
    QCOMPARE(f.platform.errorBoxes[0],
             QString("Cannot play \"%1\": the device stopped answering.").arg(failing));

    f.platform.failingPlays.clear();
    const bool wasRunning = w.running();
    QTest::mouseClick(w.startButton(), Qt::LeftButton);
    QCOMPARE(w.running(), !wasRunning);
    QTest::mouseClick(w.startButton(), Qt::LeftButton);
    QCOMPARE(w.running(), wasRunning);
    QCOMPARE(f.platform.errorBoxes.size(), 1);
}

QTEST_MAIN(TestAlarm)
#include "tst_alarm.moc"
