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

// argv as the C library hands it over, in the locale's encoding.
QStringList localArguments(int argc, char **argv);

} // namespace velto
