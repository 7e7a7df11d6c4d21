#include "TestFiles.h"
#include "TestWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTimer>

using namespace velto;

namespace {

QByteArray builtIn(const char *resource)
{
    QFile f(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(resource)));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Writes "Paint" into the platform's call record each time the window is
// painted, so the record shows what happened before the first paint.
class PaintRecorder : public QObject {
public:
    PaintRecorder(QWidget *window, QStringList &calls) : m_calls(calls)
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            m_calls << "Paint";
        return false;
    }

private:
    QStringList &m_calls;
};

// The calls of the sound preparation and the paints, in their order.
QStringList soundSteps(const QStringList &calls)
{
    QStringList steps;
    for (const QString &c : calls)
        if (c == "Paint" || c.startsWith("Sleep") || c.startsWith("Open") ||
            c.startsWith("Play Start") || c.startsWith("Play :/sounds/start"))
            steps << c;
    return steps;
}

} // namespace

namespace {

// Whether the player of the sound file was opened on it.
bool opened(const WindowFixture &f, const char *file)
{
    const FakeWavePlayer *player = f.platform.player(QLatin1String(file));
    return player && player->isOpen();
}

// Paints the shown window again, hides and shows it, and comes back once the
// event loop has run everything those paints queued: what a later paint
// would do again has then been done.
void paintAgainAndSettle(QWidget &w)
{
    QStringList paints;
    const PaintRecorder recorder(&w, paints);
    w.repaint();
    QCOMPARE(paints.size(), 1);
    w.hide();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(paints.size() >= 2);
    // Queued behind whatever the paints queued, so it runs after it.
    bool settled = false;
    QTimer::singleShot(0, &w, [&settled] { settled = true; });
    QTRY_VERIFY(settled);
}

} // namespace

class TestWindowCreation : public QObject {
    Q_OBJECT

private slots:
    void language_data();
    void language();
    void taskbarProgress_data();
    void taskbarProgress();
    void layout_data();
    void layout();
    void fixedWindowWithoutMaximise();
    void firstFocusAndTheSwitch();
    void tabOrder();
    void pictures();
    void clicksOnThePicture_data();
    void clicksOnThePicture();
    void clicksLeaveTheFocus_data();
    void clicksLeaveTheFocus();
    void soundFilesInFreshDirectory();
    void existingSoundFilesAreKept();
    void readOnlyDirectory();
    void halfWrittenSoundIsRemoved();
    void unplayableStartLeavesTheRest();
    void danglingLinkIsNotWrittenThrough();
    void soundsFollowTheFirstPaint();
    void quickStartsAfterTheFirstPaint_data();
    void quickStartsAfterTheFirstPaint();
    void startBeforeTheSoundsAreReady_data();
    void startBeforeTheSoundsAreReady();
    void startAskedRunsBeforeTheSoundBox_data();
    void startAskedRunsBeforeTheSoundBox();
    void onlyThePicturesShownAreDecoded();
    void picturesLoadNoImagePlugin();
    void fontsNameInstalledFamilies_data();
    void fontsNameInstalledFamilies();
};

void TestWindowCreation::language_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("Russian") << true;
    QTest::newRow("English") << false;
}

