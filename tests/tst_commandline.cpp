// The command line: each row an argument list and what it leads to, the
// entry the fields get or the line that names the mistake, and the exit code.

#include "app/CommandLine.h"
#include "app/Translations.h"
#include "base/Version.h"

#include <QTest>

using velto::CommandLine;
using velto::parseCommandLine;

namespace {

// The fields a duration on the command line fills, none without one.
QStringList fieldsOf(const CommandLine &result)
{
    // An empty list stands for no duration, so a row that expects no fields also proves that the
    // duration was left unset.
    if (!result.duration)
        return {};
    const auto parts = result.duration->parts();
    return {parts[0], parts[1], parts[2]};
}

} // namespace

// A slot with a _data twin runs once for each row the twin adds. QFETCH finds a column by its
// name, so a column renamed in one of the two must be renamed in the other.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();
    void helpListsFormsThatWork();
    void inTheUsersLanguage_data();
    void inTheUsersLanguage();
    void mistakeShownReadably_data();
    void mistakeShownReadably();
};

void TestCommandLine::arguments_data()
{
    QTest::addColumn<QStringList>("args");
    // "run", "start" (a countdown at once), "help", "version" or "fail".
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("fields");
    // The first line written: the usage, the version or the mistake.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("exitCode");

    const QStringList none;
    // The typed parameters turn literals and braced lists into QString and QStringList before they
    // are streamed. The stream must follow the order of the addColumn calls above.
    const auto row = [](const char *name, const QStringList &args, const QString &outcome,
                        const QStringList &fields, const QString &line, int exitCode) {
        QTest::newRow(name) << args << outcome << fields << line << exitCode;
    };
    const QString usage = "Usage: velto [--start | DURATION]";
    // The macro is a string literal joined on at compile time, so the expected line follows the
    // version header by itself.
    const QString version = "velto " VELTO_VERSION;

    row("nothing: the window as always", {}, "run", none, "", 0);
    row("seconds", {"90"}, "start", {"00", "01", "30"}, "", 0);
    row("seconds with a unit", {"90s"}, "start", {"00", "01", "30"}, "", 0);
    row("minutes", {"25m"}, "start", {"00", "25", "00"}, "", 0);
    row("hours", {"2h"}, "start", {"02", "00", "00"}, "", 0);
    row("hours and minutes", {"1h30m"}, "start", {"01", "30", "00"}, "", 0);
    row("all three units", {"1h30m15s"}, "start", {"01", "30", "15"}, "", 0);
    row("minutes above 59 carry", {"90m"}, "start", {"01", "30", "00"}, "", 0);
    // 3725 is 3600 + 2 * 60 + 5, hence 01:02:05.
    row("seconds above 59 carry into hours", {"3725s"}, "start", {"01", "02", "05"}, "", 0);
    row("minutes:seconds", {"5:00"}, "start", {"00", "05", "00"}, "", 0);
    row("minutes:seconds, short", {"0:03"}, "start", {"00", "00", "03"}, "", 0);
    row("leading minutes above 59 carry", {"90:00"}, "start", {"01", "30", "00"}, "", 0);
    row("hours:minutes:seconds", {"1:30:00"}, "start", {"01", "30", "00"}, "", 0);
    row("one second, the least", {"1"}, "start", {"00", "00", "01"}, "", 0);
    row("the most", {"99:59:59"}, "start", {"99", "59", "59"}, "", 0);
    // 99 * 3600 + 59 * 60 + 59 is 359999, the same limit as in the row above; 360000 further down
    // is the first number refused.
    row("the most in seconds", {"359999"}, "start", {"99", "59", "59"}, "", 0);
    row("--start: the stored entry", {"--start"}, "start", none, "", 0);
    row("--start with a duration", {"--start", "5m"}, "start", {"00", "05", "00"}, "", 0);
    row("a duration after --", {"--", "5m"}, "start", {"00", "05", "00"}, "", 0);
    // The parser gets these options raw. It must also skip "offscreen" as the value of -platform:
    // taken as a plain argument, it would count as a second duration beside 5m.
    row("Qt's own options are let through", {"-platform", "offscreen", "--style=fusion", "5m"},
        "start", {"00", "05", "00"}, "", 0);
    row("a session manager's restart", {"-session", "abc_1", "--start"}, "start", none, "", 0);

    row("--help", {"--help"}, "help", none, usage, 0);
    row("-h", {"-h"}, "help", none, usage, 0);
    // Help wins over a valid duration and --start, though it comes last, and the result must then
    // carry no duration.
    row("help before the rest", {"5m", "--start", "-h"}, "help", none, usage, 0);
    row("--version", {"--version"}, "version", none, version, 0);
    row("-v", {"-v"}, "version", none, version, 0);
    row("/?, as on Windows", {"/?"}, "help", none, usage, 0);
    row("/? after a duration", {"5m", "/?"}, "help", none, usage, 0);
    row("units in capitals", {"25M"}, "start", {"00", "25", "00"}, "", 0);
    row("units in both cases", {"1H30m15S"}, "start", {"01", "30", "15"}, "", 0);

    // Zero is well formed, so it gets the message about the range. The message about the form is
    // for text that cannot be read as a duration.
    row("zero", {"0"}, "fail", none, "velto: not between 1 second and 99:59:59: '0'", 2);
    row("zero, written out", {"0:00:00"}, "fail", none,
        "velto: not between 1 second and 99:59:59: '0:00:00'", 2);
    // 100 hours are 360000 seconds, one more than 99:59:59.
    row("100 hours", {"100h"}, "fail", none, "velto: not between 1 second and 99:59:59: '100h'", 2);
    row("a second too many", {"360000"}, "fail", none,
        "velto: not between 1 second and 99:59:59: '360000'", 2);
    // The leading hyphen makes this an option, so the range does not come into it.
    row("a negative number", {"-5"}, "fail", none, "velto: unknown option '-5'", 2);
    // Only the leading part may go above 59, as 90:00 does; a part after a colon must be 0 to 59.
    row("seconds of 60 after a colon", {"1:60"}, "fail", none, "velto: not a duration: '1:60'", 2);
    row("minutes of 60 after a colon", {"1:60:00"}, "fail", none,
        "velto: not a duration: '1:60:00'", 2);
    row("four parts", {"1:2:3:4"}, "fail", none, "velto: not a duration: '1:2:3:4'", 2);
    row("an empty part", {"1::00"}, "fail", none, "velto: not a duration: '1::00'", 2);
    row("an unknown unit", {"5x"}, "fail", none, "velto: not a duration: '5x'", 2);
    row("a unit with no number", {"h"}, "fail", none, "velto: not a duration: 'h'", 2);
    // A bare number means seconds only when it stands alone. After a unit it is refused, not taken
    // for the next smaller unit.
    row("a number with no unit after units", {"1h30"}, "fail", none,
        "velto: not a duration: '1h30'", 2);
    row("units out of order", {"30m1h"}, "fail", none, "velto: not a duration: '30m1h'", 2);
    row("a unit twice", {"5m5m"}, "fail", none, "velto: not a duration: '5m5m'", 2);
    row("a fraction", {"1.5m"}, "fail", none, "velto: not a duration: '1.5m'", 2);
    // Unicode counts these characters as digits too, so a check by character class alone would let
    // them through.
    row("digits that are not ASCII", {"١٠"}, "fail", none, "velto: not a duration: '١٠'", 2);
    // Twenty nines do not fit in 64 bits. The answer is the one about the form, where 360000,
    // which can be read, gets the one about the range.
    row("far too many digits", {"99999999999999999999"}, "fail", none,
        "velto: not a duration: '99999999999999999999'", 2);
    row("an empty argument", {""}, "fail", none, "velto: not a duration: ''", 2);
    row("two durations", {"5m", "10m"}, "fail", none, "velto: more than one duration: '5m' '10m'",
        2);
    row("an unknown option", {"--bogus"}, "fail", none, "velto: unknown option '--bogus'", 2);
    // The message names the option alone and leaves out its value.
    row("an unknown option with a value", {"--bogus=1"}, "fail", none,
        "velto: unknown option '--bogus'", 2);
    // The argument is reported whole, not taken apart into -h and an x.
    row("a short one run together", {"-hx"}, "fail", none, "velto: unknown option '-hx'", 2);
    // A mistake outranks a request for help, although help outranks a valid duration.
    row("a mistake beside --help", {"--help", "--bogus"}, "fail", none,
        "velto: unknown option '--bogus'", 2);
    row("a value for --start", {"--start=now"}, "fail", none,
        "velto: unexpected value after '--start'", 2);
}

