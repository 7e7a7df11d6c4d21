/*
 * Turns a caught exception into a message and shows it in the platform's error box for the active
 * window.
 */
#include "ui/ErrorBox.h"

#include "platform/Platform.h"

#include <QApplication>

namespace velto {

QString errorBoxText(const QString &message)
{
    // "Disk full" gains a full stop; "Done!" does not, as '!' sorts below '.'.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void showException(std::exception_ptr error)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const Error &e) {
        message = e.message();
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    platform().showErrorBox(QApplication::activeWindow(), errorBoxText(message));
}

} // namespace velto