void TestWindowCreation::language()
{
    QFETCH(bool, russian);
    WindowFixture f;
    f.platform.russian = russian;
    TestWindow &w = f.show();

    const QStringList expected =
        russian ? QStringList{"час",       "мин",        "сек",        "Таймер обратного отсчёта (",
                              "Запустить", "Без звонка", "Со звонком", "Остановить"}
                : QStringList{"hour",           "min",         "sec", "Countdown timer (", "Start",
                              "Without a call", "With a call", "Stop"};
    QCOMPARE(w.hoursCaption()->text(), expected[0]);
    QCOMPARE(w.minutesCaption()->text(), expected[1]);
    QCOMPARE(w.secondsCaption()->text(), expected[2]);
    // What the user sees first.
    QVERIFY2(w.windowTitle().startsWith(expected[3]), qPrintable(w.windowTitle()));
    QVERIFY(w.windowTitle().endsWith(u')'));
    QCOMPARE(w.startButton()->toolTip(), expected[4]);
    QCOMPARE(w.soundSwitch()->toolTip(), expected[5]);
    // And as the user goes on.
    w.toggleSound();
    QCOMPARE(w.soundSwitch()->toolTip(), expected[6]);
    f.enter("00", "00", "05");
    w.toggleCountdown();
    QCOMPARE(w.startButton()->toolTip(), expected[7]);
    w.toggleCountdown();
    QCOMPARE(w.startButton()->toolTip(), expected[4]);
    QVERIFY(w.windowTitle().startsWith(expected[3]));
}

void TestWindowCreation::taskbarProgress_data()
{
    QTest::addColumn<bool>("taskbar");
    QTest::newRow("a taskbar") << true;
    QTest::newRow("none (no service, no session bus)") << false;
}

// The progress is made with the window and goes with its close; where the
// system has none, a countdown runs and rings just the same.
void TestWindowCreation::taskbarProgress()
{
    QFETCH(bool, taskbar);
    WindowFixture f;
    f.platform.hasTaskbar = taskbar;
    TestWindow &w = f.show();
    QCOMPARE(f.platform.callsStartingWith("Progress"),
             taskbar ? QStringList{"Progress made"} : QStringList{});

    f.platform.calls.clear();
    f.reachAlarm();
    QCOMPARE(f.platform.callsStartingWith("ProgressState"),
             taskbar ? (QStringList{"ProgressState normal", "ProgressState alarm"})
                     : QStringList{});
    QVERIFY(w.flash());

    f.platform.calls.clear();
    QVERIFY(w.close());
    QCOMPARE(f.platform.callsStartingWith("Progress"),
             taskbar ? (QStringList{"ProgressState none", "Progress gone"}) : QStringList{});
    QVERIFY(!w.running());
}

void TestWindowCreation::layout_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

// The layout as the user sees it: every control whole inside the window, the
// fields left to right with a colon between each two and the start picture
// after them, each unit caption under its field, each text whole in its
// control and centred.
void TestWindowCreation::layout()
{
    QFETCH(bool, russian);
    WindowFixture f;
    f.platform.russian = russian;
    TestWindow &w = f.show();
    const QRect window = w.rect();
    const QList<QWidget *> shown{
        w.hours(),        w.firstColon(),     w.minutes(),        w.secondColon(), w.seconds(),
        w.hoursCaption(), w.minutesCaption(), w.secondsCaption(), w.startButton(), w.soundSwitch()};
    for (QWidget *c : shown) {
        QVERIFY2(c->isVisible(), qPrintable(c->objectName()));
        QVERIFY2(window.contains(c->geometry()), qPrintable(c->objectName()));
    }
    const QList<QWidget *> row{w.hours(),       w.firstColon(), w.minutes(),
                               w.secondColon(), w.seconds(),    w.startButton()};
    for (qsizetype i = 0; i + 1 < row.size(); ++i)
        QVERIFY2(row[i]->geometry().center().x() < row[i + 1]->geometry().center().x(),
                 qPrintable(row[i]->objectName()));
    // Nothing but the colons' margins overlaps.
    const QList<QWidget *> solid{w.hours(),        w.minutes(),        w.seconds(),
                                 w.hoursCaption(), w.minutesCaption(), w.secondsCaption(),
                                 w.startButton(),  w.soundSwitch()};
    for (QWidget *a : solid)
        for (QWidget *b : solid)
            QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                     qPrintable(a->objectName() + " and " + b->objectName()));
    for (const auto &[field, unit] :
         {std::pair{w.hours(), w.hoursCaption()}, std::pair{w.minutes(), w.minutesCaption()},
          std::pair{w.seconds(), w.secondsCaption()}}) {
        QVERIFY(unit->geometry().top() > field->geometry().bottom());
        QVERIFY(qAbs(unit->geometry().center().x() - field->geometry().center().x()) <= 3);
    }
    for (DigitField *field : {w.hours(), w.minutes(), w.seconds()}) {
        const QRect digits = field->fontMetrics().tightBoundingRect("88");
        QVERIFY2(digits.width() <= field->width() && digits.height() <= field->height(),
                 qPrintable(field->objectName()));
        QCOMPARE(int(field->alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
    }
    for (QLabel *label : {w.firstColon(), w.secondColon(), w.hoursCaption(), w.minutesCaption(),
                          w.secondsCaption()}) {
        const QFontMetrics metrics = label->fontMetrics();
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width() &&
                     metrics.height() <= label->height(),
                 qPrintable(label->objectName() + ": " + label->text()));
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
    }
}

