#pragma once

// What the command line meets of the operating system: the arguments as the
// user typed them, and where its text is shown. One source per system:
// CommandLineOutput.cpp for a terminal, windows/CommandLineOutputWindows.cpp.

#include "app/CommandLine.h"

#include <QStringList>

namespace velto {

// The process's arguments as the user typed them. On Windows they are read
// again in Unicode (argv holds them in the ANSI code page, where a letter
// outside it is lost); elsewhere argv, in the locale's encoding.
QStringList processArguments(int argc, char **argv);

// Puts the text of a Help, Version or Fail result where the user sees it:
// the terminal's standard output or error, or where a program has none (a
// Windows program started from the desktop), a message box.
void showCommandLineText(const CommandLine &result);

} // namespace velto
