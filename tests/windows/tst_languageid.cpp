// The language rule of Windows: Russian for every Russian language id, of
// any country, and for no other language.

#include "platform/windows/LanguageId.h"

#include <QTest>

class TestLanguageId : public QObject {
    Q_OBJECT

private slots:
    void russianLanguageIds_data();
    void russianLanguageIds();
};

void TestLanguageId::russianLanguageIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("russian");
    QTest::newRow("0x0419 Russian (Russia)") << 0x0419 << true;
    QTest::newRow("0x0819 Russian (Moldova)") << 0x0819 << true;
    QTest::newRow("0x0409 English (United States)") << 0x0409 << false;
    QTest::newRow("0x0422 Ukrainian") << 0x0422 << false;
    QTest::newRow("0x0423 Belarusian") << 0x0423 << false;
    QTest::newRow("0x0407 German") << 0x0407 << false;
}

void TestLanguageId::russianLanguageIds()
{
    QFETCH(int, id);
    QFETCH(bool, russian);
    QCOMPARE(velto::isRussianLanguageId(std::uint16_t(id)), russian);
}

QTEST_GUILESS_MAIN(TestLanguageId)
#include "tst_languageid.moc"
