#include "app/Application.h"
#include "ui/Unit1.h"

int main(int argc, char **argv)
{
    velto::Application app(argc, argv);
    try {
        TForm1 form;
        form.show();
        app.exec();
    } catch (...) {
        velto::ShowException(std::current_exception());
    }
    // Whatever happened, the user has seen it; the process reports success.
    return 0;
}
