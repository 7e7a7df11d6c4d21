#include "app/Application.h"
#include "app/CommandLineOutput.h"
#include "app/Translations.h"
#include "platform/CloseOnSignals.h"
#include "platform/Platform.h"
#include "ui/ErrorBox.h"
#include "ui/TimerWindow.h"

int main(int argc, char **argv)
{
    // Read first: --help, --version and a mistake need no display, and
    // leave no settings or sound file behind.
    const QStringList arguments = velto::processArguments(argc, argv);
    velto::CommandLine command = velto::parseCommandLine(arguments);
    if (command.action != velto::CommandLine::Action::Run) {
        // A translator needs an application object; one without a display
        // will do. Read again under it, for the text in the user's language
        // (Qt's own words of a mistake included).
        QCoreApplication textOnly(argc, argv);
        const velto::Translations translations;
        command = velto::parseCommandLine(arguments);
        velto::showCommandLineText(command);
        return command.exitCode;
    }

    velto::markRunning();
    velto::setQtEnvironment();
    velto::Application app(argc, argv);
    // Before the first text is made.
    const velto::Translations translations;
    try {
        velto::TimerWindow window;
        if (command.start)
            window.startWhenShown(command.duration);
        // The end of a desktop session: on X11 Qt hands the session manager's
        // last word to the application as a Quit event, which closes the
        // window like the close box. On Windows the process may be ended as
        // soon as the session's end has been announced, which Qt does with
        // this signal; so the stop of a countdown and the settings file come here.
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &window,
                         [&window] { velto::guarded([&window] { window.endSession(); }); });
        const velto::CloseOnSignals signalClose(&window);
        window.show();
        app.exec();
    } catch (...) {
        velto::showException(std::current_exception());
    }
    // Whatever happened, the user has seen it; the process reports success.
    return 0;
}
