// The language of what the user reads: the program's own texts and Qt's (a
// field's context menu, a box's button), in Russian when the user's language
// is Russian and in English otherwise, by the platform's rule.

#include "FakePlatform.h"
#include "app/CommandLine.h"
#include "app/Translations.h"
#include "platform/WaveFile.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QStringList kEnglishMenu{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
const QStringList kRussianMenu{"Отменить действие", "Повторить действие", "Вырезать",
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

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void userLanguage_data();
    void userLanguage();
    void ownTextsWithoutQtsFile();
    void englishAgainOnceGone();
};

void TestTranslations::userLanguage_data()
{
    QTest::addColumn<int>("langId");
    QTest::addColumn<bool>("russian");

    QTest::newRow("Russian (Russia)") << 0x0419 << true;
    QTest::newRow("Russian (Moldova)") << 0x0819 << true;
    QTest::newRow("English (United States)") << 0x0409 << false;
    QTest::newRow("Ukrainian") << 0x0422 << false;
    QTest::newRow("Belarusian") << 0x0423 << false;
    QTest::newRow("German") << 0x0407 << false;
}

void TestTranslations::userLanguage()
{
    QFETCH(int, langId);
    QFETCH(bool, russian);
    FakePlatform fake;
    fake.langId = std::uint16_t(langId);

    const velto::Translations translations;
    QCOMPARE(translations.russian(), russian);
    if (russian) {
        QVERIFY(translations.hasQtTexts());
        QCOMPARE(fieldMenu(), kRussianMenu);
        // Cyrillic, as the system's own boxes have it (Qt's Russian keeps "OK").
        QCOMPARE(boxButton(), QString("ОК"));
        QCOMPARE(commandLineMistake(), QString("velto: неверная длительность: «5x»"));
        QCOMPARE(soundFileError(), QString("Не удаётся воспроизвести «Start.wav»: reason."));
    } else {
        QCOMPARE(fieldMenu(), kEnglishMenu);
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
    QCOMPARE(fieldMenu(), kEnglishMenu);
    QCOMPARE(commandLineMistake(), QString("velto: неверная длительность: «5x»"));
    QCOMPARE(boxButton(), QString("ОК"));
}

void TestTranslations::englishAgainOnceGone()
{
    {
        const velto::Translations translations(true);
        QCOMPARE(fieldMenu(), kRussianMenu);
    }
    QCOMPARE(fieldMenu(), kEnglishMenu);
    QCOMPARE(commandLineMistake(), QString("velto: not a duration: '5x'"));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
