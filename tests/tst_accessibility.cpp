/*
 * Checks what assistive technology gets from the timer window: names, roles, values, states,
 * relations and actions, and the announcements sent when something changes. Accessibility is
 * switched on once for the process, and a handler then appends each event to one shared list. The
 * tests build a window on the fake platform, bring it into the state they need, empty the list,
 * act through the accessible interface or the widget, and compare both the window and the list.
 * The list must be emptied just before the action, since building the window and reaching a state
 * can fill it too.
 */
#include "TestWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace velto;

namespace {

// What the window announced to assistive technology, in order.
struct Announcement {
    // Serves only as an identity to compare with a widget's address; it is not dereferenced, so a
    // record may outlive its object.
    const QObject *object;
    QAccessible::Event type;
    QAccessible::State changed; // for StateChanged
};
// Global because the update handler is a plain function pointer and gets nothing but the event.
QList<Announcement> announcements;

// Copies what the tests need, since the event belongs to the sender and may be gone after the
// call. The cast rests on the type: Qt carries StateChanged in a QAccessibleStateChangeEvent.
void recordAnnouncement(QAccessibleEvent *event)
{
    Announcement a{event->object(), event->type(), {}};
    if (event->type() == QAccessible::StateChanged)
        a.changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
    announcements << a;
}

// Counts events for exactly this object; those of its children or its window are not included.
int announced(const QObject *object, QAccessible::Event type)
{
    return int(
        std::count_if(announcements.cbegin(), announcements.cend(),
                      [&](const Announcement &a) { return a.object == object && a.type == type; }));
}

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    // Every widget has one while accessibility is active; without it nothing
    // below means anything, so stop with the reason rather than crash on it.
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// Asks the interface anew on each call, so the result is the name at that moment.
QString nameOf(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

// Like reach(), checked by the caller with QTest::currentTestFailed().
void press(QObject *object, const QString &action)
{
    QAccessibleActionInterface *actions = accessible(object)->actionInterface();
    QVERIFY(actions);
    // An action that is not offered fails here with the list of those that are.
    QVERIFY2(actions->actionNames().contains(action),
             qPrintable(actions->actionNames().join(u',')));
    actions->doAction(action);
}

// The window in one of its three states, the sound switched as asked.
enum class State { Entry, Counting, Alarm };

// Needs a window already shown. A failed QVERIFY, here or in reachAlarm(), returns only from the
// function it stands in, so callers have to check QTest::currentTestFailed() before they go on.
void reach(WindowFixture &f, State state, bool soundOn)
{
    TestWindow &w = *f.w;
    w.soundSwitch()->setChecked(soundOn);
    switch (state) {
    case State::Entry:
        f.enter("01", "02", "03");
        break;
    case State::Counting:
        // Five seconds less the two that pass below leave 00:00:03, the value the counting rows
        // expect; the entry to come back on a stop is still 00:00:05.
        f.enter("00", "00", "05");
        w.toggleCountdown();
        f.platform.advance(2000);
        w.tick();
        QVERIFY(w.isCounting());
        break;
    case State::Alarm:
        // Runs the default entry of 00:00:01 out, so that is the entry a later stop brings back.
        f.reachAlarm();
        w.flash();
        break;
    }
}

// The expected wording in one language. The lists go hours, minutes, seconds, in step with the
// arrays of widgets they are compared with; title is only the beginning of the caption, as the
// rest holds the version and key hints.
struct Texts {
    QStringList fields, units;
    QString start, stop, soundOff, soundOn, title;
};
const Texts englishTexts{{"hours", "minutes", "seconds"},
                         {"hour", "min", "sec"},
                         "Start",
                         "Stop",
                         "Without a call",
                         "With a call",
                         "Countdown timer ("};
const Texts russianTexts{{"часы", "минуты", "секунды"},
                         {"час", "мин", "сек"},
                         "Запустить",
                         "Остановить",
                         "Без звонка",
                         "Со звонком",
                         "Таймер обратного отсчёта ("};

} // namespace

// Lets State be a column of test data. The macro specializes a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(State)

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each data row, so no row sees the announcements of the one before.
    void init() { announcements.clear(); }
    void whatAScreenReaderFinds_data();
    void whatAScreenReaderFinds();
    void pressingTheStartButton_data();
    void pressingTheStartButton();
    void togglingTheBell_data();
    void togglingTheBell();
};