void TestWindowCreation::fixedWindowWithoutMaximise()
{
    WindowFixture f;
    TestWindow &w = f.show();
    QCOMPARE(w.size(), QSize(444, 130));
    QCOMPARE(w.minimumSize(), QSize(444, 130));
    QCOMPARE(w.maximumSize(), QSize(444, 130));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(w.font().pixelSize(), 13);
    // Borderless fields in the window's colour.
    QVERIFY(!w.hours()->hasFrame());
    QCOMPARE(w.minutes()->palette().color(QPalette::Base), w.palette().color(QPalette::Window));
}

// The start picture holds the focus; the bell, off, takes none.
void TestWindowCreation::firstFocusAndTheSwitch()
{
    WindowFixture f;
    TestWindow &w = f.show();
    QVERIFY(w.soundSwitch()->isCheckable());
    QVERIFY(!w.soundSwitch()->isChecked());
    QCOMPARE(w.soundSwitch()->focusPolicy(), Qt::NoFocus);
    QVERIFY(w.startButton()->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.startButton());
    QCOMPARE(w.soundSwitch()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(w.startButton()->cursor().shape(), Qt::ArrowCursor);
}

void TestWindowCreation::tabOrder()
{
    WindowFixture f;
    TestWindow &w = f.show();
    QCOMPARE(QApplication::focusWidget(), w.startButton());
    const QList<QWidget *> cycle{w.minutes(), w.seconds(), w.hours(), w.startButton(), w.minutes()};
    for (QWidget *next : cycle) {
        f.type(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // A field entered by Tab stands at caret 0 with nothing selected.
    QCOMPARE(w.minutes()->caret(), 0);
    QCOMPARE(w.minutes()->selectionLength(), 0);
}

void TestWindowCreation::pictures()
{
    WindowFixture f;
    TestWindow &w = f.show();
    QCOMPARE(w.startStopPictures().count(), 3);
    QCOMPARE(w.soundPictures().count(), 2);
    QCOMPARE(w.startStopPictures().image(0), w.startStopPictures().image(1));
    QCOMPARE(w.startButton()->shownList(), &w.startStopPictures());
    QCOMPARE(w.startButton()->shownIndex(), 0);
    QCOMPARE(w.soundSwitch()->shownList(), &w.soundPictures());
    QCOMPARE(w.soundSwitch()->shownIndex(), 0);

    // The background is transparent, the symbol drawn.
    const QImage shown = w.startButton()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(shown.pixel(0, 63)), 0);
    QCOMPARE(qAlpha(shown.pixel(5, 5)), 0);
    QCOMPARE(shown.pixel(30, 32), qRgb(0, 0, 0));
    QCOMPARE(w.startStopPictures().image(2).pixel(16, 16), qRgb(0, 0, 0));
    QCOMPARE(w.startStopPictures().image(2).pixel(15, 16), qRgba(0, 0, 0, 0));
    QCOMPARE(w.startStopPictures().image(2).pixel(47, 47), qRgb(0, 0, 0));
    QCOMPARE(w.startStopPictures().image(2).pixel(48, 47), qRgba(0, 0, 0, 0));
    const QImage bell = w.soundSwitch()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(bell.pixel(0, 31)), 0);
}

void TestWindowCreation::clicksOnThePicture_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("switchedOn");
    QTest::newRow("left click") << "click" << true;
    QTest::newRow("double-click is one click") << "double" << true;
    QTest::newRow("right click") << "right" << false;
    QTest::newRow("released outside") << "drag-out" << false;
}

