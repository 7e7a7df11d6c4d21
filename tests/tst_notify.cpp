// The alarm's desktop notification: what the window asks of the platform at
// the alarm and at a stop (on the fake platform), and what the D-Bus client
// says to a notification server and hears from it (a recording server on a
// private bus of the test's own).

#include "TestWindow.h"

#include "platform/linux/DesktopNotifications.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using velto::DesktopNotifications;
using velto::Notification;
using velto::NotificationAction;

namespace {

// ---- the window, on the fake platform ------------------------------------

// The window in the language asked, the sound switched as asked.
TestWindow &showIn(WindowFixture &f, bool russian = false, bool soundOn = false)
{
    f.platform.russian = russian;
    TestWindow &w = f.show();
    if (soundOn)
        w.toggleSound();
    return w;
}

// What a user can see of the window.
QStringList state(const WindowFixture &f)
{
    const TestWindow &w = *f.w;
    return {w.hours()->text(),
            w.minutes()->text(),
            w.seconds()->text(),
            w.windowTitle(),
            QString::number(w.startButton()->shownIndex()),
            w.startButton()->toolTip(),
            w.isAlarmOn() ? "alarm" : "no alarm",
            w.running() ? "running" : "stopped",
            w.tickTimer()->isActive() ? "refreshing" : "not refreshing",
            w.flashTimer()->isActive() ? "flashing" : "not flashing",
            w.repeatTimer()->isActive() ? "ringing" : "silent",
            QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "no focus"};
}

// ---- the D-Bus client, against a recording server ------------------------

// The alarm's notification as the window makes it in English.
Notification alarmNotification(const QString &body)
{
    return {"Time is up",
            body,
            {{NotificationAction::Stop, "Stop"}, {NotificationAction::Restart, "Restart"}},
            {NotificationAction::Stop, "Stop the alarm"}};
}

// A session bus of the test's own: no activatable services, so no real
// notification server can start behind the test's back.
class PrivateBus {
public:
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty() || !m_dir.isValid())
            return;
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(
            QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                           "Configuration 1.0//EN\"\n"
                           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                           "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                           "<auth>EXTERNAL</auth><policy context=\"default\">"
                           "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                .arg(m_dir.path())
                .toUtf8());
        file.close();
        m_daemon.start(daemon,
                       {"--config-file=" + config, "--nofork", "--nopidfile", "--print-address=1"});
        if (!m_daemon.waitForStarted(5000))
            return;
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

// A notification server that records what it is asked, one line a call, and
// can hold its answers to Notify until told.
class RecordingServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList calls;
    QVariantMap lastHints;
    uint nextId = 7;
    bool holdAnswers = false;

    // Answers the Notify calls held so far.
    void answerHeld(const QDBusConnection &bus)
    {
        for (const QDBusMessage &m : std::exchange(m_held, {}))
            bus.send(m.createReply(nextId++));
    }

public Q_SLOTS:
    uint Notify(const QString &app, uint replaces, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints,
                int timeout)
    {
        calls << QString("Notify %1 replaces=%2 icon=%3 %4 | %5 | %6 timeout=%7")
                     .arg(app)
                     .arg(replaces)
                     .arg(icon, summary, body, actions.join(','))
                     .arg(timeout);
        lastHints = hints;
        if (holdAnswers) {
            setDelayedReply(true);
            m_held << message();
            return 0;
        }
        return replaces ? replaces : nextId++;
    }
    void CloseNotification(uint id) { calls << QString("Close %1").arg(id); }
    QStringList GetCapabilities() { return {"actions", "body"}; }

private:
    QList<QDBusMessage> m_held;
};

QDBusMessage Signal(const QString &member)
{
    return QDBusMessage::createSignal(DesktopNotifications::busPath,
                                      DesktopNotifications::busInterface, member);
}

// A client and a server on a private bus.
struct BusFixture {
    static inline int count = 0;
    PrivateBus bus;
    QString suffix = QString::number(++count);
    QDBusConnection clientBus = QDBusConnection::connectToBus(bus.address(), "client" + suffix);
    QDBusConnection serverBus = QDBusConnection::connectToBus(bus.address(), "server" + suffix);
    RecordingServer server;
    std::unique_ptr<DesktopNotifications> client =
        std::make_unique<DesktopNotifications>(clientBus);
    // The actions run, "stop" or "restart" each.
    QStringList actions;

