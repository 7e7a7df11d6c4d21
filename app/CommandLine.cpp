#include "app/CommandLine.h"

#include "base/Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdint>

namespace velto {

namespace {

// The texts' context for the translators.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// An option or a duration form, and what it does: the first column as typed,
// the second in the user's language, at a column of its own.
QString usageRow(const char *typed, const QString &meaning)
{
    return QStringLiteral("  %1 ").arg(QLatin1String(typed), -14) + meaning + u'\n';
}

QString usage()
{
    //: The first line of `velto --help`. DURATION is the argument's name, as
    //: the other lines of the help write it.
    return Texts::tr("Usage: velto [--start | DURATION]") + u'\n' +
           Texts::tr("Count down a set time and sound an alarm. With a DURATION, or with --start\n"
                     "and the entry kept from the last run, the countdown starts as soon as the\n"
                     "window opens.") +
           QLatin1String("\n\n") + Texts::tr("Options:") + u'\n' +
           usageRow("-h, --help", Texts::tr("Show this help and exit.")) +
           usageRow("-v, --version", Texts::tr("Show the version and exit.")) +
           usageRow("--start", Texts::tr("Start the entry kept from the last run.")) + u'\n' +
           //: The line before the list of duration forms: 90, 90s, 25m, 2h, 5:00...
           Texts::tr("DURATION, from 1 second to 99:59:59; seconds and minutes above 59 carry:") +
           u'\n' + usageRow("90", Texts::tr("90 seconds, shown as 00:01:30")) +
           usageRow("90s", Texts::tr("90 seconds")) + usageRow("25m", Texts::tr("25 minutes")) +
           usageRow("2h", Texts::tr("2 hours")) +
           usageRow("1h30m", Texts::tr("1 hour 30 minutes; 1h30m15s adds 15 seconds")) +
           usageRow("5:00", Texts::tr("minutes:seconds")) +
           usageRow("1:30:00", Texts::tr("hours:minutes:seconds"));
}

// Qt's own options, which the application object reads and takes out of the
// arguments later: "-platform offscreen", "--style=fusion", "-reverse".
const char *const qtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title"};
const char *const qtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
const char *const qtOptionsWithEquals[] = {"style=", "stylesheet=", "qmljsdebugger="};

QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList ours{arguments.first()};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("--")) {
            // The end of the options: the rest is ours.
            ours += arguments.mid(i);
            break;
        }
        if (!arg.startsWith(u'-')) {
            ours << arg;
            continue;
        }
        // Qt accepts one dash or two.
        const QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
        bool qt = false;
        for (const char *option : qtOptionsWithValue) {
            if (name == QLatin1String(option)) {
                qt = true;
                ++i; // its value
                break;
            }
        }
        for (const char *flag : qtFlags)
            qt = qt || name == QLatin1String(flag);
        for (const char *prefix : qtOptionsWithEquals)
            qt = qt || name.startsWith(QLatin1String(prefix));
        if (!qt)
            ours << arg;
    }
    return ours;
}

// The longest an argument is shown in a mistake: a pasted page comes back as
// its start, not as a line as long as itself.
constexpr qsizetype shownLength = 60;

// A control character as C writes it in a string, so a terminal shows it
// rather than obeying it (an escape sequence that colours or clears the
// screen, a line feed that breaks the line).
QString escaped(char32_t c)
{
    switch (c) {
    case U'\n':
        return QStringLiteral("\\n");
    case U'\r':
        return QStringLiteral("\\r");
    case U'\t':
        return QStringLiteral("\\t");
    default:
        return QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    }
}

