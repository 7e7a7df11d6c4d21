#pragma once

// The form storage: which values of the window are kept in the settings file,
// and restoring and saving them through the INI back end. The values are
// reached through accessors, so this knows nothing of widgets.

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace velto {

class JvAppIniFileStorage;

// One kept property, "Component.Property", stored under "Component_Property".
struct StoredProp {
    enum class Kind { Text, Boolean };

    static StoredProp text(const QString &name, std::function<QString()> get,
                           std::function<void(const QString &)> set);
    static StoredProp boolean(const QString &name, std::function<bool()> get,
                              std::function<void(bool)> set);

    QString key() const;

    QString name;
    Kind kind = Kind::Text;
    std::function<QString()> getText;
    std::function<void(const QString &)> setText;
    std::function<bool()> getBool;
    std::function<void(bool)> setBool;
};

class JvFormStorage : public QObject {
public:
    // formName is the window's component name, which names the section.
    JvFormStorage(JvAppIniFileStorage *appStorage, const QString &formName,
                  QObject *parent = nullptr);

    // Null means no INI back end is attached: saving does nothing.
    JvAppIniFileStorage *AppStorage = nullptr;
    // The section the values live in.
    QString FormName;
    // Restored and saved in this order.
    std::vector<StoredProp> StoredProps;

    // Applies the stored values. A FormVersion that is no integer throws
    // velto::Error and restores nothing; below 0 restores nothing.
    void RestoreFormPlacement();
    // Copies FormVersion and, once restored, the values into the back end.
    void SaveFormPlacement();

    bool Restored() const { return m_restored; }
    bool Saved() const { return m_saved; }

private:
    bool m_restored = false;
    bool m_saved = false;
};

} // namespace velto