void TestWindowCreation::clicksOnThePicture()
{
    QFETCH(QString, gesture);
    QFETCH(bool, switchedOn);
    WindowFixture f;
    TestWindow &w = f.show();
    const QPoint centre(16, 16);
    if (gesture == "click") {
        QTest::mouseClick(w.soundSwitch(), Qt::LeftButton, {}, centre);
    } else if (gesture == "double") {
        QTest::mouseClick(w.soundSwitch(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(w.soundSwitch(), Qt::LeftButton, {}, centre);
    } else if (gesture == "right") {
        QTest::mouseClick(w.soundSwitch(), Qt::RightButton, {}, centre);
    } else {
        QTest::mousePress(w.soundSwitch(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(w.soundSwitch(), Qt::LeftButton, {}, QPoint(60, 16));
    }
    QCOMPARE(w.soundSwitch()->isChecked(), switchedOn);
    QCOMPARE(w.soundSwitch()->shownIndex(), switchedOn ? 1 : 0);
}

void TestWindowCreation::clicksLeaveTheFocus_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("caret");
    QTest::newRow("the bell, in the seconds") << "soundSwitch"
                                              << "seconds" << 1;
    QTest::newRow("the bell, on the start button") << "soundSwitch"
                                                   << "startButton" << 0;
    QTest::newRow("the start button, in the seconds") << "startButton"
                                                      << "seconds" << 1;
    QTest::newRow("the start button, in the hours") << "startButton"
                                                    << "hours" << 2;
}

// A click on the bell leaves the focus where it was; a click on the start
// button starts without taking it, so the second click, the stop, gives it
// back to the field that had it, the caret where it stood.
void TestWindowCreation::clicksLeaveTheFocus()
{
    QFETCH(QString, control);
    QFETCH(QString, focus);
    QFETCH(int, caret);
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "00", "05");
    f.focusOn(focus);
    if (DigitField *field = f.field(focus))
        field->setCaret(caret);
    auto *button = w.findChild<QWidget *>(control);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    if (control == "soundSwitch") {
        QVERIFY(w.soundSwitch()->isChecked());
    } else {
        QVERIFY(w.isCounting());
        QCOMPARE(f.focus(), QString("none"));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(!w.isCounting());
    }
    QCOMPARE(f.focus(), focus);
    if (DigitField *field = f.field(focus))
        QCOMPARE(field->caret(), caret);
}

void TestWindowCreation::soundFilesInFreshDirectory()
{
    WindowFixture f;
    f.show();
    QCOMPARE(fileBytes("SoundTime.wav"), builtIn("alarm"));
    QCOMPARE(fileBytes("Start.wav"), builtIn("start"));
    QCOMPARE(fileBytes("Stop.wav"), builtIn("stop"));
    // Each a wave file a player can open.
    for (const char *name : {"SoundTime.wav", "Start.wav", "Stop.wav"}) {
        const QByteArray bytes = fileBytes(name);
        QVERIFY2(bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE", name);
    }
    QStringList steps;
    for (const QString &c : f.platform.calls)
        if (c.startsWith("Sleep") || c.startsWith("Open"))
            steps << c;
    QCOMPARE(steps, (QStringList{"Sleep 10", "Open SoundTime.wav", "Sleep 10", "Open Start.wav",
                                 "Sleep 10", "Open Stop.wav"}));
    QVERIFY(f.platform.errorBoxes.isEmpty());
    QVERIFY(opened(f, "Start.wav") && opened(f, "SoundTime.wav") && opened(f, "Stop.wav"));
}

void TestWindowCreation::existingSoundFilesAreKept()
{
    WindowFixture f;
    for (const char *name : {"SoundTime.wav", "Start.wav", "Stop.wav"})
        QVERIFY(writeFile(name, QByteArray("mine:") + name));
    f.show();
    for (const char *name : {"SoundTime.wav", "Start.wav", "Stop.wav"})
        QCOMPARE(fileBytes(name), QByteArray("mine:") + name);
    QCOMPARE(f.platform.sleeps, (QList<std::uint32_t>{10, 10, 10}));
    QVERIFY(opened(f, "Start.wav") && opened(f, "SoundTime.wav") && opened(f, "Stop.wav"));
}

void TestWindowCreation::readOnlyDirectory()
{
    WindowFixture f;
    if (!f.makeCurrentFolderUnwritable())
        QSKIP("Windows keeps no one from writing in a folder with the read-only attribute");
    TestWindow &w = f.show();
    QCOMPARE(f.platform.errorBoxes.size(), 1);
    // The box gives the reason: the folder took no file.
    QVERIFY2(f.platform.errorBoxes[0].startsWith("Cannot write \"SoundTime.wav\" in " +
                                                 QDir::toNativeSeparators(QDir::currentPath()) +
                                                 ": "),
             qPrintable(f.platform.errorBoxes[0]));
    // Nothing written, nothing opened there: the built-in sounds play.
    for (const char *name : {"SoundTime.wav", "Start.wav", "Stop.wav"})
        QVERIFY(!QFileInfo::exists(name));
    QCOMPARE(f.platform.callsStartingWith("Open"),
             (QStringList{"Open :/sounds/alarm.wav", "Open :/sounds/start.wav",
                          "Open :/sounds/stop.wav"}));
    // The window is still built and shown.
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), TestWindow::title());
}

// A write that fails part-way (a full disk, a size limit) leaves no cut-off
// sound that every later start would take for the user's own file.
void TestWindowCreation::halfWrittenSoundIsRemoved()
{
#ifndef Q_OS_UNIX
    QSKIP("needs the Unix file size limit");
#else
    WindowFixture f;
    {
        const FileSizeLimit limit(100);
        f.show();
    }
    QVERIFY(!QFileInfo::exists("SoundTime.wav"));
    QCOMPARE(f.platform.errorBoxes.size(), 1);
    QVERIFY2(f.platform.errorBoxes[0].startsWith("Cannot write \"SoundTime.wav\" in " +
                                                 QDir::toNativeSeparators(QDir::currentPath()) +
                                                 ": "),
             qPrintable(f.platform.errorBoxes[0]));
    // Each sound fails the same way and plays its built-in copy; the next
    // start writes all three whole.
    QVERIFY(!QFileInfo::exists("Start.wav") && !QFileInfo::exists("Stop.wav"));
    QVERIFY(opened(f, ":/sounds/alarm.wav") && opened(f, ":/sounds/start.wav") &&
            opened(f, ":/sounds/stop.wav"));
#endif
}

void TestWindowCreation::unplayableStartLeavesTheRest()
{
    WindowFixture f;
    f.platform.unplayable << "Start.wav";
    f.show();
    QVERIFY(opened(f, "SoundTime.wav"));
    QVERIFY(opened(f, ":/sounds/start.wav"));
    QVERIFY(opened(f, "Stop.wav"));
    QCOMPARE(f.platform.errorBoxes.size(), 1);
    QVERIFY(f.platform.errorBoxes[0].contains("Start.wav"));
    QCOMPARE(fileBytes("Stop.wav"), builtIn("stop"));
}

void TestWindowCreation::danglingLinkIsNotWrittenThrough()
{
#ifdef Q_OS_WIN
    QSKIP("Qt makes a shortcut file on Windows, not a link");
#endif
    WindowFixture f;
    const QString target = f.dir.filePath("elsewhere.wav");
    QVERIFY(QFile::link(target, "Stop.wav"));
    f.show();
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(QFileInfo("Stop.wav").isSymLink());
    QVERIFY(opened(f, "SoundTime.wav") && opened(f, "Start.wav"));
    QVERIFY(opened(f, ":/sounds/stop.wav"));
    QCOMPARE(f.platform.errorBoxes.size(), 1);
}

// Nothing of the sounds holds back the first paint: the files are written and
// the players opened right after it, in the usual order, and only once
// however often the window is painted again.
void TestWindowCreation::soundsFollowTheFirstPaint()
{
    WindowFixture f;
    TestWindow &w = f.create();
    const PaintRecorder paints(&w, f.platform.calls);
    QVERIFY(!QFileInfo::exists("SoundTime.wav"));
    QCOMPARE(soundSteps(f.platform.calls), QStringList{});

    w.show();
    QTRY_VERIFY(w.soundsReady());
    const QStringList prepared{"Paint",          "Sleep 10", "Open SoundTime.wav", "Sleep 10",
                               "Open Start.wav", "Sleep 10", "Open Stop.wav"};
    QCOMPARE(soundSteps(f.platform.calls).mid(0, prepared.size()), prepared);
    QCOMPARE(fileBytes("Stop.wav"), builtIn("stop"));

    paintAgainAndSettle(w);
    QCOMPARE(f.platform.callsStartingWith("Open").size(), 3);
    QCOMPARE(f.platform.sleeps.size(), 3);
}

void TestWindowCreation::quickStartsAfterTheFirstPaint_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("English") << false
                             << QStringList{"Start again", "5 minutes", "15 minutes", "25 minutes"};
    QTest::newRow("Russian") << true
                             << QStringList{"Запустить снова", "5 минут", "15 минут", "25 минут"};
}