// The argument as a mistake names it: its control characters escaped and,
// past shownLength characters, cut short with an ellipsis. A character
// outside the BMP counts once and is never split from its other half.
QString shown(const QString &argument)
{
    QString text;
    qsizetype length = 0;
    for (qsizetype at = 0; at < argument.size();) {
        const bool pair = at + 1 < argument.size() && argument[at].isHighSurrogate() &&
                          argument[at + 1].isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        const char32_t c =
            pair ? QChar::surrogateToUcs4(argument[at], argument[at + 1]) : argument[at].unicode();
        const QString piece =
            QChar::category(c) == QChar::Other_Control ? escaped(c) : argument.mid(at, units);
        const qsizetype pieceLength = pair ? 1 : piece.size();
        if (length + pieceLength > shownLength)
            return text + QChar(0x2026);
        text += piece;
        length += pieceLength;
        at += units;
    }
    return text;
}

QString quoted(const QString &text)
{
    //: An argument as a mistake names it: "not a duration: '5x'".
    return Texts::tr("'%1'").arg(shown(text));
}

CommandLine fail(const QString &why)
{
    CommandLine result;
    result.action = CommandLine::Action::Fail;
    result.text = QLatin1String("velto: ") + why + u'\n' + Texts::tr("Try 'velto --help'.") + u'\n';
    result.exitCode = 2;
    return result;
}

// The first argument, as given, that names an option we do not have.
QString unknownOption(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("--"))
            break;
        if (arg.size() < 2 || !arg.startsWith(u'-'))
            continue;
        if (arg.startsWith(QLatin1String("--"))) {
            const QString name = arg.mid(2).section(u'=', 0, 0);
            if (name != QLatin1String("help") && name != QLatin1String("version") &&
                name != QLatin1String("start"))
                return arg.section(u'=', 0, 0);
            continue;
        }
        // Short options may be run together: -hv.
        for (const QChar c : QStringView(arg).mid(1)) {
            if (c != u'h' && c != u'v')
                return arg;
        }
    }
    return {};
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    const QStringList ours =
        withoutQtOptions(arguments.isEmpty() ? QStringList{QStringLiteral("velto")} : arguments);
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption start(QStringLiteral("start"));
    parser.addOptions({help, version, start});
    if (!parser.parse(ours)) {
        const QString unknown = unknownOption(ours);
        if (!unknown.isEmpty())
            return fail(Texts::tr("unknown option %1").arg(quoted(unknown)));
        // Qt's own words, in its translation, as a clause: "unexpected value
        // after '--start'".
        QString why = parser.errorText();
        if (why.endsWith(u'.'))
            why.chop(1);
        if (!why.isEmpty())
            why[0] = why[0].toLower();
        return fail(why);
    }

    CommandLine result;
    // "/?" asks for help on Windows, and from a Windows user anywhere.
    const auto endOfOptions = std::find(ours.begin() + 1, ours.end(), QLatin1String("--"));
    const bool windowsHelp =
        std::find(ours.begin() + 1, endOfOptions, QLatin1String("/?")) != endOfOptions;
    if (parser.isSet(help) || windowsHelp) {
        result.action = CommandLine::Action::Help;
        result.text = usage();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.text = QLatin1String("velto " VELTO_VERSION "\n");
        return result;
    }

    const QStringList durations = parser.positionalArguments();
    if (durations.size() > 1) {
        // The first few make the point; a glob that matched a whole folder
        // would otherwise come back as one line of every name in it.
        constexpr qsizetype namedAtMost = 3;
        QStringList named;
        for (const QString &d : durations.mid(0, namedAtMost))
            named << quoted(d);
        if (durations.size() > namedAtMost)
            named << QString(QChar(0x2026));
        return fail(Texts::tr("more than one duration: %1").arg(named.join(u' ')));
    }
    if (durations.size() == 1) {
        Duration duration;
        switch (Duration::fromArgument(durations[0], duration)) {
        case Duration::ArgumentRead::Malformed:
            return fail(Texts::tr("not a duration: %1").arg(quoted(durations[0])));
        case Duration::ArgumentRead::OutOfRange:
            return fail(
                Texts::tr("not between 1 second and 99:59:59: %1").arg(quoted(durations[0])));
        case Duration::ArgumentRead::Ok:
            break;
        }
        result.duration = duration;
        result.start = true;
    }
    result.start = result.start || parser.isSet(start);
    return result;
}

QStringList localArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace velto
