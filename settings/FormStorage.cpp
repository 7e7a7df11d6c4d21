/*
 * Carries a window's values between accessor callbacks and one section of the INI back end.
 * StoredProp ties a stored name to a getter and setter of one kind; restoring walks StoredProps
 * and calls the setters, saving walks it and calls the getters. The two are linked by m_restored:
 * until a restore has run to its end, a save writes FormVersion and leaves the values alone.
 */
#include "settings/FormStorage.h"

#include "platform/Error.h"
#include "settings/IniFile.h"

#include <QDir>

#include <exception>

namespace velto {

namespace {

const QString FormVersionKey = QStringLiteral("FormVersion");
// The layout of the kept values; raised when a new layout must not read an old one.
constexpr int FormVersion = 0;

} // namespace

// Fills only the text pair of accessors. The boolean pair stays empty, and calling an empty
// std::function throws, so kind must be tested before either pair is used.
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

// Only the first dot is replaced: "Edit.Font.Name" gives "Edit_Font.Name", and a name without a
// dot is its own key.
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

void JvFormStorage::RestoreFormPlacement()
{
    m_saved = false;
    const QString &section = FormName;

    // A missing or empty version counts as 0, which passes the test against FormVersion below, so
    // such a section is still restored.
    int version = 0;
    const std::optional<QString> stored =
        AppStorage ? AppStorage->ReadString(section, FormVersionKey) : std::nullopt;
    if (stored && !stored->isEmpty()) {
        bool ok = false;
        version = stored->toInt(&ok);
        if (!ok)
            throw Error(QStringLiteral("Cannot restore the settings from \"%1\": %2 in section "
                                       "[%3] is \"%4\", not a whole number.")
                            .arg(QDir::toNativeSeparators(AppStorage->fullFileName()),
                                 FormVersionKey, section, *stored));
    }

    if (AppStorage && version >= FormVersion) {
        for (const StoredProp &prop : StoredProps) {
            const QString key = prop.key();
            // One bad value must not cost the others.
            try {
                if (!AppStorage->ValueStored(section, key))
                    continue;
                if (prop.kind == StoredProp::Kind::Text) {
                    // The optional is dereferenced untested; this relies on the ValueStored check
                    // above.
                    prop.setText(*AppStorage->ReadString(section, key));
                } else if (const std::optional<bool> on = AppStorage->ReadBoolean(section, key)) {
                    // Reached only when the text reads as a boolean; otherwise the window keeps
                    // its current value.
                    prop.setBool(*on);
                }
            } catch (const std::exception &) {
            }
        }
    }
    // Also set when there is no back end or the version was too low; only the throw above skips
    // it.
    m_restored = true;
}

void JvFormStorage::SaveFormPlacement()
{
    if (!AppStorage)
        return;
    const QString &section = FormName;
    // Written before m_restored is looked at: a version text that made the restore throw is
    // replaced with 0 in the back end.
    AppStorage->WriteString(section, FormVersionKey, QString::number(FormVersion));
    // After a failed restore the file's values stay, so the next start can use them.
    if (m_restored) {
        for (const StoredProp &prop : StoredProps) {
            if (prop.kind == StoredProp::Kind::Text)
                AppStorage->WriteString(section, prop.key(), prop.getText());
            else
                AppStorage->WriteBoolean(section, prop.key(), prop.getBool());
        }
    }
    m_saved = true;
}

} // namespace velto
