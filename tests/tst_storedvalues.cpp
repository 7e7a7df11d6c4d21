/*
 * Takes the timer's kept values through whole round trips of an INI file and compares both ends,
 * the values restored and the bytes written. Run ties a Values struct to a SettingsFile through a
 * list of getter and setter lambdas, so a test changes a field and the next save picks it up. The
 * usual order is start(), restore(), a change to the fields, then close(), which returns the
 * file's bytes. A restore() that failed matters to that save: the stored values must then stay in
 * the file.
 */
#include "TestFiles.h"
#include "platform/Platform.h"
#include "settings/SettingsFile.h"
#include "settings/StoredNames.h"
#include "settings/StoredValues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using velto::SettingsFile;
using velto::StoredValue;
using velto::StoredValues;

namespace {

// The four kept values as the window holds them, "h/m/s/bell".
struct Values {
    // These defaults are what a test sees for a value that was not restored, as in "00/00/00/off".
    QString h = "00", m = "00", s = "00";
    bool bell = false;

    // An empty text leaves nothing between its slashes, so "01/30//on" means empty seconds, not
    // "00".
    QString shown() const
    {
        return QStringList{h, m, s, bell ? "on" : "off"}.join(QLatin1Char('/'));
    }
};

// A run of the timer against Velto.ini in a temporary executable folder:
// start() loads the file, close() saves and writes it as shut-down does.
struct Run {
    // Members are destroyed in reverse order: form before the ini it points to, and the folder
    // last. The lambdas in form hold this, so a Run must stay where it was made.
    QTemporaryDir dir;
    Values v;
    std::unique_ptr<SettingsFile> ini;
    std::unique_ptr<StoredValues> form;

    QString file() const { return dir.filePath("Velto.ini"); }

    void start(const QByteArray &content = {})
    {
        // Null and empty differ here: the default argument is null and leaves the folder without a
        // file.
        if (!content.isNull()) {
            // The inner scope closes f, which flushes it, before load() reads the same file.
            QFile f(file());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        ini = std::make_unique<SettingsFile>(dir.path(), dir.filePath("config"));
        ini->load();
        form = std::make_unique<StoredValues>(ini.get());
        // The order counts: a new file lists its keys in this order, and a test reaches the
        // minutes as values[1].
        form->values = {
            StoredValue::text(
                velto::stored::hours, [this] { return v.h; },
                [this](const QString &t) { v.h = t; }),
            StoredValue::text(
                velto::stored::minutes, [this] { return v.m; },
                [this](const QString &t) { v.m = t; }),
            StoredValue::text(
                velto::stored::seconds, [this] { return v.s; },
                [this](const QString &t) { v.s = t; }),
            StoredValue::boolean(
                velto::stored::soundOn, [this] { return v.bell; },
                [this](bool on) { v.bell = on; }),
        };
    }

    // Ends the run: form and ini are null afterwards. form goes first because it was given ini's
    // raw pointer, and the bytes are read only once the SettingsFile is gone.
    QByteArray close()
    {
        form->save();
        form.reset();
        ini.reset();
        return fileBytes(file());
    }
};

} // namespace

// QtTest calls a slot ending in _data to fill the table for its namesake, which then runs once for
// each row.
class TestStoredValues : public QObject {
    Q_OBJECT

private slots:
    void firstRunFile();
    void userEditedFileRestoredAndRewritten();
    void bellValue_data();
    void bellValue();
    void formVersion_data();
    void formVersion();
    void oneFailingValueDoesNotStopTheOthers();
    void savedAndRestoredFlags();
    void withoutAFileNothingIsSaved();
};

// Without a file restore() still counts as done and leaves the defaults. The new file gets the
// version line first, then the values in list order, and a blank line after the section.
void TestStoredValues::firstRunFile()
{
    Run run;
    run.start();
    run.form->restore();
    QCOMPARE(run.v.shown(), "00/00/00/off");
    QVERIFY(run.form->restored());

    run.v.m = "25";
    run.v.bell = true;
    QCOMPARE(run.close(),
             QByteArray("[Form1]\r\nFormVersion=0\r\nEditH_Text=00\r\nEditM_Text=25\r\n"
                        "EditS_Text=00\r\nCheckBoxBell_Checked=TRUE\r\n\r\n"));
}

// Letter case, a comment, a foreign key and section, an empty text and a
// missing key, all in one file a user might have edited by hand.
void TestStoredValues::userEditedFileRestoredAndRewritten()
{
    Run run;
    run.start("; my timer\r\n"
              "[FORM1]\r\n"
              "formversion=0\r\n"
              "edith_text=01\r\n"
              "  EDITM_TEXT = 30 \r\n"
              "WindowLeft=100\r\n"
              "EditS_Text=\r\n"
              "\r\n"
              "[Notes]\r\n"
              "Text=keep me\r\n");
    // The file has no bell key, so only a switch that is already on can show that a missing key
    // leaves its value alone.
    run.v.bell = true;
    run.form->restore();
    QCOMPARE(run.v.shown(), "01/30//on");

    run.v.s = "05";
    // The comment line is gone and the section keeps its own spelling, while known keys take the
    // program's. WindowLeft and [Notes] survive in place, and the missing bell key is added at the
    // end of its section.
    QCOMPARE(run.close(), QByteArray("[FORM1]\r\n"
                                     "FormVersion=0\r\n"
                                     "EditH_Text=01\r\n"
                                     "EditM_Text=30\r\n"
                                     "WindowLeft=100\r\n"
                                     "EditS_Text=05\r\n"
                                     "CheckBoxBell_Checked=TRUE\r\n"
                                     "\r\n"
                                     "[Notes]\r\n"
                                     "Text=keep me\r\n"
                                     "\r\n"));
}

// Yes and no words, their first letters and whole numbers are understood in any of the spellings
// below; a number other than 0 means on.
void TestStoredValues::bellValue_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");