    ~BusFixture()
    {
        client.reset();
        QDBusConnection::disconnectFromBus("client" + suffix);
        QDBusConnection::disconnectFromBus("server" + suffix);
    }
    bool ready() const { return clientBus.isConnected() && serverBus.isConnected(); }
    bool startServer()
    {
        return serverBus.registerObject(DesktopNotifications::busPath, &server,
                                        QDBusConnection::ExportAllSlots) &&
               serverBus.registerService(DesktopNotifications::busService);
    }
    // Shows a notification whose actions, like the window's stop, close it.
    void show(const QImage &icon = {})
    {
        client->show(alarmNotification("00:00:03"), icon, [this](NotificationAction action) {
            actions << (action == NotificationAction::Restart ? "restart" : "stop");
            client->close();
        });
    }
    bool notifies(int n)
    {
        return QTest::qWaitFor([&] { return server.calls.size() >= n; });
    }
    void emitFromServer(const QDBusMessage &signal) { serverBus.send(signal); }
    // Everything a peer sent before has reached the client once a call of
    // the client to that peer has made its round trip.
    void roundTrip() { roundTrip(serverBus); }
    void roundTrip(const QDBusConnection &peer)
    {
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            peer.baseService(), DesktopNotifications::busPath, "org.freedesktop.DBus.Peer", "Ping");
        clientBus.call(ping);
        QCoreApplication::processEvents();
    }
};

#define REQUIRE_BUS(f)                                                                             \
    do {                                                                                           \
        if ((f).bus.address().isEmpty())                                                           \
            QSKIP("dbus-daemon is not installed");                                                 \
        QVERIFY((f).ready());                                                                      \
    } while (false)

} // namespace

// The audio output the alarm's sound meets.
enum class Output { Never, Always, AddedBeforeTheAlarm, BadFile };
Q_DECLARE_METATYPE(Output)

class TestNotify : public QObject {
    Q_OBJECT

private slots:
    // The window.
    void alarmNotifiesInTheWindowsLanguage_data();
    void alarmNotifiesInTheWindowsLanguage();
    void silentAlarmSaysSo_data();
    void silentAlarmSaysSo();
    void stopFromTheWindowCloses_data();
    void stopFromTheWindowCloses();
    void actionsAreClicksOnTheStartPicture_data();
    void actionsAreClicksOnTheStartPicture();
    void actionOutsideTheAlarmDoesNothing_data();
    void actionOutsideTheAlarmDoesNothing();
    void actionAfterTheWindowIsGone();

    // The D-Bus client.
    void notifyCarriesTheAlarm();
    void actionRunsForOurNotificationOnly_data();
    void actionRunsForOurNotificationOnly();
    void closeReachesTheServer_data();
    void closeReachesTheServer();
    void nextNotificationReplacesTheLast_data();
    void nextNotificationReplacesTheLast();
    void noServiceIsNoError();
    void noBusIsNoError();
};

void TestNotify::alarmNotifiesInTheWindowsLanguage_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QStringList>("entry");
    QTest::addColumn<QString>("notice");
    QTest::newRow("English") << false << QStringList{"00", "00", "03"}
                             << "Notify Time is up | 00:00:03 | Stop, Restart, +1 minute";
    QTest::newRow("Russian") << true << QStringList{"01", "02", "03"}
                             << "Notify Время вышло | 01:02:03 | Остановить, Заново, +1 минута";
    QTest::newRow("Russian, the longest entry")
        << true << QStringList{"99", "59", "59"}
        << "Notify Время вышло | 99:59:59 | Остановить, Заново, +1 минута";
    QTest::newRow("Ukrainian: English, as the window")
        << false << QStringList{"00", "10", "00"}
        << "Notify Time is up | 00:10:00 | Stop, Restart, +1 minute";
    QTest::newRow("fields left short: the duration in full")
        << false << QStringList{"", "5", "7"}
        << "Notify Time is up | 00:05:07 | Stop, Restart, +1 minute";
}

