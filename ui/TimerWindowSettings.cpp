// The settings file: the values it keeps, the restore at the first showing
// and the save when the window goes. The close query and the close steps are
// in TimerWindow.cpp.

#include "settings/IniFile.h"
#include "settings/StoredNames.h"
#include "settings/StoredValues.h"
#include "ui/ErrorBox.h"
#include "ui/TimerWindow.h"

#include <QCheckBox>

using namespace velto;

void TimerWindow::createStoredValues()
{
    m_settingsFile = new SettingsFile(m_settingsExeDir, m_settingsConfigDir, this);
    m_storedValues = new StoredValues(m_settingsFile, this);

    // Written through the same calls the user's actions take: a text that
    // differs runs the field's change rule, a different switch its handler.
    auto text = [](QLatin1String key, DigitField *field) {
        return StoredValue::text(
            key, [field] { return field->text(); },
            [field](const QString &value) { field->replaceText(value); });
    };
    m_storedValues->values = {
        text(stored::hours, m_hours),
        text(stored::minutes, m_minutes),
        text(stored::seconds, m_seconds),
        StoredValue::boolean(
            stored::soundOn, [this] { return m_soundCheck->isChecked(); },
            [this](bool on) { m_soundCheck->setChecked(on); }),
    };
}

// A file that cannot be read is reported, and the timer starts with its
// defaults; the file is then never written over what could not be seen.
void TimerWindow::loadSettings()
{
    try {
        m_settingsFile->load();
    } catch (...) {
        showException(std::current_exception());
    }
}

// After the sound switch was made off, so a stored "on" always runs the
// switch's handler. A layout version that is no number is reported and the
// window opens all the same.
void TimerWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    guarded([this] { m_storedValues->restore(); });
    enterAsAsked();
}

void TimerWindow::endSession()
{
    if (isVisible())
        close();
    // A close that failed leaves the values its close query saved.
    if (!m_storedValues->saved())
        m_storedValues->save();
    m_settingsFile->flush();
    m_settingsFile->flushOnDestroy = false;
}

// The values are kept unless the close already saved them; then the file is
// written, the one write of the run.
void TimerWindow::saveSettingsAtDestroy()
{
    if (!m_storedValues->saved())
        m_storedValues->save();
    delete m_storedValues;
    m_storedValues = nullptr;
    delete m_settingsFile;
    m_settingsFile = nullptr;
}