// Runs once, before the tests; if it fails, Qt Test runs none of them.
void TestAccessibility::initTestCase()
{
    // As if a screen reader were listening: Qt then sends its events, here to
    // the record instead of a platform bridge.
    QPlatformAccessibility *platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QAccessible::installUpdateHandler(recordAnnouncement);
    QVERIFY(QAccessible::isActive());
}

void TestAccessibility::whatAScreenReaderFinds_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("windowName");

    // Two languages times three states give six rows. The sound is on only in the counting rows,
    // so both names of the bell are met in each language.
    for (const bool russian : {false, true}) {
        const char *lang = russian ? "Russian" : "English";
        const Texts &t = russian ? russianTexts : englishTexts;
        QTest::addRow("%s, entry", lang)
            << russian << State::Entry << false << QStringList{"01", "02", "03"} << t.title;
        QTest::addRow("%s, counting", lang)
            << russian << State::Counting << true << QStringList{"00", "00", "03"} << "00:00:03";
        QTest::addRow("%s, alarm", lang)
            << russian << State::Alarm << false << QStringList{"00", "00", "00"} << "!!!";
    }
}

void TestAccessibility::whatAScreenReaderFinds()
{
    QFETCH(bool, russian);
    QFETCH(State, state);
    QFETCH(bool, soundOn);
    QFETCH(QStringList, values);
    QFETCH(QString, windowName);
    const Texts &t = russian ? russianTexts : englishTexts;
    WindowFixture f;
    // Has to come before show(), which creates the translations from this choice before it builds
    // the window.
    f.platform.russian = russian;
    TestWindow &w = f.show();
    reach(f, state, soundOn);
    if (QTest::currentTestFailed())
        return;

    // The three fields: named, their texts as values, labelled by the
    // captions under them; read-only while counting.
    DigitField *const edits[] = {w.hours(), w.minutes(), w.seconds()};
    QLabel *const units[] = {w.hoursCaption(), w.minutesCaption(), w.secondsCaption()};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface *field = accessible(edits[i]);
        QCOMPARE(field->role(), QAccessible::EditableText);
        QCOMPARE(field->text(QAccessible::Name), t.fields[i]);
        QCOMPARE(field->text(QAccessible::Value), values[i]);
        // In the alarm the fields can be edited again, so only counting makes them read-only.
        QCOMPARE(field->state().readOnly, state == State::Counting);
        QVERIFY(!field->state().invisible);

        // The link is checked from both ends: the field must name its caption as label, and the
        // caption its field. Exactly one relation each way, with the right partner, rules out
        // swapped or doubled captions. The size check comes first because a failure there returns
        // before the list is indexed.
        const auto labels = field->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->object(), units[i]);
        QCOMPARE(labels[0].first->text(QAccessible::Name), t.units[i]);
        const auto labelled = accessible(units[i])->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled[0].first->object(), edits[i]);
    }

    // The start picture: a push button named by its hint, pressable.
    const QString startName = state == State::Entry ? t.start : t.stop;
    QAccessibleInterface *start = accessible(w.startButton());
    QCOMPARE(start->role(), QAccessible::Button);
    QCOMPARE(start->text(QAccessible::Name), startName);
    QVERIFY(!start->state().checkable);
    QVERIFY(!start->state().invisible);
    QVERIFY(start->rect().isValid());
    // Pressed, or given the focus, as any Qt push button.
    QCOMPARE(start->actionInterface()->actionNames(),
             (QStringList{QAccessibleActionInterface::pressAction(),
                          QAccessibleActionInterface::setFocusAction()}));

    // The bell: a check box checked with the sound on, named by its hint.
    QAccessibleInterface *bell = accessible(w.soundSwitch());
    QCOMPARE(bell->role(), QAccessible::CheckBox);
    QCOMPARE(bell->text(QAccessible::Name), soundOn ? t.soundOn : t.soundOff);
    QVERIFY(bell->state().checkable);
    QCOMPARE(bell->state().checked, soundOn);
    QVERIFY(!bell->state().invisible);
    QCOMPARE(bell->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::toggleAction()});
    // No second check box is presented.
    QAccessibleInterface *window = accessible(&w);
    int boxes = 0;
    // Looks at the window's direct children and leaves out invisible ones.
    for (int i = 0; i < window->childCount(); ++i)
        if (window->child(i)->role() == QAccessible::CheckBox &&
            !window->child(i)->state().invisible)
            ++boxes;
    QCOMPARE(boxes, 1);

    // The window's name is its caption: the time left while counting.
    QVERIFY2(window->text(QAccessible::Name).startsWith(windowName),
             qPrintable(window->text(QAccessible::Name)));
    // The prefix above ties the name to the state; this ties it to the whole caption.
    QCOMPARE(window->text(QAccessible::Name), w.windowTitle());
}

