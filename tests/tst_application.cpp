#include "FakePlatform.h"
#include "app/Application.h"
#include "platform/CloseOnSignals.h"
#include "ui/ErrorBox.h"

#include <QTest>
#include <QWidget>

#include <csignal>

namespace {

// Throws what it is told from its event handler.
class Thrower : public QObject {
public:
    std::function<void()> action;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            action();
        return QObject::event(e);
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void errorBoxText_data();
    void errorBoxText();
    void exceptionLeavingAHandlerIsShown_data();
    void exceptionLeavingAHandlerIsShown();
    void loopGoesOnAfterTheBox();
    void terminalClosed_data();
    void terminalClosed();
};

void TestApplication::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter gets a stop") << "Disk full"
                                        << "Disk full.";
    QTest::newRow("full stop kept") << "Disk full."
                                    << "Disk full.";
    QTest::newRow("digit gets a stop") << "Error 5"
                                       << "Error 5.";
    QTest::newRow("closing quote sorts below: kept") << "Cannot open \"a.wav\""
                                                     << "Cannot open \"a.wav\"";
    QTest::newRow("exclamation kept") << "Stop!"
                                      << "Stop!";
    QTest::newRow("comma kept") << "a,"
                                << "a,";
    QTest::newRow("hyphen kept") << "a-"
                                 << "a-";
    QTest::newRow("slash gets a stop") << "a/"
                                       << "a/.";
    QTest::newRow("Cyrillic gets a stop") << "Ошибка"
                                          << "Ошибка.";
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void TestApplication::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(velto::errorBoxText(message), text);
}

void TestApplication::exceptionLeavingAHandlerIsShown_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("our error") << 0 << QStringList{"No device open."};
    QTest::newRow("standard exception") << 1 << QStringList{"bad thing."};
    QTest::newRow("foreign exception: empty text") << 2 << QStringList{""};
}

void TestApplication::exceptionLeavingAHandlerIsShown()
{
    QFETCH(int, kind);
    QFETCH(QStringList, boxes);
    FakePlatform platform;
    Thrower t;
    t.action = [kind] {
        switch (kind) {
        case 0:
            throw velto::Error("No device open");
        case 1:
            throw std::runtime_error("bad thing");
        default:
            throw 42;
        }
    };
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&t, &e);
    QCOMPARE(platform.errorBoxes, boxes);
}

void TestApplication::loopGoesOnAfterTheBox()
{
    FakePlatform platform;
    Thrower t;
    int calls = 0;
    t.action = [&calls] {
        if (++calls == 1)
            throw velto::Error("first");
    };
    QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(calls, 2);
    QCOMPARE(platform.errorBoxes, QStringList{"first."});
}

void TestApplication::terminalClosed_data()
{
    QTest::addColumn<bool>("nohup");        // SIGHUP ignored when the program began
    QTest::addColumn<QList<int>>("raised"); // raised before the loop turns
    QTest::addColumn<bool>("closes");
#ifdef Q_OS_UNIX
    QTest::newRow("SIGHUP: the terminal closed") << false << QList<int>{SIGHUP} << true;
    QTest::newRow("SIGHUP under nohup: still ignored") << true << QList<int>{SIGHUP} << false;
    QTest::newRow("SIGTERM under nohup: closes") << true << QList<int>{SIGTERM} << true;
    // A session's end, and a terminal that hangs up twice as it goes: the
    // close that keeps the entry still runs.
    QTest::newRow("SIGTERM, then SIGHUP") << false << QList<int>{SIGTERM, SIGHUP} << true;
    QTest::newRow("SIGHUP twice") << false << QList<int>{SIGHUP, SIGHUP} << true;
#endif
}

// The terminal the timer was started from closes: the window closes as with
// its close box (which keeps the entry), unless the program was started
// to outlive its terminal. A process the signals ended would end the test.
void TestApplication::terminalClosed()
{
#ifndef Q_OS_UNIX
    QSKIP("no SIGHUP here");
#else
    QFETCH(bool, nohup);
    QFETCH(QList<int>, raised);
    QFETCH(bool, closes);
    std::signal(SIGHUP, nohup ? SIG_IGN : SIG_DFL);
    QWidget window;
    window.show();
    {
        const velto::CloseOnSignals closer(&window);
        for (const int signo : raised)
            std::raise(signo);
        if (closes) {
            QTRY_VERIFY(!window.isVisible());
        } else {
            // The pipe the handler writes to is read at the next turn of the
            // loop; a few turns are more than enough.
            QTest::qWait(50);
            QVERIFY(window.isVisible());
        }
    }
    // Given back as it was found.
    struct sigaction after = {};
    QCOMPARE(sigaction(SIGHUP, nullptr, &after), 0);
    QVERIFY(after.sa_handler == (nohup ? SIG_IGN : SIG_DFL));
    std::signal(SIGHUP, SIG_DFL);
#endif
}

int main(int argc, char **argv)
{
    velto::Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
