#pragma once

// What the command line asks for. Read before the application object, the
// window or any file is touched, so --help, --version and a mistake need no
// display and leave nothing behind.

#include "countdown/Duration.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velto {

struct CommandLine {
    enum class Action { Run, Help, Version, Fail };
    Action action = Action::Run;
    // Run: start a countdown as soon as the window is shown, from entry or,
    // when entry is empty, from the stored one.
    bool start = false;
    // A duration given on the command line.
    std::optional<Duration> duration;
    // Help and Version: the text for standard output; Fail: the lines for
    // standard error. Each line ends with a line feed.
    QString text;
    int exitCode = 0;
};

// arguments[0] is the program; Qt's own options (-platform, -style, ...)
// are let through for the application object.
CommandLine parseCommandLine(const QStringList &arguments);

// The process's arguments as the user typed them. On Windows they are read
// again in Unicode (argv holds them in the ANSI code page, where a letter
// outside it is lost); elsewhere argv, in the locale's encoding.
QStringList processArguments(int argc, char **argv);
// argv as the C library hands it over, in the locale's encoding.
QStringList localArguments(int argc, char **argv);

// Puts the text of a Help, Version or Fail result where the user sees it:
// the terminal's standard output or error, or where a program has none (a
// Windows program started from the desktop), a message box. One file per
// operating system.
void showCommandLineText(const CommandLine &result);

} // namespace velto
