// The calculation as a user meets it: choices clicked, the distance typed, "VYPOČTI" pressed,
// both result boxes read. Runs once with a point and once with a comma as the regional
// separator.
#include "locale_check.h"
#include "modal_guard.h"
#include "program_fixture.h"
#include "testmain.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

using namespace program;

namespace {

// These must equal the captions of the radio items letter for letter, since clickItem() looks the
// item up by its caption.
const QString sideMode = QStringLiteral("Od boku kladky");
const QString axisMode = QStringLiteral("Od osy vodítek");

// Fails unless the guard saw one message box alone: this text and icon, the application title
// as its caption, and its one button reading OK (in Qt's Czech texts too).
void verifyOneMessage(const ModalGuard &guard, const QString &text, QMessageBox::Icon icon)
{
    // The count comes first: with nothing seen, the check returns before seen[0] is read. It
    // returns from this helper only, so callers ask QTest::currentTestFailed() before going on.
    QCOMPARE(guard.seen.size(), 1);
    QCOMPARE(guard.seen[0].text, text);
    QCOMPARE(guard.seen[0].title, Application->title());
    QCOMPARE(guard.seen[0].icon, icon);
    QCOMPARE(guard.seen[0].button, u"OK"_s);
}

} // namespace

// results() covers the arithmetic from the shared table. The other tests cover input that gives no
// result, and what then stays in the three boxes.
class TestCalculation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { start(); }
    void cleanup() { stop(); }

    void results_data();
    void results();
    void notANumber_data();
    void notANumber();
    void messageBoxCloses_data();
    void messageBoxCloses();
    void overflow_data();
    void overflow();
    void enterInTheEditBoxCalculatesNothing();
};

void TestCalculation::initTestCase()
{
    requireProcessLocale();
    // Set by whoever starts the run, and optional. When set, its first character must be the
    // separator in use; otherwise a run meant for the comma could pass while testing the point
    // again.
    const QByteArray expected = qgetenv("EXPECTED_DECIMAL_SEPARATOR");
    if (!expected.isEmpty())
        QCOMPARE(QChar(decimalSeparator()), QChar::fromLatin1(expected.at(0)));
}

// The rows of tests/calculation.json, which the browser check runs too: one for each measuring
// mode a row gives a distance in, named after what is chosen and typed.
void TestCalculation::results_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("measured");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("perStandard");

    QFile file(u":/calculation.json"_s);
    QVERIFY2(file.open(QIODevice::ReadOnly), "the table is not built into the test");
    QJsonParseError error;
    const QJsonDocument table = QJsonDocument::fromJson(file.readAll(), &error);
    // A parse error leaves a null document, which is no object either, so this one check covers
    // both broken JSON and a table of the wrong shape.
    QVERIFY2(table.isObject(), qPrintable(u"tests/calculation.json: "_s + error.errorString()));
    const QJsonArray rows = table[u"rows"].toArray();
    QVERIFY2(!rows.isEmpty(), "tests/calculation.json has no rows");
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        const QJsonObject measured = row[u"measured"].toObject();
        const QByteArray written = QJsonDocument(row).toJson(QJsonDocument::Compact);
        // toString() turns a missing or non-text value into an empty string, so without this check
        // a mistake in the table would surface as a puzzling wrong result.
        for (const char *key : {"type", "size", "maximum", "perStandard"})
            QVERIFY2(row[QLatin1StringView(key)].isString(), written + " has no text " + key);
        QVERIFY2(!measured.isEmpty(), written + " has no distance measured");
        const QString type = row[u"type"].toString();
        const QString size = row[u"size"].toString();
        // The keys are captions of measuring modes, the values the distances to type. A row giving
        // a distance for both modes becomes two tests that expect the same two results.
        for (auto it = measured.begin(); it != measured.end(); ++it) {
            QVERIFY2(it->isString(), written + " has a distance that is no text");
            QTest::addRow("%s %s %s %s", qPrintable(type), qPrintable(size), qPrintable(it.key()),
                          qPrintable(it->toString()))
                << type << size << it.key() << it->toString() << row[u"maximum"].toString()
                << row[u"perStandard"].toString();
        }
    }
}

void TestCalculation::results()
{
    QFETCH(QString, type);
    QFETCH(QString, size);
    QFETCH(QString, mode);
    QFETCH(QString, measured);
    QFETCH(QString, maximum);
    QFETCH(QString, perStandard);

    choose(type, size, mode);
    // The table is written with a point; regional() puts in the separator of this run for typing
    // and for comparing, and leaves text without a point as it is.
    typeMeasured(regional(measured));
    // The second press, with nothing changed in between, must give the same again: calculating may
    // neither alter its input nor build on its last result.
    for (int round = 0; round < 2; ++round) {
        press(Form1->Button2);
        QCOMPARE(Form1->edMaxNatoceni->text(), regional(maximum));
        QCOMPARE(Form1->edDoporuceneNatoceni->text(), regional(perStandard));
        QCOMPARE(Form1->edVzdalenost->text(), regional(measured));
    }
}

void TestCalculation::notANumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << u"abc"_s;
    // With a point as the regional separator "12,5" is refused, and with a comma "12.5", so each
    // run tests the one foreign to it.
    QTest::newRow("the other separator") << (decimalSeparator() == u'.' ? u"12,5"_s : u"12.5"_s);
    QTest::newRow("tab") << u"\t35"_s;
}

