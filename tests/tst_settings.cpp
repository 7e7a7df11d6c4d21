// The settings file as the window uses it: what the first showing restores,
// what a close stores, and the files it must not write. The INI rules
// themselves are tested in tst_inifile and tst_storedvalues.

#include "TestFiles.h"
#include "TestWindow.h"

#include "app/Application.h"
#include "platform/CloseOnSignals.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <csignal>

using namespace velto;

namespace {

// The duration a command line gives for these fields, none for no fields.
std::optional<Duration> durationOf(const QStringList &fields)
{
    if (fields.isEmpty())
        return std::nullopt;
    return Duration::fromEntry({fields[0].toLatin1(), fields[1].toLatin1(), fields[2].toLatin1()});
}

// The file as the timer writes it.
QByteArray written(const QString &h, const QString &m, const QString &s, bool bell,
                   const QString &version = "0")
{
    return QString("[Form1]\r\nFormVersion=%1\r\nEditH_Text=%2\r\nEditM_Text=%3\r\n"
                   "EditS_Text=%4\r\nCheckBoxBell_Checked=%5\r\n\r\n")
        .arg(version, h, m, s, bell ? "TRUE" : "FALSE")
        .toLocal8Bit();
}

void writeSettings(const WindowFixture &f, const QByteArray &bytes)
{
    QVERIFY(writeFile(f.settingsFile(), bytes));
}

// The window closed and destroyed as at shut-down; the file afterwards.
QByteArray shutDown(WindowFixture &f)
{
    if (f.w->isVisible() && !f.w->close())
        return "(the window refused to close)";
    f.w.reset();
    return fileBytes(f.settingsFile());
}

// A click on the field and one elsewhere: the field's leave rule runs.
void enterAndLeave(TestWindow &w, DigitField *field)
{
    field->takeFocus();
    QCOMPARE(w.activeControl(), field);
    w.startButton()->setFocus(Qt::OtherFocusReason);
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void firstRunWritesTheFileOnceAtShutDown();
    void restoreRunsTheChangeRules_data();
    void restoreRunsTheChangeRules();
    void restoredSoundSwitch_data();
    void restoredSoundSwitch();
    void restoreOnlyAtTheFirstShowing();
    void startWhenShown_data();
    void startWhenShown();
    void startComesAfterTheFirstPaint();
    void startByHandBeforeThePaintIsKept();
    void formVersionNotANumber();
    void closeStoresTheEntry_data();
    void closeStoresTheEntry();
    void failingStopCueKeepsTheWindowOpen();
    void closedFromOutside_data();
    void closedFromOutside();
    void refusedCloseLetsTheNextSignalCloseAgain();
    void sessionEndWritesAtOnce_data();
    void sessionEndWritesAtOnce();
    void readOnlyFileNeverRewritten();
    void unreadableFileGivesDefaultsAndNoWrite_data();
    void unreadableFileGivesDefaultsAndNoWrite();
    void fileAtTheSizeLimitIsRead();
    void readOnlyExecutableFolderFallsBackToConfigFolder();
};

// Nothing reaches the disk before the window goes; then the section with the
// five keys in their order, CR LF and the closing empty line.
void TestSettings::firstRunWritesTheFileOnceAtShutDown()
{
    WindowFixture f;
    TestWindow &w = f.show();
    QCOMPARE(f.fields(), (QStringList{"00", "00", "00"}));
    QVERIFY(!w.soundSwitch()->isChecked());
    QVERIFY(w.close());
    QVERIFY(!QFileInfo::exists(f.settingsFile()));

    QCOMPARE(shutDown(f), written("00", "00", "00", false));
    QCOMPARE(f.platform.errorBoxes, QStringList{});
    QCOMPARE(QDir(f.exeDir).entryList(QDir::Files | QDir::Hidden), QStringList{"Velto.ini"});
}

void TestSettings::restoreRunsTheChangeRules_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("afterLeaving");
    QTest::newRow("7 in the minutes stays until the field is left")
        << QByteArray("EditM_Text=7") << 1 << "7"
        << "07";
    QTest::newRow("123 in the hours: the first two") << QByteArray("EditH_Text=123") << 0 << "12"
                                                     << "12";
    QTest::newRow("77 in the seconds: held to 59") << QByteArray("EditS_Text=77") << 2 << "59"
                                                   << "59";
    QTest::newRow("an empty value empties the field") << QByteArray("edits_text=") << 2 << ""
                                                      << "00";
    // Only the ASCII digits of a hand-edited value come in.
    QTest::newRow("abc in the hours: nothing") << QByteArray("EditH_Text=abc") << 0 << ""
                                               << "00";
    QTest::newRow("-5 in the minutes: 5") << QByteArray("EditM_Text=-5") << 1 << "5"
                                          << "05";
    QTest::newRow("1a2 in the seconds: 12") << QByteArray("EditS_Text=1a2") << 2 << "12"
                                            << "12";
    QTest::newRow("full-width 34 in the hours: nothing")
        << QByteArray("EditH_Text=\xef\xbc\x93\xef\xbc\x94") << 0 << ""
        << "00";
}

