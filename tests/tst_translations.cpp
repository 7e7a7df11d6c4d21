// The language of what the user reads: the program's own texts (the window,
// its hints and names, the notification, the quick starts, the messages) and
// Qt's (a field's context menu, a box's button), in Russian when the user's
// language is Russian and in English otherwise, by the platform's rule.

#include "FakePlatform.h"
#include "TestFiles.h"
#include "TestWindow.h"
#include "app/CommandLine.h"
#include "app/Translations.h"
#include "base/Version.h"
#include "settings/SettingsFile.h"
#include "sound/SoundModuleLoader.h"
#include "sound/WaveFile.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QStringList englishMenu{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
const QStringList russianMenu{"Отменить действие", "Повторить действие", "Вырезать",
                              "Копировать",        "Вставить",           "Удалить",
                              "Выделить всё"};

// The actions of a digit field's context menu as the user reads them: without
// the accelerator marks and the shortcuts.
QStringList fieldMenu()
{
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section('\t', 0, 0).remove('&');
    }
    return texts;
}

// The button of a box like the error box.
QString boxButton()
{
    QMessageBox box(QMessageBox::Critical, "Timer", "text", QMessageBox::Ok);
    return box.button(QMessageBox::Ok)->text().remove('&');
}

// A mistake on the command line, its first line.
QString commandLineMistake()
{
    return velto::parseCommandLine({"velto", "5x"}).text.section('\n', 0, 0);
}

QString soundFileError()
{
    return velto::cannotText("play", "Start.wav", "reason");
}

// A message as the box shows it, with the scratch folder written <dir>, the
// sound module's file name, which differs between systems, MODULE, and the
// separators as on Linux.
QString messageOf(const std::function<void()> &fails, const QString &dir)
{
    try {
        fails();
    } catch (const velto::Error &error) {
        static const QRegularExpression module("[\\w.-]*velto-sound\\.\\w+");
        return QString(error.message())
            .replace(u'\\', u'/')
            .replace(dir, "<dir>")
            .replace(module, "MODULE");
    }
    return "no error";
}

// The caption's credit line, the same in both languages.
const QString creditLine =
    QString::fromUtf16(u" (Velto " VELTO_VERSION_SHORT u" \u00b7 Space/Enter \u25b6/\u25a0)");

// Every text of the window as its user meets them, "where: text": the
// window's own, what a screen reader is told, the quick starts offered and
// the alarm's notification with the sound on and no output to carry it.
QStringList readWindowTexts(WindowFixture &f)
{
    f.platform.audioOutput = false;
    TestWindow &w = f.show();
    QStringList texts{"hours caption: " + w.hoursCaption()->text(),
                      "minutes caption: " + w.minutesCaption()->text(),
                      "seconds caption: " + w.secondsCaption()->text(),
                      "hours name: " + w.hours()->accessibleName(),
                      "minutes name: " + w.minutes()->accessibleName(),
                      "seconds name: " + w.seconds()->accessibleName(),
                      "caption: " + w.windowTitle(),
                      "start hint: " + w.startButton()->toolTip(),
                      "start button name: " + w.startButton()->text(),
                      "bell hint: " + w.soundSwitch()->toolTip()};
    w.toggleSound();
    texts << "bell hint, sound on: " + w.soundSwitch()->toolTip();
    for (const velto::QuickStart &start : f.platform.quickStarts.value(0))
        texts << "quick start " + start.arguments + ": " + start.title;
    f.reachAlarm();
    texts << "stop hint: " + w.startButton()->toolTip()
          << "start button name in the alarm: " + w.startButton()->text();
    // "Notify summary | body | stop, restart"
    const QString notice = f.platform.notices.value(0).section(' ', 1);
    const QStringList parts = notice.split(" | ");
    texts << "notification: " + parts.value(0)
          << "notification line: " + parts.value(1).section('\n', 1)
          << "notification buttons: " + parts.value(2);
    return texts;
}

// The names a text may hold in any language: the product's, the keys' and
// the sound files'.
QString withoutNames(QString text)
{
    static const QRegularExpression names(
        "\\b(Velto|Space|Enter|SoundTime\\.wav|Start\\.wav|Stop\\.wav)\\b");
    return text.remove(names);
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void userLanguage_data();
    void userLanguage();
    void ownTextsWithoutQtsFile();
    void englishAgainOnceGone();
    void windowTexts_data();
    void windowTexts();
    void messages_data();
    void messages();
    void builtInSoundBox_data();
    void builtInSoundBox();
};

