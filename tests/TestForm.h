#pragma once

// The main window with its inner state opened up for the window tests, and a
// fixture that builds it on the fake platform in an empty current directory.

#include "FakePlatform.h"
#include "ui/Unit1.h"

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

    QColor textColour(const TEdit *edit) const { return edit->palette().color(QPalette::Text); }
    QColor textColour(const QLabel *label) const
    {
        return label->palette().color(QPalette::WindowText);
    }
};

// An empty current directory and the fake platform for each test. The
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
    std::unique_ptr<TestForm> form;

    QString settingsFile() const { return QDir(exeDir).filePath("Velto.ini"); }

    FormFixture() { QDir::setCurrent(dir.path()); }
    ~FormFixture()
    {
        form.reset();
        QDir::setCurrent(previousDir);
    }

    // Builds the window, shows it and waits until it is active; beforeShow
    // runs between the two, as the process entry's own steps do.
    TestForm &show(const std::function<void(TestForm &)> &beforeShow = {})
    {
        form = std::make_unique<TestForm>(exeDir, configDir);
        if (beforeShow)
            beforeShow(*form);
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("window did not become active");
        // The sounds are prepared right after the first paint.
        if (!QTest::qWaitFor([this] { return form->soundsReady(); }))
            qWarning("the sounds were not prepared after the first paint");
        return *form;
    }

    // Writes an entry into the three fields as the program does.
    void enter(const QString &h, const QString &m, const QString &s)
    {
        form->EditH->SetText(h);
        form->EditM->SetText(m);
        form->EditS->SetText(s);
    }
    QStringList fields() const
    {
        return {form->EditH->Text(), form->EditM->Text(), form->EditS->Text()};
    }
    // A one-second countdown run out: the alarm is on, the fields read 00.
    void reachAlarm()
    {
        enter("00", "00", "01");
        form->Button1Click(form->Button1);
        platform.advance(1000);
        form->TimerRefTimer(nullptr);
        QVERIFY(form->FAlarm);
    }
};
