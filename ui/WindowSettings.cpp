/*
 * Carries the three digit fields and the sound switch between the widgets and the settings file.
 * The constructor loads the file, bind() pairs each stored name with a getter and a setter, and
 * restore() and save() work through those pairs, so bind() has to come before them.
 */
#include "ui/WindowSettings.h"

#include "settings/SettingsFile.h"
#include "settings/StoredNames.h"
#include "settings/StoredValues.h"
#include "ui/DigitField.h"
#include "ui/ErrorBox.h"

#include <QAbstractButton>

namespace velto {

// m_file is declared before m_values, so it already exists when its pointer is handed on.
WindowSettings::WindowSettings(const QString &exeDir, const QString &configDir)
    : m_file(std::make_unique<SettingsFile>(exeDir, configDir)),
      m_values(std::make_unique<StoredValues>(m_file.get()))
{
    try {
        m_file->load();
    } catch (...) {
        showException(std::current_exception());
    }
}

WindowSettings::~WindowSettings()
{
    // This may call the bound getters, so the widgets must still be alive here.
    saveUnlessSaved();
    // Goes before the file, to which it was given a bare pointer.
    m_values.reset();
    m_file.reset();
}

void WindowSettings::bind(DigitField *hours, DigitField *minutes, DigitField *seconds,
                          QAbstractButton *soundOn)
{
    auto text = [](QLatin1String key, DigitField *field) {
        return StoredValue::text(
            key, [field] { return field->text(); },
            // Read as a paste is: what cannot be started never shows.
            [field](const QString &value) { field->replaceText(asciiDigits(value)); });
    };
    m_values->values = {
        text(stored::hours, hours),
        text(stored::minutes, minutes),
        text(stored::seconds, seconds),
        StoredValue::boolean(
            stored::soundOn, [soundOn] { return soundOn->isChecked(); },
            [soundOn](bool on) { soundOn->setChecked(on); }),
    };
}

void WindowSettings::restore()
{
    guarded([this] { m_values->restore(); });
}

void WindowSettings::save()
{
    m_values->save();
}

void WindowSettings::endSession()
{
    // A close that failed leaves the values it saved before stopping.
    saveUnlessSaved();
    m_file->flush();
    // Keeps the destructor's m_file.reset() from writing the file a second time.
    m_file->flushOnDestroy = false;
}

void WindowSettings::saveUnlessSaved()
{
    if (!m_values->saved())
        m_values->save();
}

} // namespace velto
