/*
 * Checks an INI settings store at two levels: the document as bytes in and bytes out, and the
 * settings file on disk with its choice of folder. The document tests parse a byte array, look up
 * or set a value and compare the serialized bytes. Most file tests build a temporary folder pair,
 * set permissions, then take a SettingsFile through load, reads and writes. Changes reach the disk
 * on flush or, unless flushOnDestroy is off, on destruction, so such objects live in an inner
 * block and the bytes are compared after it.
 */
#include "FakePlatform.h"
#include "TestFiles.h"
#include "platform/Folders.h"
#include "platform/Platform.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

using velto::IniDocument;
using velto::SettingsFile;

namespace {

// Mode 0555: the execute bits stay, since without them the files inside could not be reached at
// all.
const QFileDevice::Permissions ReadOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther;
// Mode 0444: even the owner has no write bit.
const QFileDevice::Permissions ReadOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// The executable's folder and a not yet created per-user folder, in a
// temporary folder whose permissions are put back for its removal.
struct Folders {
    // Must stay the first member: the paths below are built from it in declaration order, and it
    // is destroyed last, after the destructor body has put the permissions back.
    QTemporaryDir tmp;
    QString exe = tmp.filePath("bin");
    // Only named here. Several tests check that this folder does not exist, to show that nothing
    // was written to it.
    QString config = tmp.filePath("home/.config/velto");

    // Makes the executable's folder only.
    Folders() { QDir().mkpath(exe); }
    // Runs before tmp removes the tree: entries cannot be deleted from a folder without its write
    // bit, so a test that made it read-only would leave files behind.
    ~Folders()
    {
        QFile::setPermissions(exe, ReadOnlyFolder | QFileDevice::WriteOwner);
        // One test makes a folder of this name; file permissions would take away its execute bit,
        // so only a real file is changed.
        if (QFileInfo(besideExe()).isFile())
            QFile::setPermissions(besideExe(), ReadOnlyFile | QFileDevice::WriteOwner);
    }
    QString besideExe() const { return exe + "/Velto.ini"; }
    QString inConfig() const { return config + "/Velto.ini"; }
};

#ifdef Q_OS_UNIX
// Standard error sent to a file for the lifetime of the object.
class StderrCapture {
public:
    // Points descriptor 2 at the file, so that text written through stderr or straight to the
    // descriptor lands there.
    explicit StderrCapture(const QString &file) : m_file(file)
    {
        // Text buffered before the capture belongs to the old target, not to the file.
        std::fflush(stderr);
        // The duplicate keeps the original target open while descriptor 2 is replaced.
        m_saved = ::dup(2);
        const int fd =
            ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    // Does nothing after take(), and otherwise puts standard error back when a failed check leaves
    // the test early.
    ~StderrCapture() { restore(); }
    // Ends the capture before reading, so the file holds all that was written; later output goes
    // to the original target again.
    QByteArray take()
    {
        restore();
        return fileBytes(m_file);
    }

private:
    // Called by both take() and the destructor; the saved descriptor tells whether there is still
    // something to undo.
    void restore()
    {
        if (m_saved < 0)
            return;
        // Flushed while descriptor 2 still leads to the file, or the last of the captured text
        // would go to the original target.
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        // Marks the capture as ended, so a second call neither duplicates nor closes a descriptor
        // that is no longer ours.
        m_saved = -1;
    }
    QString m_file;
    // The duplicate of the original standard error, or -1 when there is nothing to put back.
    int m_saved = -1;
};
#endif

// How a write is made to fail: the new file hits a size limit, or the folder it needs cannot be
// created.
enum class WriteFault { FileTooLarge, ConfigFolderBlocked };

} // namespace

// Lets the types stand in test table columns. The macro has to be used outside any namespace,
// hence its place after the closing brace.
Q_DECLARE_METATYPE(WriteFault)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    // The document
    void keptAsRead_data();
    void keptAsRead();
    void lookup_data();
    void lookup();
    void setValue_data();
    void setValue();
    void encodingRoundTrip_data();
    void encodingRoundTrip();
    void foreignBytesKept_data();
    void foreignBytesKept();

    // The back end and its file
    void location_data();
    void location();
    void placeRules_data();
    void placeRules();
    void movedOverWithItsValues();
    void installedProgramsFolder();
    void linuxSettingsFolder_data();
    void linuxSettingsFolder();
    void configFolderCreatedOnFirstWrite();
    void readOnlyFileNeverRewritten();
    void unreadableFile_data();
    void unreadableFile();
    void failingWriteKeepsOldFile_data();
    void failingWriteKeepsOldFile();
    void refusedRenamesAreTriedAgain_data();
    void refusedRenamesAreTriedAgain();
};

