#include "app/Application.h"
#include "app/CommandLine.h"
#include "ui/Unit1.h"

int main(int argc, char **argv)
{
    // Read first: --help, --version and a mistake need no display, and
    // leave no settings or sound file behind.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const velto::CommandLine command = velto::ParseCommandLine(arguments);
    if (command.action != velto::CommandLine::Action::Run) {
        velto::ShowCommandLineText(command);
        return command.exitCode;
    }

    // Each repaint through X11 shared memory comes back as a completion event
    // that wakes the process; a window this small is as quick over the socket.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    velto::Application app(argc, argv);
    try {
        TForm1 form;
        if (command.start)
            form.StartWhenShown(command.entry);
        // The end of a desktop session needs nothing more: Qt hands the
        // session manager's last word to the application as a Quit event,
        // which closes the window through its close event like the close box.
        const velto::CloseOnSignals signalClose(&form);
        form.show();
        app.exec();
    } catch (...) {
        velto::ShowException(std::current_exception());
    }
    // Whatever happened, the user has seen it; the process reports success.
    return 0;
}