// The quick starts of the desktop entry's actions, offered to the platform
// once, after the first paint, in the window's language.
void TestWindowCreation::quickStartsAfterTheFirstPaint()
{
    QFETCH(bool, russian);
    QFETCH(QStringList, titles);
    WindowFixture f;
    f.platform.russian = russian;
    TestWindow &w = f.create();
    w.show();
    QVERIFY(f.platform.quickStarts.isEmpty());
    QTRY_COMPARE(f.platform.quickStarts.size(), 1);
    const QList<velto::QuickStart> expected{
        {titles[0], "--start"}, {titles[1], "5m"}, {titles[2], "15m"}, {titles[3], "25m"}};
    QCOMPARE(f.platform.quickStarts[0], expected);
    paintAgainAndSettle(w);
    QCOMPARE(f.platform.quickStarts.size(), 1);
}

void TestWindowCreation::startBeforeTheSoundsAreReady_data()
{
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QString>("unplayable");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("boxes");
    QTest::newRow("sound on: the cue plays from its opened file")
        << true << QString()
        << QStringList{"Sleep 10", "Open SoundTime.wav", "Sleep 10",      "Open Start.wav",
                       "Sleep 10", "Open Stop.wav",      "Play Start.wav"}
        << 0;
    QTest::newRow("sound off") << false << QString()
                               << QStringList{"Sleep 10", "Open SoundTime.wav",
                                              "Sleep 10", "Open Start.wav",
                                              "Sleep 10", "Open Stop.wav"}
                               << 0;
    QTest::newRow("start cue unplayable: its box, and the built-in cue plays")
        << true << "Start.wav"
        << QStringList{"Sleep 10",       "Open SoundTime.wav",      "Sleep 10",
                       "Open Start.wav", "Open :/sounds/start.wav", "Sleep 10",
                       "Open Stop.wav",  "Play :/sounds/start.wav"}
        << 1;
}