// The form written: CR LF line ends, and one blank line after each section, the last one included.
// Sections and lines keep their order.
void TestIniFile::keptAsRead_data()
{
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("written");

    // An indented semicolon starts a comment too, so ";x=1" is dropped and not kept as a key.
    QTest::newRow("comments and blank lines dropped")
        << QByteArray("[Form1]\r\n; note\r\n\r\nFormVersion=0\r\n   \r\n  ;x=1\r\n")
        << QByteArray("[Form1]\r\nFormVersion=0\r\n\r\n");
    QTest::newRow("foreign section and key kept")
        << QByteArray("[Other]\r\nColour=red\r\n[Form1]\r\nEditH_Text=01\r\nWindowLeft=5\r\n")
        << QByteArray(
               "[Other]\r\nColour=red\r\n\r\n[Form1]\r\nEditH_Text=01\r\nWindowLeft=5\r\n\r\n");
    QTest::newRow("lines before the first section skipped")
        << QByteArray("stray=1\r\nnoise\r\n[Form1]\r\nA=1\r\n")
        << QByteArray("[Form1]\r\nA=1\r\n\r\n");
    // "[broken" has no closing bracket, so it opens no section: it stays a plain line and B=2
    // still belongs to Form1.
    QTest::newRow("line without = kept as a plain line")
        << QByteArray("[Form1]\r\nA=1\r\njust words\r\n[broken\r\nB=2\r\n")
        << QByteArray("[Form1]\r\nA=1\r\njust words\r\n[broken\r\nB=2\r\n\r\n");
    // Blanks go at the ends only, inside the brackets as well; the one within the value "0 1"
    // stays.
    QTest::newRow("blanks trimmed around names and values")
        << QByteArray("  [ Form1 ]  \r\n\t EditH_Text  =  0 1 \t\r\n")
        << QByteArray("[Form1]\r\nEditH_Text=0 1\r\n\r\n");
    // No quoting or escapes: the quotes stay part of the value, and B holds a backslash and a t,
    // not a tab. A line with an empty name, "=lone", is kept as well.
    QTest::newRow("values verbatim")
        << QByteArray("[S]\r\nA=\"x\"\r\nB=a\\tb\r\nC=k=v\r\nD=\r\n=lone\r\n")
        << QByteArray("[S]\r\nA=\"x\"\r\nB=a\\tb\r\nC=k=v\r\nD=\r\n=lone\r\n\r\n");
    // A CR alone ends a line as well, and the last line needs no line end.
    QTest::newRow("LF and CR line ends become CR LF")
        << QByteArray("[S]\nA=1\rB=2\n\n[T]") << QByteArray("[S]\r\nA=1\r\nB=2\r\n\r\n[T]\r\n\r\n");
    QTest::newRow("empty section kept")
        << QByteArray("[A]\r\n[B]\r\nk=v") << QByteArray("[A]\r\n\r\n[B]\r\nk=v\r\n\r\n");
    // No sections, so no blank line either: empty in, empty out.
    QTest::newRow("empty file") << QByteArray() << QByteArray();
}

void TestIniFile::keptAsRead()
{
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, written);
    QCOMPARE(IniDocument::parse(read).serialize(), written);
}

// An empty optional means that there is no such key, which callers can tell from a key with an
// empty value.
void TestIniFile::lookup_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::optional<QString>>("value");

    QTest::newRow("as written") << "Form1"
                                << "EditH_Text" << std::optional<QString>("07");
    // Section and key names are both matched without regard to letter case.
    QTest::newRow("other letter case") << "FORM1"
                                       << "edith_text" << std::optional<QString>("07");
    QTest::newRow("same key in another section") << "other"
                                                 << "EditH_Text" << std::optional<QString>("99");
    QTest::newRow("empty value is a value") << "Form1"
                                            << "Empty" << std::optional<QString>("");
    QTest::newRow("plain line is no key") << "Form1"
                                          << "plain" << std::optional<QString>();
    QTest::newRow("missing key") << "Form1"
                                 << "EditM_Text" << std::optional<QString>();
    QTest::newRow("missing section") << "SYS"
                                     << "EditH_Text" << std::optional<QString>();
}

void TestIniFile::lookup()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(std::optional<QString>, value);
    // EditH_Text stands in both sections with different values, so a lookup that ignored the
    // section would be caught.
    const IniDocument doc = IniDocument::parse(
        "[Form1]\r\nEditH_Text=07\r\nEmpty=\r\nplain\r\n[Other]\r\nEditH_Text=99\r\n");
    QCOMPARE(doc.value(section, key), value);
}

