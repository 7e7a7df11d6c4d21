// Input that waits behind a key press in the alarm: the field's rules let it
// run from inside the key's handling, so a click, a close request or another
// key arrives there, re-entering the window. Each row checks what the user is
// left with once the key press is over.

#include "TestWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>

using namespace velto;

namespace {

// Queues the input of a row when the first key press reaches the field, as
// the window system would deliver it while that press is still handled.
class QueueBehindFirstKey : public QObject {
public:
    QueueBehindFirstKey(DigitField *field, std::function<void()> queue)
        : m_field(field), m_queue(std::move(queue))
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_field && e->type() == QEvent::KeyPress && m_queue) {
            std::exchange(m_queue, {})();
        }
        return false;
    }

private:
    DigitField *m_field;
    std::function<void()> m_queue;
};

void postClick(QWidget *target)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    const QPointF global = target->mapToGlobal(at);
    QCoreApplication::postEvent(target,
                                new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(target,
                                new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void postKey(QWidget *target, Qt::Key key)
{
    const QString text =
        key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar(char16_t(key))) : QString();
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

} // namespace

class TestQueuedEvents : public QObject {
    Q_OBJECT

private slots:
    void inputBehindAKeyInTheAlarm_data();
    void inputBehindAKeyInTheAlarm();
};

void TestQueuedEvents::inputBehindAKeyInTheAlarm_data()
{
    QTest::addColumn<QString>("queued");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("focus");

    // The 2 typed into the minutes goes in before anything queued behind it,
    // so a stop keeps it: the entry was edited in the alarm.
    QTest::newRow("a click on the start picture stops the alarm")
        << "click" << true << QStringList{"00", "20", "00"} << "minutes";
    QTest::newRow("a close request closes the window")
        << "close" << false << QStringList{"00", "20", "00"} << "minutes";
    // The 5 goes in after the 2, and the 2's release then finds the field
    // full and moves on.
    QTest::newRow("a second digit follows the first")
        << "key 5" << true << QStringList{"00", "25", "00"} << "seconds";
    // Right leaves for the seconds, but the 2's own alarm handling, which
    // goes on after it, takes the minutes back.
    QTest::newRow("Right behind a digit comes back")
        << "key Right" << true << QStringList{"00", "20", "00"} << "minutes";
}

void TestQueuedEvents::inputBehindAKeyInTheAlarm()
{
    QFETCH(QString, queued);
    QFETCH(bool, visible);
    QFETCH(QStringList, fields);
    QFETCH(QString, focus);
    WindowFixture f;
    TestWindow &w = f.show();
    f.reachAlarm();
    DigitField *minutes = w.minutes();
    minutes->replaceText("00");
    minutes->takeFocus();
    minutes->setCaret(0);

    const QueueBehindFirstKey queue(minutes, [&] {
        if (queued == "click")
            postClick(w.startButton());
        else if (queued == "close")
            QMetaObject::invokeMethod(&w, &QWidget::close, Qt::QueuedConnection);
        else if (queued == "key 5")
            postKey(minutes, Qt::Key_5);
        else if (queued == "key Right")
            postKey(minutes, Qt::Key_Right);
    });
    f.press(Qt::Key_2);
    // The release goes where the press went, even to a window closed by now.
    QTest::keyRelease(minutes, Qt::Key_2);
    QCoreApplication::processEvents();

    QCOMPARE(w.isVisible(), visible);
    QCOMPARE(f.fields(), fields);
    QCOMPARE(f.focus(), focus);
    // A click or a close ends the alarm; a key leaves it ringing.
    const bool ringing = queued.startsWith("key");
    QCOMPARE(w.isAlarmOn(), ringing);
    QCOMPARE(w.running(), ringing);
    QCOMPARE(TestWindow::flashTimer()->isActive(), ringing);
    if (ringing)
        QVERIFY(w.windowTitle() == "00:00:00" || w.windowTitle() == "!!!");
    else
        QCOMPARE(w.windowTitle(), TestWindow::title());
}

QTEST_MAIN(TestQueuedEvents)
#include "tst_queuedevents.moc"