void TestCommandLine::arguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, outcome);
    QFETCH(QStringList, fields);
    QFETCH(QString, line);
    QFETCH(int, exitCode);

    // The first element is the program's path, not an argument. The expected lines still begin
    // with a bare "velto", without the directory.
    const CommandLine result = parseCommandLine(QStringList{"/usr/bin/velto"} + args);
    // The start flag is looked at last, so it only tells "start" from "run" when the action is
    // none of the other three.
    const QString got = result.action == CommandLine::Action::Help      ? "help"
                        : result.action == CommandLine::Action::Version ? "version"
                        : result.action == CommandLine::Action::Fail    ? "fail"
                        : result.start                                  ? "start"
                                                                        : "run";
    QCOMPARE(got, outcome);
    // For help, version and failure the expected list is empty, so a duration left over in such a
    // result fails the row.
    QCOMPARE(fieldsOf(result), fields);
    QCOMPARE(result.text.section('\n', 0, 0), line);
    QCOMPARE(result.exitCode, exitCode);
    // A failure is exactly two lines, the mistake and the hint, each ended by a line feed. A
    // result that opens the window must have no text at all.
    if (outcome == "fail")
        QCOMPARE(result.text, line + "\nTry 'velto --help'.\n");
    else if (outcome == "version")
        QCOMPARE(result.text, line + "\n");
    else if (outcome == "help")
        QVERIFY(result.text.endsWith('\n'));
    else
        QCOMPARE(result.text, QString());
}