void TestTranslations::userLanguage_data()
{
    QTest::addColumn<bool>("russian");

    QTest::newRow("Russian") << true;
    QTest::newRow("English") << false;
}

void TestTranslations::userLanguage()
{
    QFETCH(bool, russian);
    FakePlatform fake;
    fake.russian = russian;

    const velto::Translations translations;
    QCOMPARE(translations.russian(), russian);
    if (russian) {
        QVERIFY(translations.hasQtTexts());
        QCOMPARE(fieldMenu(), russianMenu);
        // Cyrillic, as the system's own boxes have it (Qt's Russian keeps "OK").
        QCOMPARE(boxButton(), QString("ОК"));
        QCOMPARE(commandLineMistake(), QString("velto: неверная длительность: «5x»"));
        QCOMPARE(soundFileError(), QString("Не удаётся воспроизвести «Start.wav»: reason."));
    } else {
        QCOMPARE(fieldMenu(), englishMenu);
        QCOMPARE(boxButton(), QString("OK"));
        QCOMPARE(commandLineMistake(), QString("velto: not a duration: '5x'"));
        QCOMPARE(soundFileError(), QString("Cannot play \"Start.wav\": reason."));
    }
}

// An unpacked build, or a system without Qt's translations: Qt's texts stay
// English, the program's own are Russian all the same.
void TestTranslations::ownTextsWithoutQtsFile()
{
    const QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const velto::Translations translations(true, {empty.path()});

    QVERIFY(!translations.hasQtTexts());
    QCOMPARE(fieldMenu(), englishMenu);
    QCOMPARE(commandLineMistake(), QString("velto: неверная длительность: «5x»"));
    QCOMPARE(boxButton(), QString("ОК"));
}

void TestTranslations::englishAgainOnceGone()
{
    {
        const velto::Translations translations(true);
        QCOMPARE(fieldMenu(), russianMenu);
    }
    QCOMPARE(fieldMenu(), englishMenu);
    QCOMPARE(commandLineMistake(), QString("velto: not a duration: '5x'"));
}

void TestTranslations::windowTexts_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("script"); // the letters no text may hold

    QTest::newRow("Russian") << true
                             << QStringList{"hours caption: час",
                                            "minutes caption: мин",
                                            "seconds caption: сек",
                                            "hours name: часы",
                                            "minutes name: минуты",
                                            "seconds name: секунды",
                                            "caption: Таймер обратного отсчёта" + creditLine,
                                            "start hint: Запустить",
                                            "start button name: Запустить",
                                            "bell hint: Без звонка",
                                            "bell hint, sound on: Со звонком",
                                            "quick start --start: Запустить снова",
                                            "quick start 5m: 5 минут",
                                            "quick start 15m: 15 минут",
                                            "quick start 25m: 25 минут",
                                            "stop hint: Остановить",
                                            "start button name in the alarm: Остановить",
                                            "notification: Время вышло",
                                            "notification line: Не удалось воспроизвести звук",
                                            "notification buttons: Остановить, Заново, +1 минута"}
                             << "[A-Za-z]";
    QTest::newRow("English") << false
                             << QStringList{"hours caption: hour",
                                            "minutes caption: min",
                                            "seconds caption: sec",
                                            "hours name: hours",
                                            "minutes name: minutes",
                                            "seconds name: seconds",
                                            "caption: Countdown timer" + creditLine,
                                            "start hint: Start",
                                            "start button name: Start",
                                            "bell hint: Without a call",
                                            "bell hint, sound on: With a call",
                                            "quick start --start: Start again",
                                            "quick start 5m: 5 minutes",
                                            "quick start 15m: 15 minutes",
                                            "quick start 25m: 25 minutes",
                                            "stop hint: Stop",
                                            "start button name in the alarm: Stop",
                                            "notification: Time is up",
                                            "notification line: The sound could not be played",
                                            "notification buttons: Stop, Restart, +1 minute"}
                             << "[\\x{0400}-\\x{04ff}]";
}

