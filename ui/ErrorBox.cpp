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

namespace {

QString messageOf(std::exception_ptr error)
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
    return errorBoxText(message);
}

} // namespace

void showException(std::exception_ptr error)
{
    platform().showErrorBox(QApplication::activeWindow(), messageOf(error));
}

void showExceptionBeside(std::exception_ptr error, QWidget *window)
{
    platform().showErrorBoxBeside(window, messageOf(error));
}

} // namespace velto
