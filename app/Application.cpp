#include "app/Application.h"

#include "ui/ErrorBox.h"

namespace velto {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The program's name where Qt gives one by itself: the window class on
    // X11 and the application a screen reader lists. No display name: Qt
    // would append it to every window caption.
    setApplicationName(QStringLiteral("Timer"));
    setDesktopFileName(QStringLiteral("velto"));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
}

} // namespace velto
