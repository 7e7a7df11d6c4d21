#include "app/Application.h"

#include "platform/Platform.h"

namespace velto {

QString ErrorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void ShowException(std::exception_ptr error)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const Abort &) {
        return;
    } catch (const Error &e) {
        message = e.message();
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    Plat().ShowErrorBox(QApplication::activeWindow(), ErrorBoxText(message));
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The title of the error box. No display name: Qt would append it to
    // every window caption.
    setApplicationName(QStringLiteral("Timer"));
    setDesktopFileName(QStringLiteral("velto"));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

} // namespace velto
