// Velto.exe is a GUI program: Windows gives it no console of its own, and a
// console it was started from keeps its prompt going. Its text goes, in this
// order of preference, where standard output or error was redirected (a file,
// a pipe), to the console it was started from, or into a message box.

#include "app/CommandLineOutput.h"

#include <QString>
#include <QStringList>

#include <windows.h>

#include <shellapi.h>

namespace velto {

namespace {

bool writeTo(HANDLE handle, const QString &text)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return false;
    const DWORD type = ::GetFileType(handle);
    if (type == FILE_TYPE_UNKNOWN)
        return false;
    DWORD mode = 0;
    DWORD written = 0;
    if (type == FILE_TYPE_CHAR && ::GetConsoleMode(handle, &mode)) {
        return ::WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(text.utf16()),
                               DWORD(text.size()), &written, nullptr) != 0;
    }
    const QByteArray bytes = text.toUtf8();
    return ::WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr) != 0;
}

} // namespace

void showCommandLineText(const CommandLine &result)
{
    const bool error = result.action == CommandLine::Action::Fail;
    if (writeTo(::GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), result.text))
        return;
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console =
            ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        // The console did not wait for us and has printed its prompt: start
        // on a line of our own.
        const bool written = writeTo(console, QLatin1Char('\n') + result.text);
        if (console != INVALID_HANDLE_VALUE)
            ::CloseHandle(console);
        ::FreeConsole();
        if (written)
            return;
    }
    ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(result.text.utf16()), L"Timer",
                  MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

QStringList processArguments(int argc, char **argv)
{
    int count = 0;
    LPWSTR *wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide)
        return localArguments(argc, argv);
    QStringList arguments;
    for (int i = 0; i < count; ++i)
        arguments << QString::fromWCharArray(wide[i]);
    ::LocalFree(wide);
    return arguments;
}

} // namespace velto
