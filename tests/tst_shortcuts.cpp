// Space, Enter and the arrows window-wide, and the hidden start button, with
// real key events sent where the focus is, so the application-wide hook sees
// them as a user's keys arrive.

#include "TestForm.h"

#include <QApplication>

class TestShortcuts : public QObject {
    Q_OBJECT

private slots:
    void tabFromNoControl_data();
    void tabFromNoControl();
};

void TestShortcuts::tabFromNoControl_data()
{
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("Tab: the button") << false << "Button1";
    QTest::newRow("Shift+Tab: the hours") << true << "EditH";
}

void TestShortcuts::tabFromNoControl()
{
    QFETCH(bool, back);
    QFETCH(QString, focusAfter);
    FormFixture f;
    TestForm &w = f.show();
    w.setFocus();
    QCOMPARE(w.ActiveControl(), nullptr);
    if (back)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
}

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