// Every duration form the usage shows is one the timer takes.
void TestCommandLine::helpListsFormsThatWork()
{
    const QString usage = parseCommandLine({"velto", "--help"}).text;
    // The section runs to the end of the text, so the list of forms must stay the last block of
    // the usage: a line added below it would be read as one more form.
    const QStringList lines = usage.section("\nDURATION, ", 1).split('\n', Qt::SkipEmptyParts);
    QStringList forms;
    // The first piece is the rest of the heading, which mid(1) drops. simplified() removes the
    // indent, so the first word of a line is its form.
    for (const QString &l : lines.mid(1))
        forms << l.simplified().section(' ', 0, 0);
    QCOMPARE(forms, (QStringList{"90", "90s", "25m", "2h", "1h30m", "5:00", "1:30:00"}));
    for (const QString &form : forms)
        QVERIFY2(parseCommandLine({"velto", form}).start, qPrintable(form));
    // This form does not begin a line of the list, so the loop above does not reach it; it is
    // looked for anywhere in the usage and parsed separately.
    QVERIFY2(usage.contains("1h30m15s") && fieldsOf(parseCommandLine({"velto", "1h30m15s"})) ==
                                               QStringList({"01", "30", "15"}),
             qPrintable(usage));
}

void TestCommandLine::inTheUsersLanguage_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("lines"); // the first two
    QTest::addColumn<int>("exitCode");

    const QString russianHelp = "Справка: «velto --help».";
    const QString englishHelp = "Try 'velto --help'.";
    const QString version = "velto " VELTO_VERSION;
    QTest::newRow("Russian: --help")
        << true << QStringList{"--help"}
        << QStringList{"Использование: velto [--start | ДЛИТЕЛЬНОСТЬ]",
                       "Отсчитывает заданное время и подаёт сигнал. С ДЛИТЕЛЬНОСТЬЮ или с --start"}
        << 0;
    QTest::newRow("Russian: out of range")
        << true << QStringList{"0"}
        << QStringList{"velto: длительность не от 1 секунды до 99:59:59: «0»", russianHelp} << 2;
    QTest::newRow("Russian: not a duration")
        << true << QStringList{"1:60"}
        << QStringList{"velto: неверная длительность: «1:60»", russianHelp} << 2;
    QTest::newRow("Russian: two durations")
        << true << QStringList{"5m", "10m"}
        << QStringList{"velto: больше одной длительности: «5m» «10m»", russianHelp} << 2;
    QTest::newRow("Russian: an unknown option")
        << true << QStringList{"--bogus"}
        << QStringList{"velto: неизвестный параметр «--bogus»", russianHelp} << 2;
    QTest::newRow("Russian: Qt's own words, from Qt's translation")
        << true << QStringList{"--start=now"}
        << QStringList{"velto: неожиданное значение после «--start»", russianHelp} << 2;
    // The text is one line with a line feed at its end, so splitting it gives the version and an
    // empty string, with no hint after it.
    QTest::newRow("Russian: --version as it is")
        << true << QStringList{"--version"} << QStringList{version, ""} << 0;
    QTest::newRow("English: --help")
        << false << QStringList{"--help"}
        << QStringList{"Usage: velto [--start | DURATION]",
                       "Count down a set time and sound an alarm. With a DURATION, or with --start"}
        << 0;
    QTest::newRow("English: an unknown option")
        << false << QStringList{"--bogus"}
        << QStringList{"velto: unknown option '--bogus'", englishHelp} << 2;
    QTest::newRow("English: Qt's own words")
        << false << QStringList{"--start=now"}
        << QStringList{"velto: unexpected value after '--start'", englishHelp} << 2;
}

// What main() shows, under the translations it installs for the user.
void TestCommandLine::inTheUsersLanguage()
{
    QFETCH(bool, russian);
    QFETCH(QStringList, args);
    QFETCH(QStringList, lines);
    QFETCH(int, exitCode);

    // The translations must be in place before the parsing, which puts the text together. The rows
    // share one process and the English ones come after the Russian, so no Russian wording may
    // linger.
    const velto::Translations translations(russian);
    const CommandLine result = parseCommandLine(QStringList{"velto"} + args);
    // The help is longer than two lines; only its beginning is compared here.
    QCOMPARE(result.text.split('\n').mid(0, 2), lines);
    QCOMPARE(result.exitCode, exitCode);
}