// A start that comes before the first paint (a key pressed while the window
// appears) prepares the sounds first, then starts as usual; the first paint
// then prepares nothing more.
void TestWindowCreation::startBeforeTheSoundsAreReady()
{
    QFETCH(bool, soundOn);
    QFETCH(QString, unplayable);
    QFETCH(QStringList, steps);
    QFETCH(int, boxes);
    WindowFixture f;
    if (!unplayable.isEmpty())
        f.platform.unplayable << unplayable;
    TestWindow &w = f.create();
    const PaintRecorder paints(&w, f.platform.calls);
    if (soundOn)
        w.toggleSound();
    w.seconds()->replaceText("05");

    w.toggleCountdown();
    QVERIFY(w.soundsReady());
    QVERIFY(w.isCounting());
    QCOMPARE(w.windowTitle(), QString("00:00:05"));
    QCOMPARE(soundSteps(f.platform.calls), steps);
    QCOMPARE(f.platform.errorBoxes.size(), boxes);

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(f.platform.calls.contains("Paint"));
    QTest::qWait(20);
    QCOMPARE(f.platform.callsStartingWith("Open"), steps.filter("Open"));
    QCOMPARE(f.platform.errorBoxes.size(), boxes);
}

void TestWindowCreation::startAskedRunsBeforeTheSoundBox_data()
{
    QTest::addColumn<QString>("fault");
    // The start of the box's text; "CWD" stands for the current folder.
    QTest::addColumn<QString>("box");
    // The start cue heard while the box is up.
    QTest::addColumn<QStringList>("plays");
    QTest::newRow("a folder that cannot be written")
        << "read-only folder"
        << "Cannot write \"SoundTime.wav\" in CWD: " << QStringList{"Play :/sounds/start.wav"};
    QTest::newRow("no sound output")
        << "no output"
        << "Cannot play \"SoundTime.wav\": there is no audio output device." << QStringList{};
    QTest::newRow("the start cue cannot play: one box, not a second at the start")
        << "bad start cue"
        << "Cannot open \"Start.wav\": not a PCM WAVE file. The built-in sound plays instead."
        << QStringList{"Play :/sounds/start.wav"};
}

