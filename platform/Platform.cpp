/*
 * Hands out the platform in use, an installed one before the native, and translates notification
 * actions to keys and back through one table, so both directions agree.
 */
#include "platform/Platform.h"

#include <QKeyEvent>

namespace velto {

namespace {

Platform *g_installed = nullptr;

struct ActionKey {
    NotificationAction action;
    const char *key;
};
// An action without a row here gets an empty key, and no key leads back to it.
constexpr ActionKey actionKeys[] = {
    {NotificationAction::Stop, "stop"},
    {NotificationAction::Restart, "restart"},
    {NotificationAction::AddMinute, "minute"},
};

} // namespace

Platform &platform()
{
    return g_installed ? *g_installed : nativePlatform();
}

void setPlatform(Platform *p)
{
    // p must outlive its installation, as platform() dereferences it on each call.
    g_installed = p;
}

bool Platform::isLetterKey(const QKeyEvent &key, Qt::Key letter)
{
    return key.key() == letter;
}

QString notificationActionKey(NotificationAction action)
{
    for (const ActionKey &entry : actionKeys) {
        if (entry.action == action)
            return QString::fromLatin1(entry.key);
    }
    return {};
}

std::optional<NotificationAction> notificationActionOfKey(const QString &key)
{
    for (const ActionKey &entry : actionKeys) {
        if (key == QLatin1String(entry.key))
            return entry.action;
    }
    return std::nullopt;
}

} // namespace velto