void TestCommandLine::mistakeShownReadably_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("line"); // the first

    const auto times = [](qsizetype n, const QString &text) { return text.repeated(n); };
    const QString a59 = times(59, "a");
    const QString a60 = times(60, "a");
    // QString counts two for this character, so size() and left() would measure it wrongly against
    // a limit of 60 characters.
    const QString smile = QString::fromUtf16(u"\U0001F600"); // two UTF-16 units
    const QString cut = QString::fromUtf16(u"\u2026");
    const auto row = [](const char *name, bool russian, const QStringList &args,
                        const QString &line) { QTest::newRow(name) << russian << args << line; };

    // The ellipsis comes on top of the 60 characters and is not counted among them.
    row("100,000 characters: the first 60 and an ellipsis", false, {times(100000, "a")},
        "velto: not a duration: '" + a60 + cut + "'");
    row("60 characters: whole", false, {a60}, "velto: not a duration: '" + a60 + "'");
    row("61 characters: cut", false, {a60 + "b"}, "velto: not a duration: '" + a60 + cut + "'");
    row("an escape sequence shown, not obeyed", false, {"\x1b[31m5m"},
        "velto: not a duration: '\\x1b[31m5m'");
    row("a line feed, a carriage return and a tab", false, {"5\n\r\tm"},
        "velto: not a duration: '5\\n\\r\\tm'");
    // Neither character lies below the space, so a check for codes under 0x20 alone would miss
    // both.
    row("DEL and a C1 control", false, {QString::fromUtf16(u"5\x7f\u009bm")},
        "velto: not a duration: '5\\x7f\\x9bm'");
    // The escape takes four places as shown: 58 + 4 is 62, past the limit, so it is dropped whole
    // and not cut in the middle. The "b" is a literal of its own because "\x1bb" would be read as
    // one longer hex number.
    row("an escape counts as it is shown", false, {times(58, "a") + "\x1b" + "b"},
        "velto: not a duration: '" + times(58, "a") + cut + "'");
    // 59 letters and one smile make 60 characters but 61 units; a cut after 60 units would leave
    // half a smile.
    row("a character of two halves is never split at the cut", false, {a59 + smile + smile},
        "velto: not a duration: '" + a59 + smile + cut + "'");
    // 60 characters in 120 units, still shown whole.
    row("a character of two halves counts once", false, {times(60, smile)},
        "velto: not a duration: '" + times(60, smile) + "'");
    // The two hyphens count towards the limit, which leaves room for 58 of the letters.
    row("an unknown option, long", false, {"--" + times(100, "x")},
        "velto: unknown option '--" + times(58, "x") + cut + "'");
    row("an unknown option with an escape sequence", false, {"--\x1b[2J"},
        "velto: unknown option '--\\x1b[2J'");
    // In many regular expressions "$" also matches before a final line feed. Such a pattern would
    // read this as 100h and answer with the range.
    row("a unit, then a line feed", false, {"100h\n"}, "velto: not a duration: '100h\\n'");
    // The bare ellipsis at the end stands for the durations left out.
    row("many durations: the first three", false, {"1", "2", "3", "4"},
        "velto: more than one duration: '1' '2' '3' " + cut);
    // The limit of 60 holds for each duration by itself, and with just three no ellipsis follows
    // the last quote.
    row("three durations: all", false, {"1", "2", times(100, "3")},
        "velto: more than one duration: '1' '2' '" + times(60, "3") + cut + "'");
    row("Cyrillic stays readable", true, {"пять минут"},
        "velto: неверная длительность: «пять минут»");
    row("Cyrillic cut like any other", true, {times(100, "ж")},
        "velto: неверная длительность: «" + times(60, "ж") + cut + "»");
    // The escapes are the same in both languages; only the words and the quotes around them
    // differ.
    row("Russian: an escape sequence", true, {"\x1b[31m"},
        "velto: неверная длительность: «\\x1b[31m»");
}

// A mistake names the argument so that the terminal shows it as text, on one
// line of a readable length, in either language.
void TestCommandLine::mistakeShownReadably()
{
    QFETCH(bool, russian);
    QFETCH(QStringList, args);
    QFETCH(QString, line);

    const velto::Translations translations(russian);
    const CommandLine result = parseCommandLine(QStringList{"velto"} + args);
    QCOMPARE(result.action, CommandLine::Action::Fail);
    QCOMPARE(result.text.section('\n', 0, 0), line);
    // One line feed ends the mistake and one the hint. A line feed let through from the argument
    // would make a third.
    QCOMPARE(result.text.count('\n'), 2);
    QCOMPARE(result.exitCode, 2);
}

// No QApplication is made, so the test needs no display and nothing takes Qt's options out of a
// list before the parser sees it.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
