// The handlers of the three digit fields. Each passes its field's row of the
// per-field table to the one rule set in DigitFields.cpp.

#include "ui/Unit1.h"

#include "app/Application.h"

#include <QCoreApplication>

void TForm1::BindDigitFields()
{
    FRowH = {EditH, EditM, EditS, false, u'9', false, EditM, AlarmPreamble::A, false};
    FRowM = {EditM, EditS, EditH, true, u'5', true, EditS, AlarmPreamble::B, true};
    FRowS = {EditS, EditH, EditM, true, u'5', true, nullptr, AlarmPreamble::A, true};

    struct Handlers {
        TEdit *edit;
        void (TForm1::*keyPress)(QObject *, QChar &);
        void (TForm1::*change)(QObject *);
        void (TForm1::*keyDown)(QObject *, int &, Qt::KeyboardModifiers);
        void (TForm1::*keyUp)(QObject *, int &, Qt::KeyboardModifiers);
        void (TForm1::*enter)(QObject *);
        void (TForm1::*exit)(QObject *);
        void (TForm1::*mouseDown)(QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int, int);
    };
    const Handlers table[] = {
        {EditH, &TForm1::EditHKeyPress, &TForm1::EditHChange, &TForm1::EditHKeyDown,
         &TForm1::EditHKeyUp, &TForm1::EditHEnter, &TForm1::EditHExit, &TForm1::EditHMouseDown},
        {EditM, &TForm1::EditMKeyPress, &TForm1::EditMChange, &TForm1::EditMKeyDown,
         &TForm1::EditMKeyUp, &TForm1::EditMEnter, &TForm1::EditMExit, &TForm1::EditMMouseDown},
        {EditS, &TForm1::EditSKeyPress, &TForm1::EditSChange, &TForm1::EditSKeyDown,
         &TForm1::EditSKeyUp, &TForm1::EditSEnter, &TForm1::EditSExit, &TForm1::EditSMouseDown},
    };
    for (const Handlers &h : table) {
        TEdit *const e = h.edit;
        e->OnKeyPress = [this, h](QChar &key) {
            velto::Guarded([&] { (this->*h.keyPress)(h.edit, key); });
        };
        e->OnChange = [this, h] { velto::Guarded([&] { (this->*h.change)(h.edit); }); };
        e->OnKeyDown = [this, h](int &key, Qt::KeyboardModifiers shift) {
            velto::Guarded([&] { (this->*h.keyDown)(h.edit, key, shift); });
        };
        e->OnKeyUp = [this, h](int &key, Qt::KeyboardModifiers shift) {
            velto::Guarded([&] { (this->*h.keyUp)(h.edit, key, shift); });
        };
        e->OnEnter = [this, h] { velto::Guarded([&] { (this->*h.enter)(h.edit); }); };
        e->OnExit = [this, h] { velto::Guarded([&] { (this->*h.exit)(h.edit); }); };
        e->OnMouseDown = [this, h](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                   int y) {
            velto::Guarded([&] { (this->*h.mouseDown)(h.edit, button, shift, x, y); });
        };
    }
}

void TForm1::ProcessMessages()
{
    // The character message of a key press stands queued before anything
    // that comes after it.
    TEdit::DeliverPendingCharacter();
    QCoreApplication::processEvents();
}

// One set of seven handlers per field, each a call into the rules with the
// field's row: EditHKeyPress ... EditSMouseDown.
#define VELTO_DIGIT_FIELD_HANDLERS(F)                                                              \
    void TForm1::Edit##F##KeyPress(QObject *, QChar &Key)                                          \
    {                                                                                              \
        FDigitRules.KeyPress(FRow##F, Key);                                                        \
    }                                                                                              \
    void TForm1::Edit##F##Change(QObject *)                                                        \
    {                                                                                              \
        FDigitRules.Change(FRow##F);                                                               \
    }                                                                                              \
    void TForm1::Edit##F##KeyDown(QObject *, int &Key, Qt::KeyboardModifiers)                      \
    {                                                                                              \
        FDigitRules.KeyDown(FRow##F, Key);                                                         \
    }                                                                                              \
    void TForm1::Edit##F##KeyUp(QObject *, int &Key, Qt::KeyboardModifiers)                        \
    {                                                                                              \
        FDigitRules.KeyUp(FRow##F, Key);                                                           \
    }                                                                                              \
    void TForm1::Edit##F##Enter(QObject *)                                                         \
    {                                                                                              \
        FDigitRules.Enter(FRow##F);                                                                \
    }                                                                                              \
    void TForm1::Edit##F##Exit(QObject *)                                                          \
    {                                                                                              \
        FDigitRules.Exit(FRow##F);                                                                 \
    }                                                                                              \
    void TForm1::Edit##F##MouseDown(QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int, int)   \
    {                                                                                              \
        FDigitRules.MouseDown(FRow##F);                                                            \
    }

VELTO_DIGIT_FIELD_HANDLERS(H)
VELTO_DIGIT_FIELD_HANDLERS(M)
VELTO_DIGIT_FIELD_HANDLERS(S)