// Every text of the window in the user's language, and none with a letter
// of the other's but the names that stay as they are.
void TestTranslations::windowTexts()
{
    QFETCH(bool, russian);
    QFETCH(QStringList, expected);
    QFETCH(QString, script);
    WindowFixture f;
    f.platform.russian = russian;

    const QStringList texts = readWindowTexts(f);
    QCOMPARE(texts, expected);
    const QRegularExpression foreign(script);
    for (const QString &text : texts) {
        const QString shown = text.section(": ", 1);
        QVERIFY2(!withoutNames(shown).contains(foreign), qPrintable(text));
    }
}

void TestTranslations::messages_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the settings file a folder, Russian")
        << true << "settings"
        << "Не удаётся прочитать файл настроек «<dir>»: это папка, а не файл.";
    QTest::newRow("the settings file a folder, English")
        << false << "settings"
        << "Cannot read the settings file \"<dir>\": it is a folder, not a file.";
    QTest::newRow("no sound module, Russian")
        << true << "module"
        << "Не удаётся загрузить звуковой модуль: «MODULE» нет ни в «<dir>/a», ни в «<dir>/b». "
           "Таймер работает без звука.";
    QTest::newRow("no sound module, English")
        << false << "module"
        << "Cannot load the sound module: there is no \"MODULE\" in \"<dir>/a\" or \"<dir>/b\". "
           "The timer runs without sound.";
    QTest::newRow("a play without an output, Russian")
        << true << "play"
        << "Не удаётся воспроизвести «Stop.wav»: устройство не открыто.";
    QTest::newRow("a play without an output, English")
        << false << "play"
        << "Cannot play \"Stop.wav\": no device is open.";
}

// The messages of the boxes, made where the program makes them.
void TestTranslations::messages()
{
    QFETCH(bool, russian);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    const QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString dir = scratch.path();
    const velto::Translations translations(russian, {});

    QString shown;
    if (message == "settings") {
        velto::SettingsFile file(velto::SettingsPlace{dir, false, QString()});
        shown = messageOf([&file] { file.load(); }, dir);
    } else {
        const auto player = velto::createModuleWavePlayer({dir + "/a", dir + "/b"});
        player->setFileName("Stop.wav");
        shown = messageOf([&] { message == "module" ? player->open() : player->play(); }, dir);
    }
    QCOMPARE(shown, expected);
}

void TestTranslations::builtInSoundBox_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("trouble");
    // CWD stands for the current folder, REASON for the system's words; the
    // fake player's own reason stays English.
    QTest::addColumn<QString>("box");
    QTest::newRow("a folder that cannot be written, Russian")
        << true << "read-only folder"
        << "Не удаётся записать «SoundTime.wav» в CWD: REASON. Вместо этих файлов звучат "
           "встроенные звуки: SoundTime.wav, Start.wav, Stop.wav.";
    QTest::newRow("a folder that cannot be written, English")
        << false << "read-only folder"
        << "Cannot write \"SoundTime.wav\" in CWD: REASON. The built-in sounds play instead of "
           "these files: SoundTime.wav, Start.wav, Stop.wav.";
    QTest::newRow("a bad start cue, Russian")
        << true << "bad start cue"
        << "Cannot open \"Start.wav\": not a PCM WAVE file. Вместо этого файла звучит встроенный "
           "звук.";
    QTest::newRow("a bad start cue, English")
        << false << "bad start cue"
        << "Cannot open \"Start.wav\": not a PCM WAVE file. The built-in sound plays instead.";
}

// The box at start that tells of a sound file the built-in sound stands in
// for, in the window's language.
void TestTranslations::builtInSoundBox()
{
    QFETCH(bool, russian);
    QFETCH(QString, trouble);
    QFETCH(QString, box);
    WindowFixture f;
    f.platform.russian = russian;
    if (trouble == "read-only folder") {
        if (!f.makeCurrentFolderUnwritable())
            QSKIP("Windows keeps no one from writing in a folder with the read-only attribute");
    } else {
        QVERIFY(writeFile("Start.wav", "not a wave"));
        f.platform.unplayable << "Start.wav";
    }
    box.replace("CWD", QDir::toNativeSeparators(QDir::currentPath()));
    f.show();
    QCOMPARE(f.platform.errorBoxes.size(), 1);
    const QString pattern = "^" + QRegularExpression::escape(box).replace("REASON", ".+") + "$";
    QVERIFY2(QRegularExpression(pattern).match(f.platform.errorBoxes[0]).hasMatch(),
             qPrintable(f.platform.errorBoxes[0]));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
