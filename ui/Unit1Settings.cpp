// The settings file: the two storage components, the restore at the first
// showing and the save when the window goes. The close query and the close
// steps are in Unit1.cpp.

#include "ui/Unit1.h"

#include "platform/Folders.h"
#include "settings/FormStorage.h"
#include "settings/IniFile.h"
#include "ui/ErrorBox.h"

#include <QCheckBox>

using namespace velto;

// The folder used when the executable's own cannot hold the file, as after an
// installation into /usr/bin or Program Files.
QString TForm1::UserConfigDir()
{
    return UserSettingsFolder();
}

void TForm1::CreateFormStorage()
{
    JvAppIniFileStorage1 = new JvAppIniFileStorage(FSettingsExeDir, FSettingsConfigDir, this);
    JvAppIniFileStorage1->setObjectName(QStringLiteral("JvAppIniFileStorage1"));
    JvFormStorage1 = new JvFormStorage(JvAppIniFileStorage1, objectName(), this);
    JvFormStorage1->setObjectName(QStringLiteral("JvFormStorage1"));

    // Written through the same calls the user's actions take: a text that
    // differs runs the field's change rule, a different switch its handler.
    auto text = [](const char *name, TEdit *edit) {
        return StoredProp::text(
            QLatin1String(name), [edit] { return edit->Text(); },
            [edit](const QString &value) { edit->SetText(value); });
    };
    JvFormStorage1->StoredProps = {
        text("EditH.Text", EditH),
        text("EditM.Text", EditM),
        text("EditS.Text", EditS),
        StoredProp::boolean(
            QStringLiteral("CheckBoxBell.Checked"), [this] { return CheckBoxBell->isChecked(); },
            [this](bool on) { CheckBoxBell->setChecked(on); }),
    };
}

// A file that cannot be read is reported, and the timer starts with its
// defaults; the storage then never writes over what it could not see.
void TForm1::LoadSettings()
{
    try {
        JvAppIniFileStorage1->Load();
    } catch (...) {
        ShowException(std::current_exception());
    }
}

void TForm1::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (FShownOnce)
        return;
    FShownOnce = true;
    RestoreSettings();
    EnterAsAsked();
}

// After FormCreate, which turned the sound switch off, so a stored "on" always
// runs the switch's handler. A FormVersion that is no number is reported and
// the window opens all the same.
void TForm1::RestoreSettings()
{
    Guarded([this] { JvFormStorage1->RestoreFormPlacement(); });
}

void TForm1::EndSession()
{
    if (isVisible())
        close();
    // A close that failed leaves the values its close query saved.
    if (!JvFormStorage1->Saved())
        JvFormStorage1->SaveFormPlacement();
    JvAppIniFileStorage1->Flush();
    JvAppIniFileStorage1->FlushOnDestroy = false;
}

// The values are kept unless the close already saved them; then the back end
// writes the file, the one write of the run.
void TForm1::SaveSettingsAtDestroy()
{
    if (!JvFormStorage1->Saved())
        JvFormStorage1->SaveFormPlacement();
    delete JvFormStorage1;
    JvFormStorage1 = nullptr;
    delete JvAppIniFileStorage1;
    JvAppIniFileStorage1 = nullptr;
}