// A restored text is a text written by the program: the change rule acts on
// it at once, the leave rule only when the user leaves the field.
void TestSettings::restoreRunsTheChangeRules()
{
    QFETCH(QByteArray, line);
    QFETCH(int, field);
    QFETCH(QString, shown);
    QFETCH(QString, afterLeaving);
    WindowFixture f;
    writeSettings(f, "[Form1]\r\nFormVersion=0\r\n" + line + "\r\n");
    TestWindow &w = f.show();
    DigitField *const edit = QList<DigitField *>{w.hours(), w.minutes(), w.seconds()}[field];
    QCOMPARE(edit->text(), shown);
    enterAndLeave(w, edit);
    QCOMPARE(edit->text(), afterLeaving);
}

void TestSettings::restoredSoundSwitch_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("on");
    QTest::newRow("TRUE") << QByteArray("TRUE") << true;
    QTest::newRow("FALSE") << QByteArray("FALSE") << false;
}

// The switch's handler runs: its picture and hint follow, and no sound starts.
void TestSettings::restoredSoundSwitch()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, on);
    WindowFixture f;
    writeSettings(f, "[Form1]\r\nCheckBoxBell_Checked=" + value + "\r\n");
    TestWindow &w = f.show();
    QCOMPARE(w.soundSwitch()->isChecked(), on);
    QCOMPARE(w.soundSwitch()->shownIndex(), on ? 1 : 0);
    QCOMPARE(w.soundSwitch()->toolTip(), on ? QString("With a call") : QString("Without a call"));
    QCOMPARE(f.platform.callsStartingWith("Play"), QStringList{});
}

// Built but not shown, the window holds its defaults; shown again later, it
// does not restore again.
void TestSettings::restoreOnlyAtTheFirstShowing()
{
    WindowFixture f;
    writeSettings(f, written("01", "02", "03", true));
    TestWindow &w = f.create();
    QCOMPARE(f.fields(), (QStringList{"00", "00", "00"}));
    QVERIFY(!w.soundSwitch()->isChecked());

    w.show();
    QCOMPARE(f.fields(), (QStringList{"01", "02", "03"}));
    QVERIFY(w.soundSwitch()->isChecked());

    w.hide();
    f.enter("04", "05", "06");
    w.show();
    QCOMPARE(f.fields(), (QStringList{"04", "05", "06"}));
}

void TestSettings::startWhenShown_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: none
    QTest::addColumn<QStringList>("entry");
    QTest::addColumn<bool>("counting");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QByteArray>("stored");
    const QByteArray tenMinutes = written("00", "10", "00", true);
    QTest::newRow("a duration over the stored entry")
        << tenMinutes << QStringList{"00", "00", "03"} << true << QStringList{"00", "00", "03"}
        << written("00", "00", "03", true);
    QTest::newRow("the stored entry")
        << tenMinutes << QStringList{} << true << QStringList{"00", "10", "00"} << tenMinutes;
    QTest::newRow("a stored zero entry starts nothing")
        << written("00", "00", "00", true) << QStringList{} << false
        << QStringList{"00", "00", "00"} << written("00", "00", "00", true);
    QTest::newRow("a stored entry with letters starts its digits")
        << written("0a", "x1", "-5", true) << QStringList{} << true << QStringList{"00", "01", "05"}
        << written("0", "01", "5", true);
    QTest::newRow("no file: nothing to start")
        << QByteArray() << QStringList{} << false << QStringList{"00", "00", "00"}
        << written("00", "00", "00", false);
}

