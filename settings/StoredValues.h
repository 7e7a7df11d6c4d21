#pragma once

// Which values of the window are kept in the settings file, and restoring
// and saving them through it. The values are reached through accessors, so
// this knows nothing of widgets.

#include <QString>

#include <functional>
#include <vector>

namespace velto {

class SettingsFile;

// One kept value under its key in the settings file.
struct StoredValue {
    // Another kind needs its branch in StoredValues::restore and save and a
    // read and write pair on SettingsFile.
    enum class Kind { Text, Boolean };

    static StoredValue text(const QString &key, std::function<QString()> get,
                            std::function<void(const QString &)> set);
    static StoredValue boolean(const QString &key, std::function<bool()> get,
                               std::function<void(bool)> set);

    QString key;
    Kind kind = Kind::Text;
    std::function<QString()> getText;
    std::function<void(const QString &)> setText;
    std::function<bool()> getBool;
    std::function<void(bool)> setBool;
};

// The values live in the one section every settings file has used
// (velto::stored::section).
class StoredValues {
public:
    // Null means no settings file is attached: saving does nothing.
    explicit StoredValues(SettingsFile *file);

    // Restored and saved in this order.
    std::vector<StoredValue> values;

    // Applies the stored values. A layout version that is no integer throws
    // velto::Error and restores nothing; below 0 restores nothing.
    void restore();
    // Copies the layout version and, once restored, the values into the file.
    void save();

    bool restored() const { return m_restored; }
    bool saved() const { return m_saved; }

private:
    SettingsFile *m_file = nullptr;
    bool m_restored = false;
    bool m_saved = false;
};

} // namespace velto