void TestIniFile::setValue_data()
{
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written");

    // The key takes the caller's spelling, while the section keeps the one in the file; the line
    // stays in its place before Other.
    QTest::newRow("key replaced in place, in the given case, section keeps its case")
        << QByteArray("[form1]\r\nedith_text=12\r\nOther=x\r\n") << "Form1"
        << "EditH_Text"
        << "00" << QByteArray("[form1]\r\nEditH_Text=00\r\nOther=x\r\n\r\n");
    // The new line goes after the section's last line, a plain one included, and before the blank
    // line that separates it from Next.
    QTest::newRow("new key at the end of its section")
        << QByteArray("[Form1]\r\nA=1\r\nplain\r\n[Next]\r\nB=2\r\n") << "form1"
        << "New"
        << "v" << QByteArray("[Form1]\r\nA=1\r\nplain\r\nNew=v\r\n\r\n[Next]\r\nB=2\r\n\r\n");
    QTest::newRow("new section at the end of the file")
        << QByteArray("[Other]\r\nA=1\r\n") << "Form1"
        << "FormVersion"
        << "0" << QByteArray("[Other]\r\nA=1\r\n\r\n[Form1]\r\nFormVersion=0\r\n\r\n");
    // Setting an empty value keeps the line as "EditS_Text="; it does not remove the key.
    QTest::newRow("empty value") << QByteArray("[Form1]\r\nEditS_Text=05\r\n") << "Form1"
                                 << "EditS_Text"
                                 << "" << QByteArray("[Form1]\r\nEditS_Text=\r\n\r\n");
}

void TestIniFile::setValue()
{
    QFETCH(QByteArray, read);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, written);
    IniDocument doc = IniDocument::parse(read);
    doc.setValue(section, key, value);
    // The new value must be readable from the document at once, before anything is serialized.
    QCOMPARE(doc.value(section, key), std::optional<QString>(value));
    QCOMPARE(doc.serialize(), written);
}

// A byte-order mark settles the encoding, and the document must be written back with the same mark
// and encoding.
void TestIniFile::encodingRoundTrip_data()
{
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<int>("encoding");

    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") << int(QStringConverter::Utf8);
    QTest::newRow("UTF-16 LE with mark")
        << QByteArray("\xFF\xFE") << int(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 BE with mark")
        << QByteArray("\xFE\xFF") << int(QStringConverter::Utf16BE);
    QTest::newRow("no mark: the locale's 8-bit encoding")
        << QByteArray() << int(QStringConverter::System);
}

void TestIniFile::encodingRoundTrip()
{
    QFETCH(QByteArray, mark);
    QFETCH(int, encoding);
    // The file bytes for a text. The encoder is made without the flag to write a byte-order mark,
    // so the mark is put in front by hand.
    auto bytes = [&](const QString &text) {
        QStringEncoder encoder{QStringConverter::Encoding(encoding)};
        return mark + QByteArray(encoder(text));
    };
    // Cyrillic letters and an ß together, in the key and the value: a single-byte code page seldom
    // holds both.
    const QString note = QStringLiteral("Заметка=Привет, ß");
    QStringEncoder encoder{QStringConverter::Encoding(encoding)};
    QStringDecoder decoder{QStringConverter::Encoding(encoding)};
    // Encodes and decodes once to see whether the note survives. Where it does not, the comparison
    // below would fail for the encoding's sake, not the document's.
    if (QString(decoder(QByteArray(encoder(note)))) != note)
        QSKIP("the locale's 8-bit encoding cannot hold the note (a Windows code page)");

    IniDocument doc = IniDocument::parse(bytes("[Form1]\r\nEditH_Text=01\r\n" + note + "\r\n"));
    QCOMPARE(doc.value("Form1", "Заметка"), std::optional<QString>("Привет, ß"));
    doc.setValue("Form1", "EditH_Text", "02");
    // Only the hours differ; the mark stays in front and the closing blank line is added.
    QCOMPARE(doc.serialize(), bytes("[Form1]\r\nEditH_Text=02\r\n" + note + "\r\n\r\n"));
}

// Files made elsewhere, without a byte-order mark, each already in the form the
// rules write: what the timer does not own comes back byte for byte.
void TestIniFile::foreignBytesKept_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("Windows-1251 section name, key, value and plain line") << "windows-1251.ini";
    QTest::newRow("a Latin-1 letter in a value") << "latin-1.ini";
    QTest::newRow("UTF-8 Cyrillic") << "utf-8-no-mark.ini";
    // One bad byte must not cost the rest of the file: neither dropped nor replaced on writing.
    QTest::newRow("a stray byte that is no UTF-8") << "stray-byte.ini";
}

void TestIniFile::foreignBytesKept()
{
    QFETCH(QString, fixture);
    const QByteArray original = fileBytes(":/ini/" + fixture);
    QVERIFY(!original.isEmpty());
    Folders f;
    // The fixture is a compiled-in resource and cannot be written, so the test works on a copy
    // beside the executable.
    QVERIFY(writeFile(f.besideExe(), original));

    {
        SettingsFile ini(f.exe, f.config);
        ini.load();
        QCOMPARE(ini.readString("Form1", "FormVersion"), std::optional<QString>("0"));
        QCOMPARE(ini.readString("Form1", "EditH_Text"), std::optional<QString>("01"));
        QCOMPARE(ini.readString("Form1", "EditM_Text"), std::optional<QString>("25"));
        QCOMPARE(ini.readString("Form1", "EditS_Text"), std::optional<QString>("00"));
        QCOMPARE(ini.readBoolean("Form1", "CheckBoxBell_Checked"), std::optional<bool>(true));
        ini.writeString("Form1", "EditH_Text", "02");
        ini.writeString("Form1", "EditS_Text", "30");
        // The destructor at the end of this block writes the three changes; nothing here calls
        // flush.
        ini.writeBoolean("Form1", "CheckBoxBell_Checked", false);
    }

    // Built by replacing ASCII bytes in the original, without decoding it, so each byte of another
    // encoding is expected back untouched.
    QByteArray expected = original;
    expected.replace("EditH_Text=01", "EditH_Text=02")
        .replace("EditS_Text=00", "EditS_Text=30")
        .replace("CheckBoxBell_Checked=TRUE", "CheckBoxBell_Checked=FALSE");
    QCOMPARE(fileBytes(f.besideExe()), expected);
}