// One notification at zero, none while counting, with the entered duration
// even though the fields show 00:00:00 by then.
void TestNotify::alarmNotifiesInTheWindowsLanguage()
{
    QFETCH(bool, russian);
    QFETCH(QStringList, entry);
    QFETCH(QString, notice);
    WindowFixture f;
    showIn(f, russian);
    f.enter(entry[0], entry[1], entry[2]);
    f.w->toggleCountdown();
    const std::uint32_t ms =
        (entry[0].toUInt() * 3600 + entry[1].toUInt() * 60 + entry[2].toUInt()) * 1000;
    f.platform.advance(ms - 1000);
    f.w->tick();
    QVERIFY(!f.w->isAlarmOn());
    QCOMPARE(f.platform.notices, QStringList{});

    f.platform.advance(1000);
    f.w->tick();
    QVERIFY(f.w->isAlarmOn());
    QCOMPARE(f.platform.notices, QStringList{notice});
    // The flashing goes on without another notification.
    for (int i = 0; i < 5; ++i)
        f.w->flash();
    QCOMPARE(f.platform.notices, QStringList{notice});
}

void TestNotify::silentAlarmSaysSo_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<Output>("output");
    QTest::addColumn<QString>("body");
    QTest::newRow("no output ever, sound on")
        << false << true << Output::Never << "00:00:03\nThe sound could not be played";
    QTest::newRow("no output ever, sound on, Russian")
        << true << true << Output::Never << "00:00:03\nНе удалось воспроизвести звук";
    QTest::newRow("a bad alarm file, sound on: the built-in sound plays")
        << false << true << Output::BadFile << "00:00:03";
    QTest::newRow("no output, sound off: silent as asked")
        << false << false << Output::Never << "00:00:03";
    QTest::newRow("an output all along") << false << true << Output::Always << "00:00:03";
    QTest::newRow("an output added during the countdown")
        << false << true << Output::AddedBeforeTheAlarm << "00:00:03";
}

// With the sound on, an alarm no output can carry says so in one line of its
// notification, in the window's language; the user would otherwise learn it
// only by missing the alarm.
void TestNotify::silentAlarmSaysSo()
{
    QFETCH(bool, russian);
    QFETCH(bool, soundOn);
    QFETCH(Output, output);
    QFETCH(QString, body);
    WindowFixture f;
    f.platform.audioOutput = output != Output::Never && output != Output::AddedBeforeTheAlarm;
    if (output == Output::BadFile)
        f.platform.unplayable << "SoundTime.wav";
    showIn(f, russian, soundOn);
    f.enter("00", "00", "03");
    f.w->toggleCountdown();
    if (output == Output::AddedBeforeTheAlarm)
        f.platform.audioOutput = true;
    f.platform.advance(3000);
    f.w->tick();
    QVERIFY(f.w->isAlarmOn());
    QCOMPARE(f.platform.notices.size(), 1);
    QCOMPARE(f.platform.notices[0].section(" | ", 1, 1), body);
}

void TestNotify::stopFromTheWindowCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a click on the start picture") << "click";
    QTest::newRow("Space") << "space";
    QTest::newRow("closing the window") << "close";
}

// Every stop from the window closes the notification once; the next alarm
// shows a new one.
void TestNotify::stopFromTheWindowCloses()
{
    QFETCH(QString, how);
    WindowFixture f;
    showIn(f);
    f.reachAlarm("00", "00", "02");
    if (how == "click")
        f.w->toggleCountdown();
    else if (how == "space")
        f.type(Qt::Key_Space);
    else
        f.w->close();
    QVERIFY(!f.w->isAlarmOn());
    const QString notice = "Notify Time is up | 00:00:02 | Stop, Restart, +1 minute";
    QCOMPARE(f.platform.notices, (QStringList{notice, "Close"}));
    if (how == "close")
        return;

    f.reachAlarm("00", "00", "02");
    QCOMPARE(f.platform.notices, (QStringList{notice, "Close", notice}));
}

void TestNotify::actionsAreClicksOnTheStartPicture_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("Stop: one click, the entry back")
        << int(NotificationAction::Stop) << 1
        << QStringList{"00", "01", "30", "stopped", "not refreshing"};
    QTest::newRow("Restart: a second click, the same entry counting again")
        << int(NotificationAction::Restart) << 2
        << QStringList{"00", "01", "30", "running", "refreshing"};
}