// A start asked on the command line runs at the first paint even when the
// sounds end in a box: the countdown runs while the box is up, with the
// built-in start cue where its file failed, and the box says what it always
// said, once.
void TestWindowCreation::startAskedRunsBeforeTheSoundBox()
{
    QFETCH(QString, fault);
    QFETCH(QString, box);
    QFETCH(QStringList, plays);
    WindowFixture f;
    // The sound on, so a start cue that cannot play has its chance to complain.
    QVERIFY(writeFile(f.settingsFile(), "[Form1]\r\nCheckBoxBell_Checked=TRUE\r\n"));
    if (fault == "read-only folder") {
        if (!f.makeCurrentFolderUnwritable())
            QSKIP("Windows keeps no one from writing in a folder with the read-only attribute");
    } else if (fault == "no output") {
        f.platform.audioOutput = false;
    } else {
        f.platform.unplayable << "Start.wav";
    }
    box.replace("CWD", QDir::toNativeSeparators(QDir::currentPath()));

    TestWindow &w = f.create();
    w.startWhenShown(Duration::fromSeconds(5));
    // What the user sees while the box is up, as its event loop brings the
    // countdown's ticks: counting, and a second later one second less.
    QStringList whileBox;
    f.platform.whileErrorBox = [&w, &f, &whileBox](const QString &) {
        whileBox << (w.isCounting() ? "counting " : "idle ") + w.windowTitle();
        f.platform.advance(1000);
        w.tick();
        whileBox << w.windowTitle();
    };
    w.show();
    QTRY_COMPARE(f.platform.errorBoxes.size(), 1);
    QCOMPARE(whileBox, (QStringList{"counting 00:00:05", "00:00:04"}));
    QVERIFY2(f.platform.errorBoxes[0].startsWith(box), qPrintable(f.platform.errorBoxes[0]));
    QVERIFY(w.soundSwitch()->isChecked());
    QCOMPARE(f.platform.callsStartingWith("Play"), plays);
    // The quick starts are offered as always.
    QCOMPARE(f.platform.quickStarts.size(), 1);
    bool settled = false;
    QTimer::singleShot(0, &w, [&settled] { settled = true; });
    QTRY_VERIFY(settled);
    QCOMPARE(f.platform.errorBoxes.size(), 1);
    QVERIFY(w.isCounting());
}

