#include "app/Application.h"
#include "ui/Unit1.h"

int main(int argc, char **argv)
{
    // Each repaint through X11 shared memory comes back as a completion event
    // that wakes the process; a window this small is as quick over the socket.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    velto::Application app(argc, argv);
    try {
        TForm1 form;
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
