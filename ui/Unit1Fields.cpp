// The three digit fields: their rows of the per-field table and the binding
// of their events to the handlers, which run the one rule set in
// DigitFields.cpp.

#include "ui/Unit1.h"

#include "ui/ErrorBox.h"

#include <QCoreApplication>

void TForm1::BindDigitFields()
{
    FRowH = {.field = EditH,
             .next = EditM,
             .previous = EditS,
             .caretOneInPrevious = false,
             .highestTens = u'9',
             .holdTo59 = false,
             .advanceTo = EditM,
             .preamble = AlarmPreamble::A,
             .mouseDownProcessesMessages = false};
    FRowM = {.field = EditM,
             .next = EditS,
             .previous = EditH,
             .caretOneInPrevious = true,
             .highestTens = u'5',
             .holdTo59 = true,
             .advanceTo = EditS,
             .preamble = AlarmPreamble::B,
             .mouseDownProcessesMessages = true};
    FRowS = {.field = EditS,
             .next = EditH,
             .previous = EditM,
             .caretOneInPrevious = true,
             .highestTens = u'5',
             .holdTo59 = true,
             .advanceTo = nullptr,
             .preamble = AlarmPreamble::A,
             .mouseDownProcessesMessages = true};

    // An event runs its handler inside Guarded: an error shows in the standard
    // box and never unwinds through the field's Qt code.
    const auto guarded = [this]<typename... Args>(void (TForm1::*handler)(Args...)) {
        return
            [this, handler](Args... args) { velto::Guarded([&] { (this->*handler)(args...); }); };
    };
    EditH->OnKeyPress = guarded(&TForm1::EditHKeyPress);
    EditH->OnChange = guarded(&TForm1::EditHChange);
    EditH->OnKeyDown = guarded(&TForm1::EditHKeyDown);
    EditH->OnKeyUp = guarded(&TForm1::EditHKeyUp);
    EditH->OnEnter = guarded(&TForm1::EditHEnter);
    EditH->OnExit = guarded(&TForm1::EditHExit);
    EditH->OnMouseDown = guarded(&TForm1::EditHMouseDown);

    EditM->OnKeyPress = guarded(&TForm1::EditMKeyPress);
    EditM->OnChange = guarded(&TForm1::EditMChange);
    EditM->OnKeyDown = guarded(&TForm1::EditMKeyDown);
    EditM->OnKeyUp = guarded(&TForm1::EditMKeyUp);
    EditM->OnEnter = guarded(&TForm1::EditMEnter);
    EditM->OnExit = guarded(&TForm1::EditMExit);
    EditM->OnMouseDown = guarded(&TForm1::EditMMouseDown);

    EditS->OnKeyPress = guarded(&TForm1::EditSKeyPress);
    EditS->OnChange = guarded(&TForm1::EditSChange);
    EditS->OnKeyDown = guarded(&TForm1::EditSKeyDown);
    EditS->OnKeyUp = guarded(&TForm1::EditSKeyUp);
    EditS->OnEnter = guarded(&TForm1::EditSEnter);
    EditS->OnExit = guarded(&TForm1::EditSExit);
    EditS->OnMouseDown = guarded(&TForm1::EditSMouseDown);
}

void TForm1::ProcessMessages()
{
    // The character message of a key press stands queued before anything
    // that comes after it.
    TEdit::DeliverPendingCharacter();
    QCoreApplication::processEvents();
}
