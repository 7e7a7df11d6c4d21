#include "platform/windows/ToastXml.h"

#include <QStringList>

namespace velto {

namespace {

const QString stopArguments = QStringLiteral("action=stop");
const QString restartArguments = QStringLiteral("action=restart");

// Text in an element or a double-quoted attribute.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

QString toastXml(const Notification &notification)
{
    QString xml = QStringLiteral("<toast scenario=\"alarm\" launch=\"%1\">"
                                 "<visual><binding template=\"ToastGeneric\"><text>%2</text>")
                      .arg(stopArguments, escaped(notification.summary));
    const QStringList lines = notification.body.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        xml += QStringLiteral("<text>%1</text>").arg(escaped(line));
    // The alarm scenario needs a button; without one Windows shows an
    // ordinary toast, which Focus Assist holds back.
    xml += QStringLiteral("</binding></visual><audio silent=\"true\"/><actions>"
                          "<action content=\"%1\" arguments=\"%2\"/>"
                          "<action content=\"%3\" arguments=\"%4\"/>"
                          "</actions></toast>")
               .arg(escaped(notification.stopText), stopArguments,
                    escaped(notification.restartText), restartArguments);
    return xml;
}

std::optional<NotificationAction> toastAction(const QString &arguments)
{
    if (arguments == stopArguments)
        return NotificationAction::Stop;
    if (arguments == restartArguments)
        return NotificationAction::Restart;
    return std::nullopt;
}

} // namespace velto
