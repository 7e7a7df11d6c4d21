#include "settings/StoredValues.h"

#include "base/Error.h"
#include "settings/SettingsFile.h"
#include "settings/StoredNames.h"

#include <QCoreApplication>
#include <QDir>

#include <exception>

namespace velto {

namespace {

// The layout of the kept values; raised when a new layout must not read an old one.
constexpr int currentLayoutVersion = 0;

// The texts' context for the translators.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

} // namespace

StoredValue StoredValue::text(const QString &key, std::function<QString()> get,
                              std::function<void(const QString &)> set)
{
    StoredValue v;
    v.key = key;
    v.kind = Kind::Text;
    v.getText = std::move(get);
    v.setText = std::move(set);
    return v;
}

StoredValue StoredValue::boolean(const QString &key, std::function<bool()> get,
                                 std::function<void(bool)> set)
{
    StoredValue v;
    v.key = key;
    v.kind = Kind::Boolean;
    v.getBool = std::move(get);
    v.setBool = std::move(set);
    return v;
}

StoredValues::StoredValues(SettingsFile *file) : m_file(file) {}

void StoredValues::restore()
{
    m_saved = false;
    const QString section = stored::section;
    const QString versionKey = stored::layoutVersion;

    int version = 0;
    const std::optional<QString> text =
        m_file ? m_file->readString(section, versionKey) : std::nullopt;
    if (text && !text->isEmpty()) {
        bool ok = false;
        version = text->toInt(&ok);
        if (!ok)
            //: %1 the settings file, %2 the key, %3 its section, %4 its value.
            throw Error(Texts::tr("Cannot restore the settings from \"%1\": %2 in section [%3] "
                                  "is \"%4\", not a whole number.")
                            .arg(QDir::toNativeSeparators(m_file->fullFileName()), versionKey,
                                 section, *text));
    }

    if (m_file && version >= currentLayoutVersion) {
        for (const StoredValue &value : values) {
            // One bad value must not cost the others.
            try {
                if (!m_file->contains(section, value.key))
                    continue;
                if (value.kind == StoredValue::Kind::Text) {
                    value.setText(*m_file->readString(section, value.key));
                } else if (const std::optional<bool> on = m_file->readBoolean(section, value.key)) {
                    value.setBool(*on);
                }
            } catch (const std::exception &) {
            }
        }
    }
    m_restored = true;
}

void StoredValues::save()
{
    if (!m_file)
        return;
    const QString section = stored::section;
    m_file->writeString(section, stored::layoutVersion, QString::number(currentLayoutVersion));
    // After a failed restore the file's values stay, so the next start can use them.
    if (m_restored) {
        for (const StoredValue &value : values) {
            if (value.kind == StoredValue::Kind::Text)
                m_file->writeString(section, value.key, value.getText());
            else
                m_file->writeBoolean(section, value.key, value.getBool());
        }
    }
    m_saved = true;
}

} // namespace velto
