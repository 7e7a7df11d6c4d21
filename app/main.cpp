#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/CloseOnSignals.h"
#include "platform/Platform.h"
#include "ui/ErrorBox.h"
#include "ui/TimerWindow.h"

int main(int argc, char **argv)
{
    // Read first: --help, --version and a mistake need no display, and
    // leave no settings or sound file behind.
    const velto::CommandLine command = velto::parseCommandLine(velto::processArguments(argc, argv));
    if (command.action != velto::CommandLine::Action::Run) {
        velto::showCommandLineText(command);
        return command.exitCode;
    }

    velto::markRunning();
    velto::setQtEnvironment();
    velto::Application app(argc, argv);
    try {
        TimerWindow form;
        if (command.start)
            form.startWhenShown(command.entry);
        // The end of a desktop session: on X11 Qt hands the session manager's
        // last word to the application as a Quit event, which closes the
        // window like the close box. On Windows the process may be ended as
        // soon as the session's end has been announced, which Qt does with
        // this signal; so the close steps and the settings file come here.
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &form,
                         [&form] { velto::guarded([&form] { form.endSession(); }); });
        const velto::CloseOnSignals signalClose(&form);
        form.show();
        app.exec();
    } catch (...) {
        velto::showException(std::current_exception());
    }
    // Whatever happened, the user has seen it; the process reports success.
    return 0;
}
