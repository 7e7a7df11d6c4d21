#include "platform/windows/ToastXml.h"

#include <QStringList>

namespace velto {

namespace {

// The arguments a click on the toast or one of its buttons hands back.
QString arguments(NotificationAction action)
{
    return QStringLiteral("action=") + notificationActionKey(action);
}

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
                      .arg(arguments(notification.click.id), escaped(notification.summary));
    const QStringList lines = notification.body.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        xml += QStringLiteral("<text>%1</text>").arg(escaped(line));
    // The alarm scenario needs a button; without one Windows shows an
    // ordinary toast, which Focus Assist holds back.
    xml += QStringLiteral("</binding></visual><audio silent=\"true\"/><actions>");
    for (const Notification::Action &action : notification.actions)
        xml += QStringLiteral("<action content=\"%1\" arguments=\"%2\"/>")
                   .arg(escaped(action.label), arguments(action.id));
    xml += QStringLiteral("</actions></toast>");
    return xml;
}

std::optional<NotificationAction> toastAction(const QString &arguments)
{
    const QString prefix = QStringLiteral("action=");
    if (!arguments.startsWith(prefix))
        return std::nullopt;
    return notificationActionOfKey(arguments.mid(prefix.size()));
}

} // namespace velto
