// Text to number and number to text, in both regional separators. The conversion takes the
// separator as an argument, so its answers must not depend on the process locale: this test
// also runs under a comma locale.
#include "locale_check.h"
#include "sysutils.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <cstdio>

using namespace Qt::StringLiterals;

// The value columns carry long double, which is not among Qt's built-in metatypes; addColumn and
// QFETCH cannot hold it without this declaration.
Q_DECLARE_METATYPE(long double)

namespace {

// Borrows the string's own storage, so the QString must outlive the view. The length is passed
// explicitly, which keeps an embedded NUL inside the view: the "35 then NUL" row depends on that.
std::u16string_view view(const QString &s)
{
    return {reinterpret_cast<const char16_t *>(s.utf16()), std::size_t(s.size())};
}

// Every bit of the significand and the exponent, which decimal digits would round away.
QByteArray hex(long double value)
{
    char buffer[64];
    // With no precision given, %La writes as many hexadecimal digits as the exact value needs, so
    // two neighbouring values never print alike.
    std::snprintf(buffer, sizeof buffer, "%La", value);
    return buffer;
}

} // namespace

class TestNumconv : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { requireProcessLocale(); }
    void toFloat_data();
    void toFloat();
    void storeDouble_data();
    void storeDouble();
    void toText_data();
    void toText();
    void everyAngleText_data();
    void everyAngleText();
};