// The start asked for on the command line comes once the stored settings are
// in (the sound switch among them, so the start cue is heard), as a click on
// the start picture; the entry given is what the close keeps.
void TestSettings::startWhenShown()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entry);
    QFETCH(bool, counting);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, stored);
    WindowFixture f;
    if (!file.isEmpty())
        writeSettings(f, file);
    TestWindow &w = f.show([&entry](TestWindow &form) { form.startWhenShown(durationOf(entry)); });
    QCOMPARE(w.isCounting(), counting);
    QCOMPARE(w.running(), counting);
    QCOMPARE(f.fields(), shown);
    QCOMPARE(w.startButton()->shownIndex(), counting ? 2 : 0);
    QCOMPARE(f.platform.callsStartingWith("Play"),
             w.soundSwitch()->isChecked() ? QStringList{"Play Start.wav"} : QStringList{});
    if (counting) {
        QCOMPARE(w.windowTitle(), shown.join(':'));
        // A later stop gives the focus to the minutes, as after a click.
        w.toggleCountdown();
        QCOMPARE(QApplication::focusWidget(), w.minutes());
        w.toggleCountdown();
        QVERIFY(w.isCounting());
    }
    QCOMPARE(shutDown(f), stored);
    QCOMPARE(f.platform.errorBoxes, QStringList{});
}

// The window shows the entry asked for at once, but starts it only once it
// has painted, with the sounds, so neither holds back the first paint.
void TestSettings::startComesAfterTheFirstPaint()
{
    WindowFixture f;
    TestWindow &w = f.create();
    w.startWhenShown(Duration::fromSeconds(3));
    w.show();
    QCOMPARE(f.fields(), (QStringList{"00", "00", "03"}));
    QVERIFY(!w.isCounting());
    QVERIFY(!w.soundsReady());
    QVERIFY(QTest::qWaitFor([&w] { return w.isCounting(); }));
    QVERIFY(w.soundsReady());
    QCOMPARE(w.windowTitle(), "00:00:03");
}

// A countdown started by hand before the first paint is not toggled off by
// the start asked for on the command line, which comes after the paint.
void TestSettings::startByHandBeforeThePaintIsKept()
{
    WindowFixture f;
    TestWindow &w = f.create();
    w.startWhenShown(Duration::fromSeconds(3));
    w.show();
    w.toggleCountdown();
    QVERIFY(w.isCounting());
    // The quick starts are offered right after the start asked for: once
    // they are, that start has had its turn.
    QVERIFY(QTest::qWaitFor([&f] { return !f.platform.quickStarts.isEmpty(); }));
    QVERIFY(w.soundsReady());
    QVERIFY(w.isCounting());
    QCOMPARE(w.windowTitle(), "00:00:03");
}

// The error is shown and the window opens with its defaults. At the close the
// version is written as 0 while the values keep what the file had, so the
// next start restores them.
void TestSettings::formVersionNotANumber()
{
    WindowFixture f;
    writeSettings(f, written("01", "02", "03", true, "abc"));
    TestWindow &w = f.show();
    QCOMPARE(f.platform.errorBoxes.size(), 1);
    QVERIFY2(f.platform.errorBoxes[0].contains("Velto.ini") &&
                 f.platform.errorBoxes[0].contains("abc"),
             qPrintable(f.platform.errorBoxes[0]));
    QVERIFY(w.isVisible());
    QCOMPARE(f.fields(), (QStringList{"00", "00", "00"}));
    QVERIFY(!w.soundSwitch()->isChecked());

    f.enter("09", "09", "09");
    QCOMPARE(shutDown(f), written("01", "02", "03", true));
}

void TestSettings::closeStoresTheEntry_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("stopForClosing");
    const QStringList entry{"00", "01", "30"};
    QTest::newRow("idle: the fields as they stand")
        << "idle" << QStringList{"00", "7", "30"} << false;
    QTest::newRow("counting: the entry, not the time left") << "counting" << entry << true;
    QTest::newRow("alarm: the entry, not 00") << "alarm" << entry << true;
    QTest::newRow("alarm after typing: what was typed")
        << "typed in alarm" << QStringList{} << true;
}

// The close stores what the fields show; while the stopwatch runs,
// stopForClosing stops it (the entry comes back), waits 10 ms, handles what is
// pending, waits 50 ms and stores again.
void TestSettings::closeStoresTheEntry()
{
    QFETCH(QString, state);
    QFETCH(QStringList, stored);
    QFETCH(bool, stopForClosing);
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "01", "30");
    if (state == "idle") {
        w.minutes()->replaceText("7");
    } else {
        w.toggleCountdown();
        f.platform.advance(state == "counting" ? 20000 : 90000);
        w.tick();
        QCOMPARE(w.isAlarmOn(), state != "counting");
        QVERIFY(f.fields() != (QStringList{"00", "01", "30"}));
    }
    if (state == "typed in alarm") {
        w.hours()->takeFocus();
        w.hours()->setCaret(0);
        f.type(Qt::Key_4);
        stored = f.fields();
        QCOMPARE(stored.first(), QString("40"));
    }
    f.platform.sleeps.clear();

    QVERIFY(w.close());
    QVERIFY(!w.running());
    const QList<std::uint32_t> sleeps =
        stopForClosing ? QList<std::uint32_t>{10, 50} : QList<std::uint32_t>{};
    QCOMPARE(f.platform.sleeps, sleeps);
    QCOMPARE(shutDown(f), written(stored[0], stored[1], stored[2], false));
}