// Decoding a picture costs start-up time: those not on the screen wait
// until they are first shown.
void TestWindowCreation::onlyThePicturesShownAreDecoded()
{
    WindowFixture f;
    TestWindow &w = f.show();
    QVERIFY(w.startStopPictures().decoded(0));
    QVERIFY(!w.startStopPictures().decoded(1));
    QVERIFY(!w.startStopPictures().decoded(2));
    QVERIFY(w.soundPictures().decoded(0));
    QVERIFY(!w.soundPictures().decoded(1));

    QTest::mouseClick(w.soundSwitch(), Qt::LeftButton, {}, QPoint(16, 16));
    QVERIFY(w.soundPictures().decoded(1));
    QCOMPARE(w.soundSwitch()->pixmap().toImage(), w.soundPictures().picture(1).toImage());

    w.seconds()->replaceText("05");
    w.toggleCountdown();
    QVERIFY(w.startStopPictures().decoded(2));
    QCOMPARE(w.startButton()->pixmap().toImage(), w.startStopPictures().picture(2).toImage());
}

// The pictures and the icon are read by Qt's own reader for their format:
// left to find the format, Qt loads every image plugin installed to ask it.
void TestWindowCreation::picturesLoadNoImagePlugin()
{
#ifndef Q_OS_LINUX
    QSKIP("reads the mappings of the process from /proc");
#endif
    WindowFixture f;
    TestWindow &w = f.show();
    for (int n = 0; n < w.startStopPictures().count(); ++n)
        QVERIFY(!w.startStopPictures().picture(n).isNull());
    for (int n = 0; n < w.soundPictures().count(); ++n)
        QVERIFY(!w.soundPictures().picture(n).isNull());
    // Each small size drawn for itself, none shrunk from a larger one.
    QCOMPARE(w.windowIcon().availableSizes(),
             (QList<QSize>{{16, 16}, {20, 20}, {24, 24}, {32, 32}, {40, 40}, {48, 48}, {64, 64}}));
    QFile maps("/proc/self/maps");
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QByteArrayList plugins;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << line.mid(line.lastIndexOf(' ') + 1);
    QCOMPARE(plugins, QByteArrayList{});
}

void TestWindowCreation::fontsNameInstalledFamilies_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("wanted");
    QTest::newRow("the window: Tahoma") << "window"
                                        << "Tahoma";
    QTest::newRow("a field: Verdana") << "minutes"
                                      << "Verdana";
    QTest::newRow("a colon: Verdana") << "firstColon"
                                      << "Verdana";
    QTest::newRow("a unit caption: Verdana") << "secondsCaption"
                                             << "Verdana";
}

// Every font names a family that is installed, the wanted one where it is, and
// is drawn in that family: no fallback search each time it is matched.
void TestWindowCreation::fontsNameInstalledFamilies()
{
    QFETCH(QString, name);
    QFETCH(QString, wanted);
    WindowFixture f;
    TestWindow &w = f.show();
    QWidget *control = name == "window" ? &w : w.findChild<QWidget *>(name);
    QVERIFY(control);
    const QString family = control->font().family();
    QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family));
    if (QFontDatabase::hasFamily(wanted))
        QCOMPARE(family, wanted);
    QCOMPARE(QFontInfo(control->font()).family(), family);
}

QTEST_MAIN(TestWindowCreation)
#include "tst_window.moc"