void TestIniFile::location_data()
{
    QTest::addColumn<bool>("exeFolderReadOnly");
    QTest::addColumn<bool>("fileBesideExe");
    QTest::addColumn<bool>("inConfig");

    QTest::newRow("writable executable folder") << false << false << false;
    QTest::newRow("file beside the executable in a writable folder") << false << true << false;
    // The settings move to the configuration folder with their values.
    QTest::newRow("read-only executable folder with the file in it") << true << true << true;
    QTest::newRow("read-only executable folder without the file") << true << false << true;
}

// Sets up the folder, loads, and compares the path chosen with the value read. With a read-only
// folder the two part ways: the path is already the one in the configuration folder, while the
// value 01 still comes from the file beside the executable.
void TestIniFile::location()
{
    QFETCH(bool, exeFolderReadOnly);
    QFETCH(bool, fileBesideExe);
    QFETCH(bool, inConfig);
#ifdef Q_OS_WIN
    if (exeFolderReadOnly)
        QSKIP("Windows keeps no one from writing in a folder with the read-only attribute");
#endif
    Folders f;
    if (fileBesideExe)
        QVERIFY(writeFile(f.besideExe(), "[Form1]\r\nEditH_Text=01\r\n"));
    if (exeFolderReadOnly)
        QVERIFY(QFile::setPermissions(f.exe, ReadOnlyFolder));

    SettingsFile ini(f.exe, f.config);
    // This test only looks; nothing may be written when the object goes.
    ini.flushOnDestroy = false;
    ini.load();
    QCOMPARE(ini.fullFileName(), inConfig ? f.inConfig() : f.besideExe());
    QCOMPARE(ini.readString("Form1", "EditH_Text"),
             fileBesideExe ? std::optional<QString>("01") : std::nullopt);
}

// Where the settings file lies, from what the folders hold: the Windows rule
// leaves a file in a folder that takes no file (one elevated run in Program
// Files left it), the Linux rule keeps an installed program out of its
// folder. The folder's probe is a fact here, since the tests run as root.
void TestIniFile::placeRules_data()
{
    // The rows carry plain facts and run on every platform, so both systems' rules are checked
    // wherever the tests run.
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<bool>("folderTakesFiles");
    QTest::addColumn<QString>("place"); // "exe", "config" or "config from exe"
    // clang-format off
    QTest::newRow("Windows: writable folder, no file") << false << false << false << true << "exe";
    QTest::newRow("Windows: writable folder, file") << false << true << false << true << "exe";
    // The folder takes files, but the read-only file in it still decides the place: the settings
    // stay with it.
    QTest::newRow("Windows: read-only file, writable folder") << false << true << true << true << "exe";
    QTest::newRow("Windows: Program Files, no file") << false << false << false << false << "config";
    // The file could be read but not replaced here, so the new place is the configuration folder,
    // with the old file to take the values from.
    QTest::newRow("Windows: Program Files, a file an elevated run left") << false << true << false << false << "config from exe";
    // A read-only file is left where it is, even in a folder that takes no file.
    QTest::newRow("Windows: Program Files, a read-only file") << false << true << true << false << "exe";
    QTest::newRow("Linux: installed, as root") << true << false << false << true << "config";
    // Being installed outweighs a folder that takes files, and the file found there is not used as
    // a source of values.
    QTest::newRow("Linux: installed, a file an earlier run left") << true << true << false << true << "config";
    QTest::newRow("Linux: a build folder") << false << false << false << true << "exe";
    // The same facts as the elevated run's row above, and so the same place.
    QTest::newRow("Linux: an unpacked copy, read-only, with its file") << false << true << false << false << "config from exe";
    QTest::newRow("Linux: an unpacked copy, read-only, no file") << false << false << false << false << "config";
    // clang-format on
}

