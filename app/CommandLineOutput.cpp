// Where a terminal started the program, its text goes to standard output or
// standard error.

#include "app/CommandLineOutput.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>

namespace velto {

void showCommandLineText(const CommandLine &result)
{
    std::FILE *out = result.action == CommandLine::Action::Fail ? stderr : stdout;
    const QByteArray bytes = result.text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), out);
    std::fflush(out);
}

QStringList processArguments(int argc, char **argv)
{
    return localArguments(argc, argv);
}

} // namespace velto
