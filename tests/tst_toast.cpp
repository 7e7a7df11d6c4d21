// The alarm's notification on Windows: the toast's XML, exact, and what a
// click on the toast or the balloon does, on recording seams in place of
// Windows (a click from the toast arrives on a thread of its own, as Windows
// sends it).

#include "platform/windows/AlarmNotification.h"
#include "platform/windows/ToastXml.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <thread>

using velto::AlarmNotification;
using velto::Notification;
using velto::NotificationAction;

Q_DECLARE_METATYPE(NotificationAction)

namespace {

// What the alarm shows, as the window makes it.
Notification notification(const QString &summary, const QString &body, bool russian = false)
{
    return russian ? Notification{summary,
                                  body,
                                  {{NotificationAction::Stop, QStringLiteral("Стоп")},
                                   {NotificationAction::Restart, QStringLiteral("Перезапустить")}},
                                  {NotificationAction::Stop, QStringLiteral("Остановить сигнал")}}
                   : Notification{summary,
                                  body,
                                  {{NotificationAction::Stop, QStringLiteral("Stop")},
                                   {NotificationAction::Restart, QStringLiteral("Restart")}},
                                  {NotificationAction::Stop, QStringLiteral("Stop the alarm")}};
}

struct ToastLog {
    QStringList shown;
    int removed = 0;
    bool refuse = false;
    std::function<void(const QString &)> onActivated;
    std::function<void()> onFailed;
};

class RecordingToasts final : public velto::ToastCenter {
public:
    explicit RecordingToasts(ToastLog &log) : m_log(log) {}
    bool show(const QString &xml, std::function<void(const QString &)> onActivated,
              std::function<void()> onFailed) override
    {
        if (m_log.refuse)
            return false;
        m_log.shown << xml;
        m_log.onActivated = std::move(onActivated);
        m_log.onFailed = std::move(onFailed);
        return true;
    }
    void remove() override { ++m_log.removed; }

private:
    ToastLog &m_log;
};

struct BalloonLog {
    QStringList shown;
    int closed = 0;
    std::function<void()> onClick;
};

class RecordingBalloon final : public velto::Balloon {
public:
    explicit RecordingBalloon(BalloonLog &log) : m_log(log) {}
    void show(QWidget *, const Notification &n, std::function<void()> onClick) override
    {
        m_log.shown << n.summary + QLatin1Char('|') + n.body;
        m_log.onClick = std::move(onClick);
    }
    void close() override { ++m_log.closed; }

private:
    BalloonLog &m_log;
};

// The notification over both seams, and the actions it hands the window.
struct Fixture {
    ToastLog toasts;
    BalloonLog balloon;
    QList<NotificationAction> actions;
    QWidget window;
    std::unique_ptr<AlarmNotification> alarm;

