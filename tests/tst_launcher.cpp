// The dock's launcher entry: what a dock that starts at any moment learns.

#include "platform/linux/LauncherProgress.h"

#include <QTest>

using velto::LauncherProgress;
using State = velto::TaskbarProgress::State;

namespace {

struct Recorder {
    QList<QVariantMap> sent;
    static constexpr int beatMs = 20;
    std::unique_ptr<LauncherProgress> entry =
        std::make_unique<LauncherProgress>([this](const QVariantMap &p) { sent << p; }, beatMs);
    QVariantMap full(double progress, bool visible, bool urgent) const
    {
        return {{"progress", progress}, {"progress-visible", visible}, {"urgent", urgent}};
    }
};

} // namespace

class TestLauncher : public QObject {
    Q_OBJECT

private slots:
    void everyStateChangeSendsTheWholeState();
    void progressAloneOnlyWhenItChanges();
    void nothingLeftToMeasureIsAFullBar();
    void beatWhileUrgent();
    void releaseLeavesNoBar();
};

void TestLauncher::everyStateChangeSendsTheWholeState()
{
    Recorder r;
    r.entry->setState(State::Normal);
    r.entry->setValue(30, 100);
    r.entry->setState(State::Alarm);
    r.entry->setState(State::None);
    QCOMPARE(r.sent, (QList<QVariantMap>{r.full(0.0, true, false),
                                         {{"progress", 0.3}},
                                         r.full(0.3, true, true),
                                         r.full(0.0, false, false)}));
}

void TestLauncher::progressAloneOnlyWhenItChanges()
{
    Recorder r;
    r.entry->setState(State::Normal);
    r.sent.clear();
    r.entry->setValue(1, 4);
    r.entry->setValue(1, 4);
    r.entry->setValue(2, 4);
    // Less than a fiftieth further is nothing a dock can show...
    r.entry->setValue(1030, 2000);
    // ...but the full bar is always sent.
    r.entry->setValue(1999, 2000);
    r.entry->setValue(2000, 2000);
    QCOMPARE(r.sent, (QList<QVariantMap>{{{"progress", 0.25}},
                                         {{"progress", 0.5}},
                                         {{"progress", 0.9995}},
                                         {{"progress", 1.0}}}));
}

// A one-second countdown has nothing to measure against: the bar is full.
void TestLauncher::nothingLeftToMeasureIsAFullBar()
{
    Recorder r;
    r.entry->setState(State::Normal);
    r.entry->setValue(510, 0);
    QCOMPARE(r.sent.last(), (QVariantMap{{"progress", 1.0}}));
}

// A dock that comes up during the alarm learns it within a second.
void TestLauncher::beatWhileUrgent()
{
    Recorder r;
    r.entry->setState(State::Normal);
    r.entry->setValue(100, 100);
    r.entry->setState(State::Alarm);
    r.sent.clear();
    QTRY_VERIFY_WITH_TIMEOUT(r.sent.size() >= 2, 50 * Recorder::beatMs);
    QCOMPARE(r.sent[0], r.full(1.0, true, true));
    QCOMPARE(r.sent[1], r.full(1.0, true, true));

    r.entry->setState(State::None);
    r.sent.clear();
    QTest::qWait(5 * Recorder::beatMs);
    QCOMPARE(r.sent, QList<QVariantMap>{});
}

void TestLauncher::releaseLeavesNoBar()
{
    Recorder r;
    r.entry->setState(State::Alarm);
    r.entry.reset();
    QCOMPARE(r.sent.last(), r.full(0.0, false, false));
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