// A stop cue that cannot play ends the close: the error is shown, the
// countdown goes on and the window stays open, the taskbar still held. With
// the sound off the stop plays nothing and the window closes.
void TestSettings::failingStopCueKeepsTheWindowOpen()
{
    WindowFixture f;
    TestWindow &w = f.show();
    w.toggleSound();
    f.enter("00", "00", "05");
    w.toggleCountdown();
    f.platform.failingPlays << "Stop.wav";
    f.platform.sleeps.clear();

    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(f.platform.errorBoxes.size(), 1);
    QVERIFY(f.platform.errorBoxes[0].contains("Stop.wav"));
    QVERIFY(w.running());
    QCOMPARE(f.platform.sleeps, QList<std::uint32_t>{});
    QVERIFY(!f.platform.calls.contains("Progress gone"));

    w.toggleSound();
    QVERIFY(w.close());
    QCOMPARE(f.platform.calls.count("Progress gone"), 1);
    QCOMPARE(shutDown(f), written("00", "00", "05", false));
}

void TestSettings::closedFromOutside_data()
{
    QTest::addColumn<int>("signal");
#ifdef Q_OS_UNIX
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
#endif
    // The session manager's last word reaches the application as a Quit.
    QTest::newRow("end of the desktop session") << 0;
}

// Closed from outside during a countdown, the window closes as with its close
// box, stopping the countdown, so the file keeps the entry.
void TestSettings::closedFromOutside()
{
    QFETCH(int, signal);
    WindowFixture f;
    TestWindow &w = f.show();
    const velto::CloseOnSignals closer(&w);
    f.enter("00", "25", "00");
    w.toggleCountdown();
    f.platform.advance(61000);
    w.tick();
    f.platform.sleeps.clear();

    if (signal) {
        std::raise(signal);
    } else {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    }
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(f.platform.sleeps, (QList<std::uint32_t>{10, 50}));
    QCOMPARE(shutDown(f), written("00", "25", "00", false));
}

// The signal that met a refused close is spent: the next one closes again
// instead of ending the process.
void TestSettings::refusedCloseLetsTheNextSignalCloseAgain()
{
#ifndef Q_OS_UNIX
    QSKIP("no close signals here");
#endif
    WindowFixture f;
    TestWindow &w = f.show();
    const velto::CloseOnSignals closer(&w);
    w.toggleSound();
    f.enter("00", "00", "05");
    w.toggleCountdown();
    f.platform.failingPlays << "Stop.wav";

    std::raise(SIGTERM);
    QTRY_COMPARE(f.platform.errorBoxes.size(), 1);
    QVERIFY(w.isVisible());

    f.platform.failingPlays.clear();
    std::raise(SIGTERM);
    QTRY_VERIFY(!w.isVisible());
}

void TestSettings::sessionEndWritesAtOnce_data()
{
    QTest::addColumn<bool>("counting");
    QTest::newRow("idle") << false;
    QTest::newRow("counting: the entry, not the time left") << true;
}

// A log-off or shutdown: the window closes as with its close box and the file
// is on the disk when endSession returns, since the process may be ended right
// after; the window's destruction writes nothing more.
void TestSettings::sessionEndWritesAtOnce()
{
    QFETCH(bool, counting);
    WindowFixture f;
    TestWindow &w = f.show();
    f.enter("00", "25", "00");
    if (counting) {
        w.toggleCountdown();
        f.platform.advance(61000);
        w.tick();
    }
    f.platform.sleeps.clear();

    w.endSession();
    QVERIFY(!w.isVisible());
    QCOMPARE(f.platform.sleeps, counting ? (QList<std::uint32_t>{10, 50}) : QList<std::uint32_t>{});
    QCOMPARE(fileBytes(f.settingsFile()), written("00", "25", "00", false));

    writeSettings(f, "[Form1]\r\n");
    QCOMPARE(shutDown(f), QByteArray("[Form1]\r\n"));
}