    // Each starts from the opposite state, so an assignment shows.
    QTest::newRow("TRUE") << "TRUE" << false << true;
    QTest::newRow("yes") << "yes" << false << true;
    QTest::newRow("Y") << "Y" << false << true;
    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("7") << "7" << false << true;
    QTest::newRow("-2") << "-2" << false << true;
    QTest::newRow("false") << "false" << true << false;
    QTest::newRow("no") << "no" << true << false;
    QTest::newRow("N") << "N" << true << false;
    QTest::newRow("0") << "0" << true << false;
    // An empty value turns the switch off, unlike a missing key, which leaves it as it was.
    QTest::newRow("empty") << "" << true << false;
    // A word that is not understood changes nothing, which takes two rows to show: "maybe" must
    // leave off as off and on as on.
    QTest::newRow("other word, switch off") << "maybe" << false << false;
    QTest::newRow("other word, switch on") << "maybe" << true << true;
    QTest::newRow("not a whole number") << "1.5" << true << true;
}

void TestStoredValues::bellValue()
{
    QFETCH(QString, stored);
    QFETCH(bool, before);
    QFETCH(bool, after);
    Run run;
    run.start("[Form1]\r\nCheckBoxBell_Checked=" + stored.toUtf8() + "\r\n");
    run.v.bell = before;
    run.form->restore();
    QCOMPARE(run.v.bell, after);
    // Saving writes the switch's state, not the text that was read: "yes" comes back as TRUE, and
    // "maybe" with the switch off as FALSE.
    QVERIFY(run.close().contains(after ? "CheckBoxBell_Checked=TRUE\r\n"
                                       : "CheckBoxBell_Checked=FALSE\r\n"));
}