void TestIniFile::placeRules()
{
    QFETCH(bool, installed);
    QFETCH(bool, fileThere);
    QFETCH(bool, fileReadOnly);
    QFETCH(bool, folderTakesFiles);
    QFETCH(QString, place);
    velto::SettingsFacts facts;
    facts.exeDir = "/opt/velto";
    facts.configDir = "/home/u/.config/velto";
    facts.installed = installed;
    facts.besideExists = fileThere;
    facts.besideReadOnly = fileReadOnly;
    facts.exeDirTakesFiles = folderTakesFiles;
    const QString beside = QDir(facts.exeDir).absoluteFilePath("Velto.ini");
    const QString config = QDir(facts.configDir).absoluteFilePath("Velto.ini");
    // The members in order: the file to use, whether it lies in the configuration folder, and the
    // file to take first values from, empty for none.
    const velto::SettingsPlace expected =
        place == "exe"      ? velto::SettingsPlace{beside, false, QString()}
        : place == "config" ? velto::SettingsPlace{config, true, QString()}
                            : velto::SettingsPlace{config, true, beside};
    const velto::SettingsPlace chosen = velto::chooseSettingsPlace(facts);
    QCOMPARE(chosen.file, expected.file);
    QCOMPARE(chosen.inConfigDir, expected.inConfigDir);
    QCOMPARE(chosen.seedFrom, expected.seedFrom);

    // Without a configuration folder (Windows names none) the place is beside
    // the program or nowhere, never the current folder.
    facts.configDir.clear();
    const velto::SettingsPlace withoutConfig = velto::chooseSettingsPlace(facts);
    // The rows that would move the settings get an empty file name, and no file to take values
    // from either.
    QCOMPARE(withoutConfig.file, place == "exe" ? beside : QString());
    QCOMPARE(withoutConfig.seedFrom, QString());
}

// A file left behind moves over with its values, in its encoding, and stays
// as it was; once the new file exists, it is the one read.
void TestIniFile::movedOverWithItsValues()
{
    Folders f;
    // Starts with the UTF-8 mark and lacks the closing blank line, so a rewrite of this file would
    // show.
    const QByteArray left("\xEF\xBB\xBF[Form1]\r\nEditH_Text=01\r\nEditM_Text=25\r\n");
    QVERIFY(writeFile(f.besideExe(), left));
    // The place is given directly, so no folder has to be made read-only to bring the move about.
    const velto::SettingsPlace place{f.inConfig(), true, f.besideExe()};
    {
        SettingsFile ini(place);
        ini.load();
        // Taking values from another file does not make the settings read-only.
        QVERIFY(!ini.readOnly());
        QCOMPARE(ini.readString("Form1", "EditM_Text"), std::optional<QString>("25"));
        ini.writeString("Form1", "EditH_Text", "02");
    }
    QCOMPARE(fileBytes(f.besideExe()), left);
    // EditM_Text was never written by the test, yet it is there: the whole document moves, not
    // just the changed key, and the mark moves with it.
    QCOMPARE(fileBytes(f.inConfig()),
             QByteArray("\xEF\xBB\xBF[Form1]\r\nEditH_Text=02\r\nEditM_Text=25\r\n\r\n"));

    // The place still names the old file, which still holds 01; reading 02 shows that the new file
    // goes first.
    SettingsFile again(place);
    again.flushOnDestroy = false;
    again.load();
    QCOMPARE(again.readString("Form1", "EditH_Text"), std::optional<QString>("02"));
}

void TestIniFile::installedProgramsFolder()
{
    QTemporaryDir build;
    QVERIFY(!velto::isInstalledProgramsFolder(build.path()));
#ifdef Q_OS_WIN
    QVERIFY(!velto::isInstalledProgramsFolder(QCoreApplication::applicationDirPath()));
#else
    // The package's folder, whatever the build's own prefix.
    QVERIFY(velto::isInstalledProgramsFolder("/usr/bin"));
    // A trailing slash makes no difference to the answer.
    QVERIFY(velto::isInstalledProgramsFolder("/usr/bin/"));
    // The parent folder must not match: the test is for the folder itself, not for the start of a
    // path.
    QVERIFY(!velto::isInstalledProgramsFolder("/usr"));
#endif
}

void TestIniFile::linuxSettingsFolder_data()
{
    QTest::addColumn<QString>("exeFolder"); // "build", "read-only" or a path
    QTest::addColumn<bool>("xdgSet");       // XDG_CONFIG_HOME set, else only HOME
    QTest::addColumn<QString>("file");      // relative to the temporary folder, or absolute
    // clang-format off
    QTest::newRow("a build folder: beside the program")
        << "build" << true << "bin/Velto.ini";
    QTest::newRow("a folder that takes no file, root too: $XDG_CONFIG_HOME/velto/Velto.ini")
        << "read-only" << true << "xdg/velto/Velto.ini";
    QTest::newRow("no XDG_CONFIG_HOME: ~/.config/velto/Velto.ini")
        << "read-only" << false << "home/.config/velto/Velto.ini";
    QTest::newRow("installed in /usr/bin, root too: $XDG_CONFIG_HOME/velto/Velto.ini")
        << "/usr/bin" << true << "xdg/velto/Velto.ini";
    QTest::newRow("installed in /usr/bin, no XDG_CONFIG_HOME: ~/.config/velto/Velto.ini")
        << "/usr/bin" << false << "home/.config/velto/Velto.ini";
    // clang-format on
}