// Read and applied, never written: bytes and modification time stay.
void TestSettings::readOnlyFileNeverRewritten()
{
    WindowFixture f;
    const QByteArray content = "; mine\r\n[Form1]\r\nEditM_Text=25\r\n";
    writeSettings(f, content);
    const QDateTime modified = QDateTime::currentDateTime().addDays(-1);
    {
        QFile file(f.settingsFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    QVERIFY(QFile::setPermissions(f.settingsFile(), QFile::ReadOwner | QFile::ReadGroup));
    TestWindow &w = f.show();
    QCOMPARE(f.fields(), (QStringList{"00", "25", "00"}));

    f.enter("01", "02", "03");
    w.toggleSound();
    QCOMPARE(shutDown(f), content);
    QCOMPARE(QFileInfo(f.settingsFile()).lastModified(), modified);
    QCOMPARE(QDir(f.exeDir).entryList(QDir::Files | QDir::Hidden), QStringList{"Velto.ini"});
    QCOMPARE(f.platform.errorBoxes, QStringList{});
}

void TestSettings::unreadableFileGivesDefaultsAndNoWrite_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder"
                              << "it is a folder, not a file.";
    QTest::newRow("a file of 4 MB and a byte") << "big"
                                               << "it is larger than 4 MB.";
    QTest::newRow("a file of 1 GB") << "huge"
                                    << "it is larger than 4 MB.";
#ifdef Q_OS_UNIX
    QTest::newRow("a link to /dev/zero") << "zero"
                                         << "it is not a regular file.";
#endif
}

// What could not be read is not overwritten: the box names the file and the
// reason, the timer starts with its defaults, and nothing is written anywhere.
// (A folder stands for a file without read permission: tests may run as
// root.) Nothing larger than the limit is read, so memory stays small.
void TestSettings::unreadableFileGivesDefaultsAndNoWrite()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    WindowFixture f;
    const QString file = f.settingsFile();
    const QByteArray stored = written("01", "02", "03", true);
    if (kind == "folder") {
        QVERIFY(QDir(f.exeDir).mkdir("Velto.ini"));
    } else if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", file));
    } else {
        // Sparse: the size costs no disk.
        QFile big(file);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.write(stored) == stored.size());
        QVERIFY(big.resize(kind == "big" ? 4 * 1024 * 1024 + 1 : qint64(1) << 30));
    }
    const QFileInfo before(file);

    TestWindow &w = f.show();
    QCOMPARE(f.platform.errorBoxes, QStringList{QString("Cannot read the settings file \"%1\": %2")
                                                    .arg(QDir::toNativeSeparators(file), reason)});
    QVERIFY(w.isVisible());
    QCOMPARE(f.fields(), (QStringList{"00", "00", "00"}));
    QVERIFY(!w.soundSwitch()->isChecked());

    f.enter("04", "05", "06");
    QVERIFY(w.close());
    f.w.reset();
    const QFileInfo after(file);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.size(), before.size());
    if (kind == "folder")
        QCOMPARE(QDir(file).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    if (kind == "big" || kind == "huge") {
        QFile big(file);
        QVERIFY(big.open(QIODevice::ReadOnly));
        QCOMPARE(big.read(stored.size()), stored);
    }
    QVERIFY(!QFileInfo::exists(f.configDir));
    QCOMPARE(f.platform.errorBoxes.size(), 1);
}

// The limit is the file's size: 4 MB of it is still a settings file.
void TestSettings::fileAtTheSizeLimitIsRead()
{
    WindowFixture f;
    QByteArray bytes = written("01", "02", "03", true);
    const QByteArray other = "[Other]\r\n";
    bytes += other;
    bytes += QByteArray(4 * 1024 * 1024 - bytes.size() - 2, 'x') + "\r\n";
    QCOMPARE(bytes.size(), 4 * 1024 * 1024);
    writeSettings(f, bytes);
    f.show();
    QCOMPARE(f.platform.errorBoxes, QStringList{});
    QCOMPARE(f.fields(), (QStringList{"01", "02", "03"}));
}

// An installed timer's folder is not the user's to write: the file goes to
// the configuration folder, created on the way.
void TestSettings::readOnlyExecutableFolderFallsBackToConfigFolder()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps no one from writing in a folder with the read-only attribute");
#endif
    WindowFixture f;
    QVERIFY(QFile::setPermissions(f.exeDir, QFile::ReadOwner | QFile::ExeOwner));
    TestWindow &w = f.show();
    w.minutes()->replaceText("25");
    shutDown(f);
    QVERIFY(
        QFile::setPermissions(f.exeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(!QFileInfo::exists(f.settingsFile()));
    QCOMPARE(fileBytes(QDir(f.configDir).filePath("Velto.ini")), written("00", "25", "00", false));
}

// The application object of the timer, so an exception that leaves a handler
// ends in the error box as it does in the program.
int main(int argc, char **argv)
{
    velto::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSettings test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"