// Each row gives a version line, the error expected from restore() (empty for none), the
// restored() flag, the values shown after it and the file after close().
void TestStoredValues::formVersion_data()
{
    QTest::addColumn<QByteArray>("versionLine");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("written");

    // What the file holds before the run; it must reappear only where restore() failed.
    const QByteArray stored("EditH_Text=01\r\nEditM_Text=02\r\nEditS_Text=03\r\n"
                            "CheckBoxBell_Checked=TRUE\r\n");
    // What formVersion() puts in the fields before closing.
    const QByteArray current("EditH_Text=10\r\nEditM_Text=20\r\nEditS_Text=30\r\n"
                             "CheckBoxBell_Checked=FALSE\r\n");

    // The value lines are replaced where they stand, so a version line the file lacked ends up
    // after them.
    QTest::newRow("missing") << QByteArray() << QString() << true << "01/02/03/on"
                             << "[Form1]\r\n" + current + "FormVersion=0\r\n\r\n";
    QTest::newRow("empty") << QByteArray("FormVersion=\r\n") << QString() << true << "01/02/03/on"
                           << "[Form1]\r\nFormVersion=0\r\n" + current + "\r\n";
    QTest::newRow("0") << QByteArray("FormVersion=0\r\n") << QString() << true << "01/02/03/on"
                       << "[Form1]\r\nFormVersion=0\r\n" + current + "\r\n";
    QTest::newRow("3") << QByteArray("FormVersion=3\r\n") << QString() << true << "01/02/03/on"
                       << "[Form1]\r\nFormVersion=0\r\n" + current + "\r\n";
    // A negative version skips the stored values without an error. restored() is still true, so
    // the save replaces 01/02/03 with 10/20/30.
    QTest::newRow("-1: nothing restored, current values saved")
        << QByteArray("FormVersion=-1\r\n") << QString() << true << "00/00/00/off"
        << "[Form1]\r\nFormVersion=0\r\n" + current + "\r\n";
    // With restored() false the save resets only the version line. The old values stay, and the
    // next start can read them under version 0.
    QTest::newRow("abc: error, file values kept for the next start")
        << QByteArray("FormVersion=abc\r\n")
        << "FormVersion in section [Form1] is \"abc\", not a whole number." << false
        << "00/00/00/off"
        << "[Form1]\r\nFormVersion=0\r\n" + stored + "\r\n";
}

void TestStoredValues::formVersion()
{
    QFETCH(QByteArray, versionLine);
    QFETCH(QString, error);
    QFETCH(bool, restored);
    QFETCH(QString, shown);
    QFETCH(QByteArray, written);
    Run run;
    run.start("[Form1]\r\n" + versionLine +
              "EditH_Text=01\r\nEditM_Text=02\r\nEditS_Text=03\r\nCheckBoxBell_Checked=TRUE\r\n");

    const QString message = errorOf([&] { run.form->restore(); });
    if (error.isEmpty()) {
        QCOMPARE(message, QString());
    } else {
        // The message names the file with the platform's separators, so the path is converted
        // before the search. Only the end of the text is compared exactly, as the folder differs
        // from run to run.
        QVERIFY2(message.contains(QDir::toNativeSeparators(run.file())), qPrintable(message));
        QVERIFY2(message.endsWith(error), qPrintable(message));
    }
    QCOMPARE(run.form->restored(), restored);
    QCOMPARE(run.v.shown(), shown);

    // These differ from the stored values in all four fields, so the written bytes show which set
    // was saved.
    run.v = {"10", "20", "30", false};
    QCOMPARE(run.close(), written);
}

void TestStoredValues::oneFailingValueDoesNotStopTheOthers()
{
    Run run;
    run.start("[Form1]\r\nEditH_Text=01\r\nEditM_Text=02\r\nEditS_Text=03\r\n"
              "CheckBoxBell_Checked=TRUE\r\n");
    // Index 1 is the minutes. restore() must swallow this error and go on to the seconds and the
    // bell: the minutes stay "00", the rest become 01, 03 and on, and the restore still counts as
    // done.
    run.form->values[1].setText = [](const QString &) { throw velto::Error("refused"); };
    run.form->restore();
    QCOMPARE(run.v.shown(), "01/00/03/on");
    QVERIFY(run.form->restored());
}

// A save sets saved() even before any restore(), and a later restore() clears it again, so that
// the next save has to set it anew.
void TestStoredValues::savedAndRestoredFlags()
{
    Run run;
    run.start();
    QVERIFY(!run.form->restored());
    QVERIFY(!run.form->saved());
    run.form->save();
    QVERIFY(run.form->saved());
    run.form->restore();
    QVERIFY(run.form->restored());
    QVERIFY(!run.form->saved());
    run.form->save();
    QVERIFY(run.form->saved());
}

void TestStoredValues::withoutAFileNothingIsSaved()
{
    Values v;
    // A null settings pointer is allowed: restore() counts as done without touching the values,
    // while save() must not report a save.
    StoredValues form(nullptr);
    form.values = {StoredValue::text(
        velto::stored::hours, [&] { return v.h; }, [&](const QString &t) { v.h = t; })};
    form.restore();
    QVERIFY(form.restored());
    form.save();
    QVERIFY(!form.saved());
    QCOMPARE(v.h, "00");
}

QTEST_GUILESS_MAIN(TestStoredValues)
#include "tst_storedvalues.moc"