// Each action and its clicks on the start picture leave the window and the
// platform in the same state: the same alarm stopped, or stopped and started
// again, each way.
void TestNotify::actionsAreClicksOnTheStartPicture()
{
    QFETCH(int, action);
    QFETCH(int, clicks);
    QFETCH(QStringList, after);
    struct Outcome {
        QStringList inAlarm, after, calls, notices, errorBoxes;
        QString idleTitle;
    };
    const auto stop = [&](bool byAction) {
        Outcome o;
        WindowFixture f;
        showIn(f, false, true);
        f.w->seconds()->setFocus();
        f.reachAlarm("00", "01", "30");
        for (int i = 0; i < 3; ++i)
            f.w->flash();
        f.platform.calls.clear();
        o.inAlarm = state(f);
        if (byAction && f.platform.noticeAction)
            f.platform.noticeAction(NotificationAction(action));
        for (int i = 0; !byAction && i < clicks; ++i)
            f.w->toggleCountdown();
        o.after = state(f);
        o.calls = f.platform.calls;
        o.notices = f.platform.notices;
        o.errorBoxes = f.platform.errorBoxes;
        o.idleTitle = TestWindow::title();
        return o;
    };
    const Outcome clicked = stop(false);
    const Outcome invoked = stop(true);

    QCOMPARE(invoked.after, clicked.after);
    QCOMPARE((QStringList{invoked.after[0], invoked.after[1], invoked.after[2], invoked.after[7],
                          invoked.after[8]}),
             after);
    QCOMPARE(invoked.after[3], clicks == 1 ? invoked.idleTitle : QString("00:01:30"));
    QCOMPARE(invoked.after[6], QString("no alarm"));
    QCOMPARE(invoked.calls, clicked.calls);
    QCOMPARE(invoked.calls.filter("Play "), clicks == 1
                                                ? QStringList{"Play Stop.wav"}
                                                : QStringList({"Play Stop.wav", "Play Start.wav"}));
    QCOMPARE(invoked.notices,
             (QStringList{"Notify Time is up | 00:01:30 | Stop, Restart, +1 minute", "Close"}));
    QCOMPARE(invoked.errorBoxes, QStringList{});
}

void TestNotify::actionOutsideTheAlarmDoesNothing_data()
{
    QTest::addColumn<bool>("countingAgain");
    QTest::newRow("after a stop from the window") << false;
    QTest::newRow("during the next countdown") << true;
}

// A late action, of a notification the window already closed, must not start
// or stop a countdown, as a click would.
void TestNotify::actionOutsideTheAlarmDoesNothing()
{
    QFETCH(bool, countingAgain);
    WindowFixture f;
    showIn(f, false, true);
    f.reachAlarm("00", "00", "05");
    const std::function<void(NotificationAction)> action = f.platform.noticeAction;
    f.w->toggleCountdown();
    if (countingAgain) {
        f.w->toggleCountdown();
        QVERIFY(f.w->isCounting());
    }
    const QStringList before = state(f);
    f.platform.calls.clear();

    action(NotificationAction::Stop);
    action(NotificationAction::Restart);
    QCOMPARE(state(f), before);
    QCOMPARE(f.platform.calls, QStringList{});
}

void TestNotify::actionAfterTheWindowIsGone()
{
    std::function<void(NotificationAction)> action;
    {
        WindowFixture f;
        showIn(f);
        f.reachAlarm();
        action = f.platform.noticeAction;
    }
    WindowFixture other;
    showIn(other);
    other.platform.calls.clear();
    action(NotificationAction::Restart);
    QCOMPARE(other.platform.calls, QStringList{});
}