void TestCalculation::notANumber()
{
    QFETCH(QString, text);

    choose(u"Typ A"_s, u"2x55"_s, sideMode);
    typeMeasured(u"25"_s);
    // Leaves 16.76 and 3.05 in the result boxes. The checks at the end find them unchanged: a
    // refused entry empties the distance box but not the earlier results.
    press(Form1->Button2);
    // Set directly, because a tab sent as a key click would move the focus instead of entering the
    // box.
    Form1->edVzdalenost->setText(text);

    ModalGuard guard;
    // While the message is open the user still sees what was refused.
    QString shownWithTheMessage;
    guard.inspect = [&](QWidget *) { shownWithTheMessage = Form1->edVzdalenost->text(); };
    press(Form1->Button2);
    verifyOneMessage(guard, u"Musí být zadáno číslo"_s, QMessageBox::NoIcon);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shownWithTheMessage, text);
    QCOMPARE(Form1->edVzdalenost->text(), QString());
    QCOMPARE(Form1->edMaxNatoceni->text(), u"16"_s + QChar(decimalSeparator()) + u"76"_s);
    QCOMPARE(Form1->edDoporuceneNatoceni->text(), regional(u"3.05"_s));
}

void TestCalculation::messageBoxCloses_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Space on OK") << int(Qt::Key_Space);
    // Zero stands for no key; messageBoxCloses() then closes the window itself.
    QTest::newRow("close box") << 0;
}

void TestCalculation::messageBoxCloses()
{
    QFETCH(int, key);

    choose(u"Typ A"_s, u"2x55"_s, sideMode);
    Form1->edVzdalenost->setText(u"x"_s);
    bool closed = false;
    ModalGuard guard;
    guard.inspect = [key, &closed](QWidget *box) {
        if (key) // to where a user's key goes
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(key));
        else
            box->close();
        // Read while still inside the callback, so that only the key or the close just sent can
        // have closed the box.
        closed = !box->isVisible();
    };
    press(Form1->Button2);
    verifyOneMessage(guard, u"Musí být zadáno číslo"_s, QMessageBox::NoIcon);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(closed);
    QCOMPARE(Form1->edVzdalenost->text(), QString());
}

void TestCalculation::overflow_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("measured");
    QTest::addColumn<QString>("wallClear"); // then a measured value for a clearance of 40

    // 1e400 and -1e309 are well-formed numbers beyond the range of a double, about 1.8e308, so
    // they must end as an overflow and not as "not a number". The last column reaches the same
    // clearance in either mode: for the "Typ B" and "3x65" chosen in overflow(), 78.5 lies between
    // axis and side, and 118.5 - 78.5 = 40.
    QTest::newRow("Od osy vodítek") << axisMode << u"1e400"_s << u"118.5"_s;
    QTest::newRow("Od osy vodítek, negative") << axisMode << u"-1e309"_s << u"118.5"_s;
    QTest::newRow("Od boku kladky") << sideMode << u"1e400"_s << u"40"_s;
    QTest::newRow("Od boku kladky, negative") << sideMode << u"-1e309"_s << u"40"_s;
}

void TestCalculation::overflow()
{
    QFETCH(QString, mode);
    QFETCH(QString, measured);
    QFETCH(QString, wallClear);

    choose(u"Typ B"_s, u"3x65"_s, mode);
    // A distance of -100 puts "NELZE NATÁČET" into both result boxes, giving them a known content
    // that must still be there after the overflow.
    typeMeasured(u"-100"_s);
    press(Form1->Button2);
    typeMeasured(measured);

    ModalGuard guard;
    press(Form1->Button2);
    verifyOneMessage(guard, u"Floating point overflow."_s, QMessageBox::Critical);
    if (QTest::currentTestFailed())
        return;
    // Unlike text that is not a number, an overflowing entry stays in the box.
    QCOMPARE(Form1->edVzdalenost->text(), measured);
    QCOMPARE(Form1->edMaxNatoceni->text(), u"NELZE NATÁČET"_s);
    QCOMPARE(Form1->edDoporuceneNatoceni->text(), u"NELZE NATÁČET"_s);

    // The program goes on.
    typeMeasured(regional(wallClear));
    press(Form1->Button2);
    // Both modes must arrive here at the same pair, since both describe 40 clear of the wall.
    QCOMPARE(Form1->edMaxNatoceni->text(), regional(u"16.79"_s));
    QCOMPARE(Form1->edDoporuceneNatoceni->text(), regional(u"7.95"_s));
}

void TestCalculation::enterInTheEditBoxCalculatesNothing()
{
    choose(u"Typ A"_s, u"2x55"_s, sideMode);
    typeMeasured(u"25"_s);
    // Qt reports the main Enter key and the one on the keypad as different keys, so both are
    // tried.
    QTest::keyClick(Form1->edVzdalenost, Qt::Key_Return);
    QTest::keyClick(Form1->edVzdalenost, Qt::Key_Enter);
    // init() has created the windows anew, so the result boxes start empty and any text in them
    // would come from the Enter keys.
    QCOMPARE(Form1->edMaxNatoceni->text(), QString());
    QCOMPARE(Form1->edDoporuceneNatoceni->text(), QString());
}

NATOCENI_TEST_MAIN(TestCalculation)
#include "tst_calculation.moc"