// Where Linux keeps the settings, from the environment as the program reads
// it: the folder the system names and the file written there. Root may write
// in any folder, but neither in one no write bit allows nor in the installed
// programs' folder.
void TestIniFile::linuxSettingsFolder()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the settings in %APPDATA%\\Velto: tst_windowsshell");
#else
    QFETCH(QString, exeFolder);
    QFETCH(bool, xdgSet);
    QFETCH(QString, file);
    Folders f;
    // qgetenv gives an empty array for an unset variable as well as for an empty one, so whether
    // XDG_CONFIG_HOME was set is kept apart.
    const QByteArray home = qgetenv("HOME"), xdg = qgetenv("XDG_CONFIG_HOME");
    const bool hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    // Also runs when a failed check or a skip leaves the function, so the tests after this one see
    // the real environment.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        if (hadXdg)
            qputenv("XDG_CONFIG_HOME", xdg);
        else
            qunsetenv("XDG_CONFIG_HOME");
    });
    // Set in each row, even where XDG_CONFIG_HOME decides, so that a wrong choice lands in the
    // temporary folder and not in the user's home.
    qputenv("HOME", QFile::encodeName(f.tmp.filePath("home")));
    if (xdgSet)
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(f.tmp.filePath("xdg")));
    else
        qunsetenv("XDG_CONFIG_HOME");
    // "build" keeps the fixture's writable folder, "read-only" takes its write bits away, and
    // another text is used as the path itself.
    QString exe = f.exe;
    if (exeFolder == "read-only")
        QVERIFY(QFile::setPermissions(f.exe, ReadOnlyFolder));
    else if (exeFolder != "build")
        exe = exeFolder;
    // The check at the end wants no such file in that folder, and one that was there before would
    // fail it.
    if (QFileInfo::exists(QDir(exe).filePath("Velto.ini")))
        QSKIP("a Velto.ini stands in the folder already");
    const QString expected = f.tmp.filePath(file);

    // Asked for only now, after the environment has been changed.
    const QString config = velto::userSettingsFolder();
    {
        // Written only once the place is right: never into /usr/bin.
        SettingsFile ini(exe, config);
        // A failed comparison below returns from the test, and the destructor must then write
        // nothing to the wrong place.
        ini.flushOnDestroy = false;
        ini.load();
        QCOMPARE(ini.fullFileName(), expected);
        ini.writeString("Form1", "FormVersion", "0");
        ini.flush();
    }
    QCOMPARE(fileBytes(expected), QByteArray("[Form1]\r\nFormVersion=0\r\n\r\n"));
    if (file != "bin/Velto.ini")
        QVERIFY(!QFileInfo::exists(QDir(exe).filePath("Velto.ini")));
#endif
}

void TestIniFile::configFolderCreatedOnFirstWrite()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps no one from writing in a folder with the read-only attribute");
#endif
    Folders f;
    // With the executable's folder closed to new files, the settings have to go to the
    // configuration folder.
    QVERIFY(QFile::setPermissions(f.exe, ReadOnlyFolder));
    {
        SettingsFile ini(f.exe, f.config);
        ini.load();
        // Loading alone must leave no trace; only the write makes the folder, with the missing
        // folders above it.
        QVERIFY(!QFileInfo::exists(f.config));
        ini.writeString("Form1", "FormVersion", "0");
    }
    QCOMPARE(fileBytes(f.inConfig()), QByteArray("[Form1]\r\nFormVersion=0\r\n\r\n"));
    QVERIFY(QDir(f.exe).isEmpty());
}