// Everything the notification says, and how it says it: urgency as a byte,
// the icon both by name and as the window's pixels.
void TestNotify::notifyCarriesTheAlarm()
{
    BusFixture f;
    REQUIRE_BUS(f);
    QVERIFY(f.startServer());
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(QColor(200, 10, 20));
    f.show(icon);
    QVERIFY(f.notifies(1));
    QCOMPARE(f.server.calls,
             QStringList{"Notify Velto replaces=0 icon=velto Time is up | 00:00:03 | "
                         "default,Stop the alarm,stop,Stop,restart,Restart timeout=0"});

    const QVariantMap &hints = f.server.lastHints;
    QCOMPARE(hints.value("urgency").metaType(), QMetaType(QMetaType::UChar));
    QCOMPARE(hints.value("urgency").toInt(), 2);
    QCOMPARE(hints.value("desktop-entry"), QVariant("velto"));
    QCOMPARE(hints.value("suppress-sound"), QVariant(true));
    const QDBusArgument image = hints.value("image-data").value<QDBusArgument>();
    QCOMPARE(image.currentSignature(), QString("(iiibiiay)"));
    int width = 0, height = 0, stride = 0, bits = 0, channels = 0;
    bool alpha = false;
    QByteArray pixels;
    image.beginStructure();
    image >> width >> height >> stride >> alpha >> bits >> channels >> pixels;
    image.endStructure();
    QCOMPARE((QList<int>{width, height, stride, bits, channels}), (QList<int>{64, 64, 256, 8, 4}));
    QVERIFY(alpha);
    QCOMPARE(pixels.size(), 64 * 256);
    QCOMPARE(pixels.left(4), QByteArray("\xC8\x0A\x14\xFF", 4)); // R, G, B, A

    // Without an icon: no image, the name still.
    f.show();
    QVERIFY(f.notifies(2));
    QVERIFY(!f.server.lastHints.contains("image-data"));
}

void TestNotify::actionRunsForOurNotificationOnly_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<uint>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("times");
    QTest::addColumn<QStringList>("actions");
    const QStringList stop{"stop"}, none;
    QTest::newRow("Stop") << "" << 7u << "stop" << 1 << stop;
    QTest::newRow("Restart") << "" << 7u << "restart" << 1 << QStringList{"restart"};
    QTest::newRow("a click on the notification") << "" << 7u << "default" << 1 << stop;
    QTest::newRow("an action we never offered") << "" << 7u << "snooze" << 1 << none;
    QTest::newRow("another program's notification") << "" << 8u << "stop" << 1 << none;
    QTest::newRow("twice") << "" << 7u << "stop" << 2 << stop;
    QTest::newRow("after a close from the window") << "close" << 7u << "stop" << 1 << none;
    QTest::newRow("after the server closed it") << "closed" << 7u << "stop" << 1 << none;
    QTest::newRow("sent by another program") << "spoof" << 7u << "stop" << 1 << none;
}

void TestNotify::actionRunsForOurNotificationOnly()
{
    QFETCH(QString, before);
    QFETCH(uint, id);
    QFETCH(QString, key);
    QFETCH(int, times);
    QFETCH(QStringList, actions);
    BusFixture f;
    REQUIRE_BUS(f);
    QVERIFY(f.startServer());
    f.show();
    QVERIFY(f.notifies(1));
    f.roundTrip(); // the id is known

    QDBusConnection sender = f.serverBus;
    if (before == "close")
        f.client->close();
    else if (before == "closed")
        f.emitFromServer(Signal("NotificationClosed") << 7u << 2u);
    else if (before == "spoof")
        sender = QDBusConnection::connectToBus(f.bus.address(), "spoof" + f.suffix);
    for (int i = 0; i < times; ++i)
        sender.send(Signal("ActionInvoked") << id << key);
    f.roundTrip(sender);
    QTRY_COMPARE(f.actions, actions); // (and no more, after the round trip)
    if (before == "spoof")
        QDBusConnection::disconnectFromBus("spoof" + f.suffix);
}

void TestNotify::closeReachesTheServer_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QStringList>("calls");
    const QString notify = "Notify Velto replaces=%1 icon=velto Time is up | 00:00:03 | "
                           "default,Stop the alarm,stop,Stop,restart,Restart timeout=0";
    QTest::newRow("shown") << "shown" << QStringList{notify.arg(0), "Close 7", notify.arg(7)};
    QTest::newRow("before the server answered")
        << "unanswered" << QStringList{notify.arg(0), "Close 7", notify.arg(7)};
    QTest::newRow("nothing shown yet") << "never" << QStringList{notify.arg(0)};
    QTest::newRow("the server closed it already")
        << "closed" << QStringList{notify.arg(0), notify.arg(7)};
}