void TestNumconv::toFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<long double>("value");

    const QChar point = u'.';
    const QChar comma = u',';
    // A row that must be read, with the exact value expected; whole numbers such as 35 convert to
    // long double without loss.
    auto ok = [](const char *name, const QString &text, QChar sep, long double value) {
        QTest::newRow(name) << text << sep << true << value;
    };
    // A row that must be refused. Its 0.0L only fills the column, since toFloat() returns before
    // comparing it.
    auto bad = [](const char *name, const QString &text, QChar sep) {
        QTest::newRow(name) << text << sep << false << 0.0L;
    };

    ok("35", u"35"_s, point, 35);
    ok(" 35 ", u" 35 "_s, point, 35);
    ok("   -35   ", u"   -35   "_s, point, -35);
    ok("+5", u"+5"_s, point, 5);
    ok("12.5 point", u"12.5"_s, point, 12.5L);
    ok("12,5 comma", u"12,5"_s, comma, 12.5L);
    ok("0.1", u"0.1"_s, point, 0.1L);
    ok(".5", u".5"_s, point, 0.5L);
    ok("5.", u"5."_s, point, 5);
    // The separator with no digit on either side counts as zero, and a sign in front of it is
    // kept, as "-." below shows.
    ok(". alone", u"."_s, point, 0);
    ok(", alone comma", u","_s, comma, 0);
    ok("-.", u"-."_s, point, -0.0L);
    ok("+.", u"+."_s, point, 0);
    ok(".e5", u".e5"_s, point, 0);
    // An exponent mark with no digits after it, signed or not, is read as if it were absent.
    ok("1e", u"1e"_s, point, 1);
    ok("1E-", u"1E-"_s, point, 1);
    ok("1e+", u"1e+"_s, point, 1);
    ok("2.5e3", u"2.5e3"_s, point, 2500);
    ok("2,5E-3 comma", u"2,5E-3"_s, comma, 0.0025L);
    ok("007", u"007"_s, point, 7);
    ok("-0", u"-0"_s, point, -0.0L);
    ok("0.000", u"0.000"_s, point, 0);
    ok("1e0000000000000000000000000005", u"1e0000000000000000000000000005"_s, point, 1e5L);
    // 1e400 is above the largest double, about 1.8e308, so this row fails if the value passes
    // through a double on the way.
    ok("1 and 400 zeros", u"1"_s + QString(400, u'0'), point, 1e400L);
    // The 1 stands at decimal place 10001, and the exponent 10001 brings it back to 1. Neither
    // 1e-10001 nor 1e10001 fits a long double, so scaling in separate steps would lose the value.
    ok("10000 zeros then 1 e10001", u"0."_s + QString(10000, u'0') + u"1e10001"_s, point, 1);
    ok("long mantissa rounds", u"0."_s + QString(3000, u'3'), point, 1.0L / 3);
    ok("1e4000 beyond double", u"1e4000"_s, point, 1e4000L);
    ok("1.18e4932 near the top", u"1.18e4932"_s, point, 1.18e4932L);
    ok("1e-4000", u"1e-4000"_s, point, 1e-4000L);
    // Above the smallest subnormal, about 3.6e-4951, but below LDBL_MIN, about 3.36e-4932: a
    // result in that range is expected as zero, with the sign of the text.
    ok("1e-4940 subnormal", u"1e-4940"_s, point, 0);
    ok("-1e-5000 underflow", u"-1e-5000"_s, point, -0.0L);
    ok("1e-99999999999999999999", u"1e-99999999999999999999"_s, point, 0);
    // Just below LDBL_MIN: what the C++ library's own reader makes of these differs between
    // releases, the answer must not.
    const QString subnormalRoundUp = u"3.36210314311209350613509583370586599150958513e-4932"_s;
    // The digits …350613… lie above the tie half a subnormal step under LDBL_MIN, …350608…, but
    // below the tie a quarter step under it, …350617…. Rounded to 64 bits first, the value stays
    // under LDBL_MIN and so becomes zero.
    ok("rounds up to LDBL_MIN only as a subnormal", subnormalRoundUp, point, 0);
    ok("-rounds up to LDBL_MIN only as a subnormal", u"-"_s + subnormalRoundUp, point, -0.0L);
    ok("rounds to LDBL_MIN at 64 bits", u"3.3621031431120935062e-4932"_s, point, LDBL_MIN);
    ok("-rounds to LDBL_MIN at 64 bits", u"-3.3621031431120935062e-4932"_s, point, -LDBL_MIN);
    // Either side of the tie at LDBL_MIN less a quarter step, 3.36210314311209350617154782902…
    ok("a hair below the tie to LDBL_MIN", u"3.362103143112093506171547829e-4932"_s, point, 0);
    ok("a hair above the tie to LDBL_MIN", u"3.36210314311209350617154782903e-4932"_s, point,
       LDBL_MIN);
    // Three zeros and 4928 more put the first 3 at decimal place 4932, the same number as the row
    // above. The 13000 zeros after it must not change the answer.
    ok("a hair above the tie, written long",
       u"0.000"_s + QString(4928, u'0') + u"336210314311209350617154782903"_s
           + QString(13000, u'0'),
       point, LDBL_MIN);

    bad("empty", u""_s, point);
    bad("spaces only", u"   "_s, point);
    bad("- alone", u"-"_s, point);
    bad("+ alone", u"+"_s, point);
    bad("+-5", u"+-5"_s, point);
    bad("e5", u"e5"_s, point);
    bad("-e5", u"-e5"_s, point);
    // Only the plain space is skipped around a number; a tab or a no-break space makes the text
    // invalid.
    bad("tab 35 tab", u"\t35\t"_s, point);
    bad("35 tab", u"35\t"_s, point);
    bad("no-break space 35", u"\u00a035"_s, point);
    bad("3 5", u"3 5"_s, point);
    bad("- 5", u"- 5"_s, point);
    bad("1.2.3", u"1.2.3"_s, point);
    bad("12,5 point", u"12,5"_s, point);
    bad("12.5 comma", u"12.5"_s, comma);
    bad("1,000.5 thousands", u"1,000.5"_s, point);
    bad("1 000,5 thousands", u"1 000,5"_s, comma);
    bad("1e5.5", u"1e5.5"_s, point);
    bad("1e 5", u"1e 5"_s, point);
    bad("0x10", u"0x10"_s, point);
    bad("inf", u"inf"_s, point);
    bad("nan", u"nan"_s, point);
    // Unicode classes these as decimal digits too, but only ASCII 0 to 9 are accepted.
    bad("arabic-indic digits", u"\u0663\u0665"_s, point);
    bad("fullwidth digits", u"\uff13\uff15"_s, point);
    bad("35 then NUL", u"35"_s + QChar(u'\0'), point);
    bad("lone surrogate", u"3"_s + QChar(0xd800), point);
    // Just over the largest long double, about 1.1897e4932; the accepted 1.18e4932 lies just under
    // it. Too large is an error, whereas too small gives zero.
    bad("1.2e4932 beyond extended", u"1.2e4932"_s, point);
    bad("1e99999999999999999999", u"1e99999999999999999999"_s, point);
}

void TestNumconv::toFloat()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, accepted);
    QFETCH(long double, value);

    long double result = 0;
    bool converted = false;
    // Only EConvertError counts as a refusal; any other exception leaves the test function.
    try {
        result = strToFloat(view(text), separator.unicode());
        converted = true;
    } catch (const EConvertError &) {
    }
    QCOMPARE(converted, accepted);
    if (!accepted)
        return;
    const QByteArray read = "read " + hex(result) + ", expected " + hex(value);
    // An exact comparison, with no tolerance: a result one bit off fails, and the message shows
    // both values in hexadecimal.
    QVERIFY2(result == value, read.constData());
    // -0.0 == 0.0 holds, so the sign of a zero needs its own check.
    QVERIFY2(std::signbit(result) == std::signbit(value), read.constData());
}

