#pragma once

// What the window keeps in the settings file (the entry and the sound
// switch), read once as the window is made and written once as it goes.
// The file lies beside the executable, or in the user's configuration folder
// when it cannot (see velto::SettingsFile).

#include <QString>

#include <memory>

class QAbstractButton;

namespace velto {

class DigitField;

class SettingsFile;
class StoredValues;

class WindowSettings {
public:
    // Reads the file; one that cannot be read is reported in the standard
    // error box, and the timer starts with its defaults and never writes the
    // file over what it could not see.
    WindowSettings(const QString &exeDir, const QString &configDir);
    // Saves the values unless the close did, then writes the file, the one
    // write of the run (unless endSession() wrote it).
    ~WindowSettings();

    // The values, written and read through the same calls the user's actions
    // take: a text that differs runs the field's change rule, a different
    // switch its handler.
    void bind(DigitField *hours, DigitField *minutes, DigitField *seconds,
              QAbstractButton *soundOn);

    // Puts the stored values into the widgets; a layout version that is no
    // number is reported, and the window opens all the same.
    void restore();
    // Keeps the values as the widgets show them now.
    void save();
    // The end of the session: the values kept unless the close did, and the
    // file written now; nothing is written after it.
    void endSession();

private:
    void saveUnlessSaved();

    std::unique_ptr<velto::SettingsFile> m_file;
    std::unique_ptr<velto::StoredValues> m_values;
};

} // namespace velto