// A close reaches the server exactly when a notification of ours is up. The
// Notify after it shows, by its place in the server's record, that no close
// went out before it.
void TestNotify::closeReachesTheServer()
{
    QFETCH(QString, when);
    QFETCH(QStringList, calls);
    BusFixture f;
    REQUIRE_BUS(f);
    QVERIFY(f.startServer());
    if (when != "never") {
        f.server.holdAnswers = when == "unanswered";
        f.show();
        QVERIFY(f.notifies(1));
        if (when != "unanswered")
            f.roundTrip();
        if (when == "closed") {
            f.emitFromServer(Signal("NotificationClosed") << 7u << 1u);
            f.roundTrip();
        }
    }
    f.client->close();
    if (when == "unanswered") {
        f.roundTrip();
        QCOMPARE(f.server.calls.size(), 1); // nothing to close yet
        f.server.holdAnswers = false;
        f.server.answerHeld(f.serverBus);
        QVERIFY(f.notifies(2));
    }
    f.roundTrip();
    f.show();
    QVERIFY(f.notifies(calls.size()));
    QCOMPARE(f.server.calls, calls);
}

void TestNotify::nextNotificationReplacesTheLast_data()
{
    QTest::addColumn<bool>("answerFirst");
    QTest::addColumn<bool>("closeBetween");
    QTest::newRow("the first answered") << true << false;
    QTest::newRow("the first closed") << true << true;
    QTest::newRow("the first not answered yet") << false << false;
}

// The next alarm's notification takes the place of the last one: the server
// gets its id, so a second notification never piles up on the first. One
// that comes before the first is answered waits for the id.
void TestNotify::nextNotificationReplacesTheLast()
{
    QFETCH(bool, answerFirst);
    QFETCH(bool, closeBetween);
    BusFixture f;
    REQUIRE_BUS(f);
    QVERIFY(f.startServer());
    f.server.holdAnswers = !answerFirst;
    f.show();
    QVERIFY(f.notifies(1));
    if (answerFirst)
        f.roundTrip();
    if (closeBetween)
        f.client->close();
    int second = 0;
    f.client->show(alarmNotification("00:01:00"), {}, [&second](NotificationAction) { ++second; });
    f.roundTrip();
    if (!answerFirst) {
        QCOMPARE(f.server.calls.size(), 1);
        f.server.holdAnswers = false;
        f.server.answerHeld(f.serverBus);
    }
    QVERIFY(f.notifies(closeBetween ? 3 : 2));
    QVERIFY2(f.server.calls.last().startsWith("Notify Velto replaces=7 "),
             qPrintable(f.server.calls.join('\n')));
    QVERIFY(f.server.calls.last().contains("| 00:01:00 |"));

    // The action is the second one's.
    f.roundTrip();
    f.emitFromServer(Signal("ActionInvoked") << 7u << QString("stop"));
    QTRY_COMPARE(second, 1);
    QCOMPARE(f.actions, QStringList{});
}

// Without a notification server the alarm goes on with no message; a server
// that comes later gets the next notification as a new one.
void TestNotify::noServiceIsNoError()
{
    QTest::failOnWarning(QRegularExpression("."));
    BusFixture f;
    REQUIRE_BUS(f);
    f.show();
    f.client->close();
    f.show();
    // The first Notify's failure sends the second, which fails too.
    f.roundTrip();
    f.roundTrip();
    QVERIFY(f.startServer());
    f.show();
    QVERIFY(f.notifies(1));
    f.roundTrip();
    QCOMPARE(f.server.calls.size(), 1);
    QVERIFY(f.server.calls.first().startsWith("Notify Velto replaces=0 "));
    QCOMPARE(f.actions, QStringList{});
}

void TestNotify::noBusIsNoError()
{
    QTest::failOnWarning(QRegularExpression("."));
    QTemporaryDir dir;
    const QString name = "nobus";
    DesktopNotifications client(
        QDBusConnection::connectToBus("unix:path=" + dir.filePath("none"), name));
    int actions = 0;
    client.show(alarmNotification("00:00:01"), {}, [&actions](NotificationAction) { ++actions; });
    client.close();
    QCoreApplication::processEvents();
    QCOMPARE(actions, 0);
    QDBusConnection::disconnectFromBus(name);
}

QTEST_MAIN(TestNotify)
#include "tst_notify.moc"
