#pragma once

// The main window with its inner state opened up for the window tests, and a
// fixture that builds it on the fake platform in an empty current directory.

#include "FakePlatform.h"
#include "app/Translations.h"
#include "base/Version.h"
#include "ui/SoundSwitch.h"
#include "ui/StartButton.h"
#include "ui/TimerWindow.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// The tests speak the program's names unqualified.
using namespace velto;

// The window as the tests meet it: its parts found by their object names, as
// the user sees them, and its timers as the fake platform made them.
class TestWindow : public TimerWindow {
public:
    using TimerWindow::TimerWindow;

    DigitField *hours() const { return part<DigitField>("hours"); }
    DigitField *minutes() const { return part<DigitField>("minutes"); }
    DigitField *seconds() const { return part<DigitField>("seconds"); }
    QLabel *firstColon() const { return part<QLabel>("firstColon"); }
    QLabel *secondColon() const { return part<QLabel>("secondColon"); }
    QLabel *hoursCaption() const { return part<QLabel>("hoursCaption"); }
    QLabel *minutesCaption() const { return part<QLabel>("minutesCaption"); }
    QLabel *secondsCaption() const { return part<QLabel>("secondsCaption"); }
    StartButton *startButton() const { return part<StartButton>("startButton"); }
    SoundSwitch *soundSwitch() const { return part<SoundSwitch>("soundSwitch"); }
    // The pictures the start picture and the bell show from.
    const PictureSet &startStopPictures() const { return *startButton()->shownList(); }
    const PictureSet &soundPictures() const { return *soundSwitch()->shownList(); }

    // The caption while no countdown runs, in English.
    static QString title()
    {
        return QString::fromUtf16(
            u"Countdown timer (Velto " VELTO_VERSION_SHORT u" \u00b7 Space/Enter \u25b6/\u25a0)");
    }

    // The countdown runs, or its alarm.
    bool running() const { return isCounting() || isAlarmOn(); }

    // The window's timers, and their expiry as the event loop would bring it;
    // false when the timer was not running.
    static FakePlatform &fake() { return static_cast<FakePlatform &>(velto::platform()); }
    static FakeTimer *tickTimer() { return fake().timer(velto::TimerRole::Tick); }
    static FakeTimer *flashTimer() { return fake().timer(velto::TimerRole::Flash); }
    static FakeTimer *repeatTimer() { return fake().timer(velto::TimerRole::AlarmRepeat); }
    static bool tick() { return tickTimer()->fire(); }
    static bool flash() { return flashTimer()->fire(); }
    static bool repeat() { return repeatTimer()->fire(); }

    bool soundsReady() const { return soundsPrepared(); }

    QColor textColour(const QLineEdit *field) const
    {
        return field->palette().color(QPalette::Text);
    }
    QColor textColour(const QLabel *label) const
    {
        return label->palette().color(QPalette::WindowText);
    }

private:
    template <typename Part> Part *part(const char *name) const
    {
        return findChild<Part *>(QLatin1String(name));
    }
};

// An empty current directory and the fake platform for each test, the window
// (w, once built) and the keys and focus as the user meets them. The
// settings file goes to a folder of its own, never beside the test binary:
// exeDir stands for the executable's folder, configDir for the user's
// configuration folder.
struct WindowFixture {
    QTemporaryDir dir;
    QString previousDir = QDir::currentPath();
    QTemporaryDir settingsDir;
    QString exeDir = settingsDir.path();
    QString configDir = settingsDir.filePath("config");
    FakePlatform platform;
    // The language platform.russian chooses, as main installs it, for the
    // window's life.
    std::unique_ptr<velto::Translations> translations;
    std::unique_ptr<TestWindow> w;
    bool m_unwritable = false;

    QString settingsFile() const { return QDir(exeDir).filePath("Velto.ini"); }

    WindowFixture() { QDir::setCurrent(dir.path()); }
    ~WindowFixture()
    {
        w.reset();
        QDir::setCurrent(previousDir);
        // Writable again, so the folder can be removed.
        if (m_unwritable)
            QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Makes the current folder one that takes no file; false where a test
    // cannot have one: Windows keeps no one from writing in a folder with the
    // read-only attribute. Root writes through permission bits, so it gets a
    // folder no one can create files in.
    bool makeCurrentFolderUnwritable()
    {
#ifdef Q_OS_UNIX
        if (geteuid() == 0)
            return QDir::setCurrent("/proc");
        m_unwritable = QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        return m_unwritable;
#else
        return false;
#endif
    }

    // The window built but not shown yet, as it is before its first paint.
    TestWindow &create()
    {
        translations = std::make_unique<velto::Translations>(platform.prefersRussian());
        w = std::make_unique<TestWindow>(exeDir, configDir);
        return *w;
    }
    // Builds the window, shows it and waits until it is active and has
    // prepared its sounds; beforeShow runs between the two, as the process
    // entry's own steps do. Either missing fails the test: what follows
    // would test a window that is not the user's.
    TestWindow &show(const std::function<void(TestWindow &)> &beforeShow = {})
    {
        create();
        if (beforeShow)
            beforeShow(*w);
        w->show();
        [this] {
            QVERIFY2(QTest::qWaitForWindowActive(w.get()), "the window did not become active");
            // The sounds are prepared right after the first paint.
            QVERIFY2(QTest::qWaitFor([this] { return w->soundsReady(); }),
                     "the sounds were not prepared after the first paint");
        }();
        return *w;
    }

    // Writes an entry into the three fields as the program does.
    void enter(const QString &h, const QString &m, const QString &s)
    {
        w->hours()->replaceText(h);
        w->minutes()->replaceText(m);
        w->seconds()->replaceText(s);
    }
    QStringList fields() const
    {
        return {w->hours()->text(), w->minutes()->text(), w->seconds()->text()};
    }

    // Lets ms pass and delivers one refresh tick.
    void tickAfter(std::uint32_t ms)
    {
        platform.advance(ms);
        w->tick();
    }

    // Starts the countdown of the entry and lets it run out: the alarm is on,
    // the fields read 00.
    void reachAlarm(const QString &h = "00", const QString &m = "00", const QString &s = "01")
    {
        enter(h, m, s);
        w->toggleCountdown();
        QVERIFY(w->isCounting());
        const std::uint32_t ms = (h.toUInt() * 3600 + m.toUInt() * 60 + s.toUInt()) * 1000 + 1;
        platform.advance(ms);
        QVERIFY(w->tick());
        QVERIFY(w->isAlarmOn());
    }

    // Stops the alarm of reachAlarm() as a click on the start picture would;
    // true when the fields kept what they showed, as after an entry edited in
    // the alarm, rather than getting the entry of the start back.
    bool stopKeepsEdit(const QStringList &startEntry = {"00", "00", "01"})
    {
        w->toggleCountdown();
        return fields() != startEntry;
    }

    // The control with the keyboard focus by its name ("minutes", "startButton"),
    // "none" when the window itself holds it.
    QString focus() const
    {
        QWidget *c = w->activeControl();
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
    DigitField *field(const QString &name) const
    {
        return w->findChild<DigitField *>(name);
    }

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
