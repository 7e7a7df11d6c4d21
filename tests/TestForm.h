#pragma once

// The main window with its inner state opened up for the window tests, and a
// fixture that builds it on the fake platform in an empty current directory.

#include "FakePlatform.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

class TestForm : public TForm1 {
public:
    using TForm1::TForm1;

    using TForm1::ArmSoundLoop;
    using TForm1::DisarmSoundLoop;
    using TForm1::FAlarm;
    using TForm1::FComInitialized;
    using TForm1::FCounting;
    using TForm1::FEditedInAlarm;
    using TForm1::FFocusCaret;
    using TForm1::FFocusField;
    using TForm1::FNowMs;
    using TForm1::FProgressShown;
    using TForm1::FProgressTotal;
    using TForm1::FSavedH;
    using TForm1::FSavedM;
    using TForm1::FSavedS;
    using TForm1::FStopwatch;
    using TForm1::FTaskbarList;
    using TForm1::FTaskbarList3;
    using TForm1::FTextSoundOff;
    using TForm1::FTextSoundOn;
    using TForm1::FTextStart;
    using TForm1::FTextStop;
    using TForm1::FTitleText;
    using TForm1::FWinVersion;
    using TForm1::IsZeroEntry;
    using TForm1::PlayCue;
    using TForm1::PrepareSounds;
    using TForm1::SetDurationFromText;
    using TForm1::SilenceAlarm;
    using TForm1::StartAlarm;

    // Whether the sound files have been written and their players opened.
    bool soundsReady() const { return FSounds == SoundsState::Ready; }

    QColor textColour(const DigitField *edit) const { return edit->palette().color(QPalette::Text); }
    QColor textColour(const QLabel *label) const
    {
        return label->palette().color(QPalette::WindowText);
    }
};

// An empty current directory and the fake platform for each test, the window
// (w, once built) and the keys and focus as the user meets them. The
// settings file goes to a folder of its own, never beside the test binary:
// exeDir stands for the executable's folder, configDir for the user's
// configuration folder.
struct FormFixture {
    QTemporaryDir dir;
    QString previousDir = QDir::currentPath();
    QTemporaryDir settingsDir;
    QString exeDir = settingsDir.path();
    QString configDir = settingsDir.filePath("config");
    FakePlatform platform;
    std::unique_ptr<TestForm> w;

    QString settingsFile() const { return QDir(exeDir).filePath("Velto.ini"); }

    FormFixture() { QDir::setCurrent(dir.path()); }
    ~FormFixture()
    {
        w.reset();
        QDir::setCurrent(previousDir);
    }

    // The window built but not shown yet, as it is before its first paint.
    TestForm &create()
    {
        w = std::make_unique<TestForm>(exeDir, configDir);
        return *w;
    }
    // Builds the window, shows it and waits until it is active; beforeShow
    // runs between the two, as the process entry's own steps do.
    TestForm &show(const std::function<void(TestForm &)> &beforeShow = {})
    {
        create();
        if (beforeShow)
            beforeShow(*w);
        w->show();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window did not become active");
        // The sounds are prepared right after the first paint.
        if (!QTest::qWaitFor([this] { return w->soundsReady(); }))
            qWarning("the sounds were not prepared after the first paint");
        return *w;
    }

    // Writes an entry into the three fields as the program does.
    void enter(const QString &h, const QString &m, const QString &s)
    {
        w->EditH->replaceText(h);
        w->EditM->replaceText(m);
        w->EditS->replaceText(s);
    }
    QStringList fields() const { return {w->EditH->text(), w->EditM->text(), w->EditS->text()}; }

    // Starts the countdown of the entry and lets it run out: the alarm is on,
    // the fields read 00.
    void reachAlarm(const QString &h = "00", const QString &m = "00", const QString &s = "01")
    {
        enter(h, m, s);
        w->Button1Click(w->Button1);
        QVERIFY(w->FCounting);
        platform.advance(w->FStopwatch.duration);
        w->TimerRefTimer(nullptr);
        QVERIFY(w->FAlarm);
    }

    // The control with the keyboard focus by its name ("EditM", "Button1"),
    // "none" when the window itself holds it.
    QString focus() const
    {
        QWidget *c = w->ActiveControl();
        return c ? c->objectName() : QStringLiteral("none");
    }
    void focusOn(const QString &name)
    {
        if (name == "none")
            w->setFocus();
        else
            w->findChild<QWidget *>(name)->setFocus(Qt::OtherFocusReason);
        QCOMPARE(focus(), name);
    }
    DigitField *field(const QString &name) const { return w->findChild<DigitField *>(name); }

    // Keys as the keyboard delivers them: to the control that has the focus
    // at that moment, where the application-wide hook sees them first, with
    // the character the key types. A press comes after the presses of its
    // modifier keys, a release before their releases; a held key repeats
    // both, without the modifiers.
    static void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false)
    {
        send(true, key, mods, repeat);
    }
    static void release(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false)
    {
        send(false, key, mods, repeat);
    }
    static void type(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        press(key, mods);
        release(key, mods);
    }
    static void send(bool press, int key, Qt::KeyboardModifiers mods, bool repeat)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        QVERIFY(target);
        if (repeat) {
            const char c = QTest::keyToAscii(Qt::Key(key));
            QTest::simulateEvent(target, press, key, mods,
                                 c ? QString(QChar::fromLatin1(c)) : QString(), true);
        } else if (press) {
            QTest::keyPress(target, Qt::Key(key), mods);
        } else {
            QTest::keyRelease(target, Qt::Key(key), mods);
        }
    }
};