    explicit Fixture(bool withToasts = true)
    {
        alarm = std::make_unique<AlarmNotification>(
            withToasts ? std::make_unique<RecordingToasts>(toasts) : nullptr,
            std::make_unique<RecordingBalloon>(balloon));
    }
    void show()
    {
        alarm->show(&window, notification(QStringLiteral("Time is up"), QStringLiteral("00:00:05")),
                    [this](NotificationAction a) {
                        actions << a;
                        // The window's answer to either: the stop closes it.
                        alarm->close();
                    });
    }
    // A click on the toast, sent from Windows' thread, then the UI thread's
    // turn to take it.
    void clickToast(const QString &arguments)
    {
        const std::function<void(const QString &)> send = toasts.onActivated;
        std::thread windows([send, arguments] { send(arguments); });
        windows.join();
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestToast : public QObject {
    Q_OBJECT

private slots:
    void toastXml_data();
    void toastXml();

    void activation_data();
    void activation();
    void activationAfterTheCloseOrOfAnEarlierToast();
    void closeRemovesTheToast();

    void refusedToastGivesTheBalloon_data();
    void refusedToastGivesTheBalloon();
    void failedToastGivesTheBalloon();
};

void TestToast::toastXml_data()
{
    QTest::addColumn<Notification>("notification");
    QTest::addColumn<QString>("xml");

    const QString tail = QStringLiteral(
        "</binding></visual><audio silent=\"true\"/><actions>"
        "<action content=\"Stop\" arguments=\"action=stop\"/>"
        "<action content=\"Restart\" arguments=\"action=restart\"/></actions></toast>");
    const QString head = QStringLiteral("<toast scenario=\"alarm\" launch=\"action=stop\"><visual>"
                                        "<binding template=\"ToastGeneric\">");

    QTest::newRow("English, seconds")
        << notification(QStringLiteral("Time is up"), QStringLiteral("00:00:05"))
        << head + QStringLiteral("<text>Time is up</text><text>00:00:05</text>") + tail;
    QTest::newRow("English, hours, the sound not played")
        << notification(QStringLiteral("Time is up"),
                        QStringLiteral("02:30:00\nThe sound could not be played"))
        << head +
               QStringLiteral("<text>Time is up</text><text>02:30:00</text>"
                              "<text>The sound could not be played</text>") +
               tail;
    QTest::newRow("Russian, hours")
        << notification(QStringLiteral("Время вышло"), QStringLiteral("10:00:00"), true)
        << head + QStringLiteral("<text>Время вышло</text><text>10:00:00</text>") +
               QStringLiteral("</binding></visual><audio silent=\"true\"/><actions>"
                              "<action content=\"Стоп\" arguments=\"action=stop\"/>"
                              "<action content=\"Перезапустить\" arguments=\"action=restart\"/>"
                              "</actions></toast>");
    QTest::newRow("Russian, seconds, the sound not played")
        << notification(QStringLiteral("Время вышло"),
                        QStringLiteral("00:00:59\nНе удалось воспроизвести звук"), true)
        << head +
               QStringLiteral("<text>Время вышло</text><text>00:00:59</text>"
                              "<text>Не удалось воспроизвести звук</text>") +
               QStringLiteral("</binding></visual><audio silent=\"true\"/><actions>"
                              "<action content=\"Стоп\" arguments=\"action=stop\"/>"
                              "<action content=\"Перезапустить\" arguments=\"action=restart\"/>"
                              "</actions></toast>");
    // The buttons and the launch follow the notification's actions.
    QTest::newRow("one button, a click that restarts")
        << Notification{QStringLiteral("Time is up"),
                        QStringLiteral("00:00:05"),
                        {{NotificationAction::Restart, QStringLiteral("Restart")}},
                        {NotificationAction::Restart, QStringLiteral("Restart the countdown")}}
        << QStringLiteral("<toast scenario=\"alarm\" launch=\"action=restart\"><visual>"
                          "<binding template=\"ToastGeneric\"><text>Time is up</text>"
                          "<text>00:00:05</text></binding></visual><audio silent=\"true\"/>"
                          "<actions><action content=\"Restart\" arguments=\"action=restart\"/>"
                          "</actions></toast>");
    // Texts that would end an element or an attribute, and a %2 that a
    // second substitution would take for its own.
    QTest::newRow("escaped")
        << Notification{QStringLiteral("<b>Tom & \"Jerry\"</b>"),
                        QStringLiteral("%2 </text><audio/>"),
                        {{NotificationAction::Stop, QStringLiteral("S\"top\" <&>")},
                         {NotificationAction::Restart, QStringLiteral("R'e' %1")}},
                        {NotificationAction::Stop, QString()}}
        << head + QStringLiteral("<text>&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;"
                                 "</text><text>%2 &lt;/text&gt;&lt;audio/&gt;</text>"
                                 "</binding></visual><audio silent=\"true\"/><actions>"
                                 "<action content=\"S&quot;top&quot; &lt;&amp;&gt;\" "
                                 "arguments=\"action=stop\"/>"
                                 "<action content=\"R'e' %1\" arguments=\"action=restart\"/>"
                                 "</actions></toast>");
}

void TestToast::toastXml()
{
    QFETCH(Notification, notification);
    QFETCH(QString, xml);
    QCOMPARE(velto::toastXml(notification), xml);
}

// A click on the toast's body hands back its launch arguments, a button its
// own; each does what the Linux notification's action of that name does.
void TestToast::activation_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QList<NotificationAction>>("actions");

    QTest::newRow("the body") << QStringLiteral("action=stop")
                              << QList<NotificationAction>{NotificationAction::Stop};
    QTest::newRow("Restart") << QStringLiteral("action=restart")
                             << QList<NotificationAction>{NotificationAction::Restart};
    QTest::newRow("nothing known")
        << QStringLiteral("action=snooze") << QList<NotificationAction>{};
    QTest::newRow("empty") << QString() << QList<NotificationAction>{};
}

void TestToast::activation()
{
    QFETCH(QString, arguments);
    QFETCH(QList<NotificationAction>, actions);

    Fixture f;
    f.show();
    QCOMPARE(f.toasts.shown.size(), 1);
    QVERIFY(f.balloon.shown.isEmpty());
    f.clickToast(arguments);
    QCOMPARE(f.actions, actions);
}

// Stop, Restart, and the body again: each toast answers its first click
// alone, and a click of a toast no longer up finds nothing.
void TestToast::activationAfterTheCloseOrOfAnEarlierToast()
{
    Fixture f;
    f.show();
    f.clickToast(QStringLiteral("action=stop"));
    f.clickToast(QStringLiteral("action=restart"));
    QCOMPARE(f.actions, QList<NotificationAction>{NotificationAction::Stop});

    f.show();
    const std::function<void(const QString &)> earlier = f.toasts.onActivated;
    f.show();
    f.toasts.onActivated = earlier;
    f.clickToast(QStringLiteral("action=stop"));
    QCOMPARE(f.actions, QList<NotificationAction>{NotificationAction::Stop});

    f.show();
    f.clickToast(QStringLiteral("action=restart"));
    f.show();
    f.clickToast(QStringLiteral("action=stop"));
    QCOMPARE(f.actions,
             (QList<NotificationAction>{NotificationAction::Stop, NotificationAction::Restart,
                                        NotificationAction::Stop}));
    QCOMPARE(f.toasts.shown.size(), 5);
    QVERIFY(f.balloon.shown.isEmpty());
}

// A stop from the window takes the toast away, screen and notification
// centre; a second close has nothing more to take; a click on its way when
// the toast went finds nothing.
void TestToast::closeRemovesTheToast()
{
    Fixture f;
    f.show();
    QCOMPARE(f.toasts.removed, 0);
    const std::function<void(const QString &)> send = f.toasts.onActivated;
    std::thread windows([send] { send(QStringLiteral("action=stop")); });
    windows.join();
    f.alarm->close();
    QCOMPARE(f.toasts.removed, 1);
    f.alarm->close();
    QCOMPARE(f.toasts.removed, 1);
    QCoreApplication::processEvents();
    QVERIFY(f.actions.isEmpty());

    // A new alarm's toast replaces the last one: that one goes first.
    f.show();
    f.show();
    QCOMPARE(f.toasts.removed, 2);

    // Gone with the window, it leaves no toast, and a late click reaches nothing.
    const std::function<void(const QString &)> late = f.toasts.onActivated;
    f.alarm.reset();
    QCOMPARE(f.toasts.removed, 3);
    std::thread after([late] { late(QStringLiteral("action=stop")); });
    after.join();
    QCoreApplication::processEvents();
    QVERIFY(f.actions.isEmpty());
}

// Where Windows shows no toast for Velto, the balloon tells, and a click on
// it or its icon stops the alarm.
void TestToast::refusedToastGivesTheBalloon_data()
{
    QTest::addColumn<bool>("toastCenter");
    QTest::newRow("refused") << true;
    QTest::newRow("no toasts on this system") << false;
}

void TestToast::refusedToastGivesTheBalloon()
{
    QFETCH(bool, toastCenter);
    Fixture f(toastCenter);
    f.toasts.refuse = true;
    f.show();
    QVERIFY(f.toasts.shown.isEmpty());
    QCOMPARE(f.balloon.shown, QStringList{QStringLiteral("Time is up|00:00:05")});
    const int closedBefore = f.balloon.closed;
    f.balloon.onClick();
    QCOMPARE(f.actions, QList<NotificationAction>{NotificationAction::Stop});
    QCOMPARE(f.balloon.closed, closedBefore + 1);
    // The toast never came up: nothing to remove.
    QCOMPARE(f.toasts.removed, 0);
    f.balloon.onClick();
    QCOMPARE(f.actions, QList<NotificationAction>{NotificationAction::Stop});
}

// Accepted, then not shown after all (Windows says so on its own thread):
// the toast goes and the balloon tells; a failure of an earlier toast, or
// after the stop, changes nothing.
void TestToast::failedToastGivesTheBalloon()
{
    Fixture f;
    f.show();
    const std::function<void()> earlier = f.toasts.onFailed;
    f.show();
    QCOMPARE(f.toasts.removed, 1);
    std::thread late([earlier] { earlier(); });
    late.join();
    QCoreApplication::processEvents();
    QVERIFY(f.balloon.shown.isEmpty());

    const std::function<void()> fail = f.toasts.onFailed;
    std::thread windows([fail] { fail(); });
    windows.join();
    QVERIFY(f.balloon.shown.isEmpty()); // not before the UI thread's turn
    QCoreApplication::processEvents();
    QCOMPARE(f.toasts.removed, 2);
    QCOMPARE(f.balloon.shown, QStringList{QStringLiteral("Time is up|00:00:05")});
    // The toast's own click is gone with it; the balloon's stops.
    f.clickToast(QStringLiteral("action=restart"));
    QVERIFY(f.actions.isEmpty());
    f.balloon.onClick();
    QCOMPARE(f.actions, QList<NotificationAction>{NotificationAction::Stop});
    // The stop closed the balloon and removed no toast a second time.
    QCOMPARE(f.toasts.removed, 2);

    std::thread afterStop([fail] { fail(); });
    afterStop.join();
    QCoreApplication::processEvents();
    QCOMPARE(f.balloon.shown.size(), 1);
}

QTEST_MAIN(TestToast)
#include "tst_toast.moc"