void TestNumconv::storeDouble_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<double>("stored");

    QTest::newRow("12.5") << 12.5L << true << 12.5;
    // Rounded to the nearest double: 0.1 at extended precision is not 0.1 as a double.
    QTest::newRow("0.1") << 0.1L << true << 0.1;
    QTest::newRow("largest double") << static_cast<long double>(DBL_MAX) << true << DBL_MAX;
    QTest::newRow("-largest double") << -static_cast<long double>(DBL_MAX) << true << -DBL_MAX;
    // Above the largest double by less than half its last digit: rounded down to it.
    QTest::newRow("just above the largest double")
        << static_cast<long double>(DBL_MAX) * (1 + 0x1p-60L) << true << DBL_MAX;
    // The stored column is only a filler where the value does not fit, because storeDouble() then
    // expects the exception.
    QTest::newRow("1e309") << 1e309L << false << 0.0;
    QTest::newRow("-1e309") << -1e309L << false << 0.0;
    // Underflow is no error: 1e-400 is far below the smallest double, about 4.9e-324, and becomes
    // a zero that keeps its sign.
    QTest::newRow("1e-400 becomes 0") << 1e-400L << true << 0.0;
    QTest::newRow("-1e-400 becomes -0") << -1e-400L << true << -0.0;
}

void TestNumconv::storeDouble()
{
    QFETCH(long double, value);
    QFETCH(bool, fits);
    QFETCH(double, stored);

    try {
        // The leading :: picks the function under test; without it the name would mean this test
        // method.
        const double result = ::storeDouble(value);
        QVERIFY(fits);
        QCOMPARE(result, stored);
        QCOMPARE(std::signbit(result), std::signbit(stored));
    } catch (const EOverflow &e) {
        QVERIFY(!fits);
        QCOMPARE(e.what(), "Floating point overflow");
    }
}

void TestNumconv::toText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");

    QTest::newRow("12.34") << 12.34 << QChar(u'.') << u"12.34"_s;
    QTest::newRow("12.5") << 12.5 << QChar(u'.') << u"12.5"_s;
    QTest::newRow("45") << 45.0 << QChar(u'.') << u"45"_s;
    QTest::newRow("0") << 0.0 << QChar(u'.') << u"0"_s;
    QTest::newRow("0.05") << 0.05 << QChar(u'.') << u"0.05"_s;
    QTest::newRow("89.99") << 8999 / 100.0 << QChar(u'.') << u"89.99"_s;
    QTest::newRow("16,76 comma") << 1676 / 100.0 << QChar(u',') << u"16,76"_s;
    QTest::newRow("1234567.5 no thousands") << 1234567.5 << QChar(u',') << u"1234567,5"_s;
    // The sum is 0.30000000000000004 as a double; 17 digits would show the tail, 15 round it away.
    QTest::newRow("0.1 plus 0.2 to 15 digits") << 0.1 + 0.2 << QChar(u'.') << u"0.3"_s;
}

void TestNumconv::toText()
{
    QFETCH(double, value);
    QFETCH(QChar, separator);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdU16String(floatToStr(value, separator.unicode())), text);
}

void TestNumconv::everyAngleText_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::newRow("point") << QChar(u'.');
    QTest::newRow("comma") << QChar(u',');
}

// A result box shows a swivel angle as n / 100 for a whole number of hundredths 0 ≤ n < 9000:
// each of them must read as its hundredths written out, "16.76", "0.05", "45", "89.9".
void TestNumconv::everyAngleText()
{
    QFETCH(QChar, separator);

    // The expected text is built from whole numbers alone, so no floating-point rounding can creep
    // into it. For n = 1676 it is "16", the separator, "7" and "6"; for n = 5 it is "0", the
    // separator, "0" and "5"; for n = 8990 the last digit is zero and is left out, giving "89.9".
    for (int n = 0; n < 9000; ++n) {
        QString expected = QString::number(n / 100);
        if (n % 100 != 0) {
            expected += separator + QString::number(n % 100 / 10);
            if (n % 10 != 0)
                expected += QString::number(n % 10);
        }
        const QString text = QString::fromStdU16String(floatToStr(n / 100.0, separator.unicode()));
        // Stops at the first mismatch and names n, which a plain comparison of the two texts would
        // not show.
        if (text != expected)
            QFAIL(qPrintable(QStringLiteral("%1 hundredths read \"%2\", not \"%3\"")
                                 .arg(n)
                                 .arg(text, expected)));
    }
}

// No application object is created, since nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestNumconv)
#include "tst_numconv.moc"
