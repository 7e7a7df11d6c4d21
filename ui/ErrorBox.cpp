#include "ui/ErrorBox.h"

#include "platform/Platform.h"

#include <QApplication>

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
    } catch (const Error &e) {
        message = e.message();
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    Plat().ShowErrorBox(QApplication::activeWindow(), ErrorBoxText(message));
}

} // namespace velto