// An empty entry keeps what reach() set up; fields is what must show after the press. In the
// counting row they read 00:00:03 before it and 00:00:05 after.
void TestAccessibility::pressingTheStartButton_data()
{
    QTest::addColumn<State>("from");
    QTest::addColumn<QStringList>("entry");
    QTest::addColumn<bool>("counting");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("entry: starts") << State::Entry << QStringList{"00", "00", "05"} << true
                                   << "Stop" << QStringList{"00", "00", "05"};
    QTest::newRow("zero entry: nothing to count")
        << State::Entry << QStringList{"00", "00", "00"} << false << "Start"
        << QStringList{"00", "00", "00"};
    QTest::newRow("counting: stops, the entry back")
        << State::Counting << QStringList{} << false << "Start" << QStringList{"00", "00", "05"};
    QTest::newRow("alarm: stops, the entry back")
        << State::Alarm << QStringList{} << false << "Start" << QStringList{"00", "00", "01"};
}

void TestAccessibility::pressingTheStartButton()
{
    QFETCH(State, from);
    QFETCH(QStringList, entry);
    QFETCH(bool, counting);
    QFETCH(QString, name);
    QFETCH(QStringList, fields);
    WindowFixture f;
    TestWindow &w = f.show();
    reach(f, from, false);
    if (QTest::currentTestFailed())
        return;
    if (!entry.isEmpty())
        f.enter(entry[0], entry[1], entry[2]);
    // Taken after the state is reached, so a start from counting compares with "Stop", not with
    // the name the window opened with.
    const QString before = nameOf(w.startButton());
    announcements.clear();

    press(w.startButton(), QAccessibleActionInterface::pressAction());
    if (QTest::currentTestFailed())
        return;
    // The button shows itself pressed for a moment, then clicks.
    QTRY_VERIFY(!w.startButton()->isDown());

    QCOMPARE(w.isCounting(), counting);
    QVERIFY(!w.isAlarmOn());
    // No time is advanced after the press, so a countdown just started still shows its full entry.
    QCOMPARE(f.fields(), fields);
    QCOMPARE(nameOf(w.startButton()), name);
    // A name that changed is announced once, one that did not is not.
    const int changes = name == before ? 0 : 1;
    QCOMPARE(announced(w.startButton(), QAccessible::NameChanged), changes);
}

void TestAccessibility::togglingTheBell_data()
{
    QTest::addColumn<bool>("byAction");
    QTest::newRow("the check box's toggle action") << true;
    // As the settings file does at start, or a click on the picture.
    QTest::newRow("the switch itself") << false;
}

// Both ways of switching must leave the same picture, state, name and announcements.
void TestAccessibility::togglingTheBell()
{
    QFETCH(bool, byAction);
    WindowFixture f;
    f.platform.russian = true;
    TestWindow &w = f.show();
    QAccessibleInterface *bell = accessible(w.soundSwitch());

    // On comes first because the toggle action only inverts: the switch must start off, or the
    // first round would end in the wrong state and setChecked(true) would change nothing to
    // announce.
    for (const bool on : {true, false}) {
        announcements.clear();
        if (byAction) {
            press(w.soundSwitch(), QAccessibleActionInterface::toggleAction());
            if (QTest::currentTestFailed())
                return;
        } else
            w.soundSwitch()->setChecked(on);

        QCOMPARE(w.soundSwitch()->isChecked(), on);
        // Picture 1 is the bell with the sound on, picture 0 with it off.
        QCOMPARE(w.soundSwitch()->shownIndex(), on ? 1 : 0);
        QCOMPARE(bell->state().checked, on);
        QCOMPARE(bell->text(QAccessible::Name), on ? russianTexts.soundOn : russianTexts.soundOff);
        QCOMPARE(announced(w.soundSwitch(), QAccessible::NameChanged), 1);
        QCOMPARE(announced(w.soundSwitch(), QAccessible::StateChanged), 1);
        // The count of 1 just checked guarantees a match, so the iterator can be dereferenced
        // below.
        const auto state =
            std::find_if(announcements.cbegin(), announcements.cend(), [&](const Announcement &a) {
                return a.object == w.soundSwitch() && a.type == QAccessible::StateChanged;
            });
        // Here the flag means that the checked state changed, not that it is now set, so it is
        // true when switching off as well.
        QVERIFY(state->changed.checked);
    }
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
