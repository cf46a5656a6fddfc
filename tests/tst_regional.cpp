// Numbers read and written while no regional settings have been read, before the application
// object has read them or after it has gone: with a point, whatever the user's locale. Runs in
// a Czech locale, whose decimal separator is a comma.
#include "regional.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

class TestRegional : public QObject
{
    Q_OBJECT

private slots:
    void withoutRegionalSettings_data();
    void withoutRegionalSettings();
};

void TestRegional::withoutRegionalSettings_data()
{
    QTest::addColumn<bool>("readBefore");
    QTest::newRow("none read yet") << false;
    QTest::newRow("read, and gone again") << true;
}

void TestRegional::withoutRegionalSettings()
{
    QFETCH(bool, readBefore);

    if (readBefore) {
        std::optional<RegionalSettings> settings(std::in_place);
        QCOMPARE(regionalFloatToStr(12.5), u"12,5"_s);
        settings.reset();
    }
    QCOMPARE(regionalFloatToStr(12.5), u"12.5"_s);
    QCOMPARE(double(regionalStrToFloat(u"12.5"_s)), 12.5);
}

QTEST_GUILESS_MAIN(TestRegional)
#include "tst_regional.moc"