void TestIniFile::readOnlyFileNeverRewritten()
{
    Folders f;
    // The comment line gives a rewrite away: serializing would drop it.
    const QByteArray content("; mine\r\n[Form1]\r\nEditH_Text=01\r\n");
    QVERIFY(writeFile(f.besideExe(), content));
    // A time long past, so that any write to the file would show in its modification time.
    const QDateTime stamp(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    {
        // The time can be set only on an open file, so this comes before the write permission is
        // taken away.
        QFile file(f.besideExe());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    QVERIFY(QFile::setPermissions(f.besideExe(), ReadOnlyFile));

    {
        SettingsFile ini(f.exe, f.config);
        ini.load();
        QVERIFY(ini.readOnly());
        QCOMPARE(ini.readString("Form1", "EditH_Text"), std::optional<QString>("01"));
        // On a read-only file the writes are dropped in memory too: the old value is still read
        // and the new key does not appear, so nothing is shown as saved that is not.
        ini.writeString("Form1", "EditH_Text", "02");
        ini.writeString("Form1", "FormVersion", "0");
        QCOMPARE(ini.readString("Form1", "EditH_Text"), std::optional<QString>("01"));
        QVERIFY(!ini.contains("Form1", "FormVersion"));
        // Both this flush and the destructor after it must leave the file alone.
        ini.flush();
    }
    QCOMPARE(fileBytes(f.besideExe()), content);
    QCOMPARE(QFileInfo(f.besideExe()).lastModified().toUTC(), stamp);
    // A read-only file does not send the settings to the configuration folder instead.
    QVERIFY(!QFileInfo::exists(f.config));
}

void TestIniFile::unreadableFile_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a folder of that name") << true << "it is a folder, not a file";
    QTest::newRow("no read permission") << false << "Permission denied";
}

// Loading must report the failure, then leave an object that can still be used but holds no values
// and writes nothing, so what could not be read is never overwritten.
void TestIniFile::unreadableFile()
{
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    Folders f;
    const QByteArray content("[Form1]\r\nEditH_Text=01\r\n");
    if (folder) {
        QVERIFY(QDir().mkdir(f.besideExe()));
    } else {
#ifdef Q_OS_UNIX
        if (::geteuid() == 0)
            QSKIP("root reads a file without read permission: the case runs as nobody in "
                  "tst_inifile_unprivileged");
#else
        QSKIP("a file's attributes cannot deny reading");
#endif
        QVERIFY(writeFile(f.besideExe(), content));
        // Write permission alone: the file could be overwritten, so only the failed read keeps the
        // settings from replacing it.
        QVERIFY(QFile::setPermissions(f.besideExe(), QFileDevice::WriteOwner));
    }

    {
        SettingsFile ini(f.exe, f.config);
        QCOMPARE(errorOf([&] { ini.load(); }),
                 QStringLiteral("Cannot read the settings file \"%1\": %2.")
                     .arg(QDir::toNativeSeparators(f.besideExe()), reason));
        QVERIFY(ini.unreadable());
        QVERIFY(!ini.contains("Form1", "EditH_Text"));
        // Dropped at once, as the next check shows, so neither flush nor the destructor has
        // anything to write.
        ini.writeString("Form1", "EditH_Text", "02");
        QVERIFY(!ini.contains("Form1", "EditH_Text"));
        ini.flush();
    }
    QCOMPARE(QFileInfo(f.besideExe()).isDir(), folder);
    if (folder) {
        QVERIFY(QDir(f.besideExe()).isEmpty());
    } else {
        // Read permission is given back so that the test itself can compare the content.
        QVERIFY(QFile::setPermissions(f.besideExe(), ReadOnlyFile | QFileDevice::WriteOwner));
        QCOMPARE(fileBytes(f.besideExe()), content);
    }
    QVERIFY(!QFileInfo::exists(f.config));
}

void TestIniFile::failingWriteKeepsOldFile_data()
{
    QTest::addColumn<WriteFault>("fault");
    QTest::newRow("the new file may not grow that large") << WriteFault::FileTooLarge;
    QTest::newRow("a file stands where the config folder goes") << WriteFault::ConfigFolderBlocked;
}

// A failed write must leave the target as it was and print one line naming the file and a reason.
void TestIniFile::failingWriteKeepsOldFile()
{
#ifndef Q_OS_UNIX
    QSKIP("needs the Unix file size limit and standard error capture");
#else
    QFETCH(WriteFault, fault);
    Folders f;
    const QByteArray old("[Form1]\r\nEditH_Text=01\r\n");
    QString target;
    if (fault == WriteFault::FileTooLarge) {
        QVERIFY(writeFile(f.besideExe(), old));
        target = f.besideExe();
    } else {
        // The read-only folder sends the settings to the configuration folder, where a plain file
        // of that name then blocks its creation.
        QVERIFY(QFile::setPermissions(f.exe, ReadOnlyFolder));
        QVERIFY(QDir().mkpath(QFileInfo(f.config).path()));
        QVERIFY(writeFile(f.config, "not a folder"));
        target = f.inConfig();
    }

    QByteArray errors;
    {
        SettingsFile ini(f.exe, f.config);
        // Otherwise the destructor would try again after the limit is lifted, and that write could
        // succeed.
        ini.flushOnDestroy = false;
        ini.load();
        // 8000 characters, twice the limit of 4000 set below.
        ini.writeString("Form1", "EditH_Text", QString(8000, 'x'));
        StderrCapture capture(f.tmp.filePath("stderr.txt"));
        {
            // Lifted at the end of the inner block, before the captured text is read back.
            FileSizeLimit limit(4000);
            ini.flush();
        }
        errors = capture.take();
    }

    const QByteArray start =
        "velto: cannot write the settings file \"" + QFile::encodeName(target) + "\": ";
    QVERIFY2(errors.startsWith(start), errors.constData());
    // More than the start and the line end: some reason must stand between them.
    QVERIFY2(errors.size() > start.size() + 1, errors.constData());
    QCOMPARE(errors.count('\n'), 1);
    QVERIFY(errors.endsWith('\n'));
    if (fault == WriteFault::FileTooLarge)
        QCOMPARE(fileBytes(target), old);
    else
        QVERIFY(!QFileInfo::exists(target));
    // Hidden files are listed too, so a temporary file left behind would show.
    QCOMPARE(QDir(f.exe).entryList(QDir::Files | QDir::Hidden),
             fault == WriteFault::FileTooLarge ? QStringList{"Velto.ini"} : QStringList{});
#endif
}

void TestIniFile::refusedRenamesAreTriedAgain_data()
{
    QTest::addColumn<int>("refused"); // renames refused before one is let through
    QTest::addColumn<int>("tries");
    QTest::addColumn<QList<std::uint32_t>>("pauses");
    // One entry for each pause, in milliseconds.
    QTest::addColumn<bool>("written");
    // The promise: six tries over half a second, 100 ms between two.
    const auto pausesOf = [](int n) { return QList<std::uint32_t>(n, 100); };
    QTest::newRow("none") << 0 << 1 << pausesOf(0) << true;
    QTest::newRow("one") << 1 << 2 << pausesOf(1) << true;
    QTest::newRow("three") << 3 << 4 << pausesOf(3) << true;
    // Five pauses of 100 ms lie between six tries, 500 ms in all.
    QTest::newRow("five: the sixth try writes, half a second on") << 5 << 6 << pausesOf(5) << true;
    // Six tries but five pauses: after the last refusal there is nothing to wait for.
    QTest::newRow("six: given up after the sixth") << 6 << 6 << pausesOf(5) << false;
    QTest::newRow("always") << std::numeric_limits<int>::max() << 6 << pausesOf(5) << false;
}

// Another program holding Velto.ini open for a moment (a virus scanner,
// OneDrive) makes the rename fail: the write waits it out, a short pause
// between tries; when the file stays held, one line says so. Either way no
// try leaves a cut-off file: the old one stays whole until the new one is
// in its place, and no temporary file is left behind.
void TestIniFile::refusedRenamesAreTriedAgain()
{
    QFETCH(int, refused);
    QFETCH(int, tries);
    QFETCH(QList<std::uint32_t>, pauses);
    QFETCH(bool, written);
    Folders f;
    const QByteArray old("[Form1]\r\nEditH_Text=01\r\n");
    QVERIFY(writeFile(f.besideExe(), old));
    const QByteArray fresh("[Form1]\r\nEditH_Text=02\r\n\r\n");

    QByteArray errors;
    int tried = 0;
    QStringList seen; // at each refusal: the settings file, and the size written
    QList<std::uint32_t> paused;
    {
        SettingsFile ini(f.exe, f.config);
        ini.flushOnDestroy = false;
        // Records the pause instead of waiting, so the test takes no half second and can compare
        // the lengths.
        ini.pause = [&paused](std::uint32_t ms) { paused << ms; };
        ini.load();
        ini.writeString("Form1", "EditH_Text", "02");
        // The real commit is kept before it is replaced, and the replacement refers to this local.
        // It is destroyed before ini, so flushOnDestroy has to be off, or a write from the
        // destructor could call it too late.
        const auto commit = ini.commit;
        ini.commit = [&](QSaveFile &file) {
            // Counts each try, let through or not: with refused = 3, the counts 0, 1 and 2 are
            // refused and the fourth try goes to the real commit, leaving tried at 4.
            if (tried++ >= refused)
                return commit(file);
            // The temporary file may have no name (Linux): its size tells.
            seen << QString::fromLatin1(fileBytes(f.besideExe())) << QString::number(file.size());
            // A returned text is a refusal, and it becomes the reason in the line printed when the
            // write is given up.
            return QStringLiteral("Access is denied");
        };
#ifdef Q_OS_UNIX
        StderrCapture capture(f.tmp.filePath("stderr.txt"));
        ini.flush();
        errors = capture.take();
#else
        ini.flush();
#endif
    }

    QCOMPARE(tried, tries);
    QStringList eachRefusal;
    // A successful last try is no refusal. Each refusal must have seen the old file whole and the
    // new one already complete, all 26 bytes of it, before the rename.
    for (int i = 0; i < (written ? tries - 1 : tries); ++i)
        eachRefusal << QString::fromLatin1(old) << QString::number(fresh.size());
    QCOMPARE(seen, eachRefusal);
    QCOMPARE(paused, pauses);
    QCOMPARE(fileBytes(f.besideExe()), written ? fresh : old);
    QCOMPARE(QDir(f.exe).entryList(QDir::Files | QDir::Hidden), QStringList{"Velto.ini"});
#ifdef Q_OS_UNIX
    // A write that succeeds after some refusals prints nothing; one given up prints a single line,
    // not one for each try.
    QCOMPARE(QString::fromLocal8Bit(errors), written
                                                 ? QString()
                                                 : "velto: cannot write the settings file \"" +
                                                       f.besideExe() + "\": Access is denied\n");
#endif
}

// No window is needed, but a QCoreApplication is: applicationDirPath() depends on it.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
