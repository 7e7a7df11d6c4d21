#include "settings/FormStorage.h"

#include "platform/Platform.h"
#include "settings/IniFile.h"

#include <QDir>

#include <exception>

namespace velto {

namespace {

const QString FormVersionKey = QStringLiteral("FormVersion");
// The layout of the kept values; raised when a new layout must not read an old one.
constexpr int FormVersion = 0;

} // namespace

StoredProp StoredProp::text(const QString &name, std::function<QString()> get,
                            std::function<void(const QString &)> set)
{
    StoredProp p;
    p.name = name;
    p.kind = Kind::Text;
    p.getText = std::move(get);
    p.setText = std::move(set);
    return p;
}

StoredProp StoredProp::boolean(const QString &name, std::function<bool()> get,
                               std::function<void(bool)> set)
{
    StoredProp p;
    p.name = name;
    p.kind = Kind::Boolean;
    p.getBool = std::move(get);
    p.setBool = std::move(set);
    return p;
}

QString StoredProp::key() const
{
    QString k = name;
    const qsizetype dot = k.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        k[dot] = QLatin1Char('_');
    return k;
}

JvFormStorage::JvFormStorage(JvAppIniFileStorage *appStorage, const QString &formName,
                             QObject *parent)
    : QObject(parent), AppStorage(appStorage), FormName(formName)
{
}

QString JvFormStorage::section() const
{
    QString path = AppStoragePath;
    path.replace(QLatin1String("%FORM_NAME%"), FormName, Qt::CaseInsensitive);
    if (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

void JvFormStorage::RestoreFormPlacement()
{
    m_saved = false;
    const QString sec = section();

    int version = 0;
    const std::optional<QString> stored =
        AppStorage ? AppStorage->ReadString(sec, FormVersionKey) : std::nullopt;
    if (stored && !stored->isEmpty()) {
        bool ok = false;
        version = stored->toInt(&ok);
        if (!ok)
            throw Error(QStringLiteral("Cannot restore the settings from \"%1\": %2 in section "
                                       "[%3] is \"%4\", not a whole number.")
                            .arg(QDir::toNativeSeparators(AppStorage->fullFileName()),
                                 FormVersionKey, sec, *stored));
    }

    if (AppStorage && version >= FormVersion) {
        for (const StoredProp &prop : StoredProps) {
            const QString key = prop.key();
            // One bad value must not cost the others.
            try {
                if (!AppStorage->ValueStored(sec, key))
                    continue;
                if (prop.kind == StoredProp::Kind::Text) {
                    prop.setText(*AppStorage->ReadString(sec, key));
                } else if (const std::optional<bool> on = AppStorage->ReadBoolean(sec, key)) {
                    prop.setBool(*on);
                }
            } catch (const std::exception &) {
            }
        }
    }
    m_restored = true;
}

void JvFormStorage::SaveFormPlacement()
{
    if (!AppStorage)
        return;
    const QString sec = section();
    AppStorage->WriteString(sec, FormVersionKey, QString::number(FormVersion));
    // After a failed restore the file's values stay, so the next start can use them.
    if (m_restored) {
        for (const StoredProp &prop : StoredProps) {
            if (prop.kind == StoredProp::Kind::Text)
                AppStorage->WriteString(sec, prop.key(), prop.getText());
            else
                AppStorage->WriteBoolean(sec, prop.key(), prop.getBool());
        }
    }
    m_saved = true;
}

} // namespace velto
