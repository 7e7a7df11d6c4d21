#include "app/Application.h"
#include "ui/Unit1.h"

int main(int argc, char **argv)
{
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
