// What text the measured value takes in, as every face of the program asks core for it: only an
// arriving text's first line, and no line that would make the box longer than it holds.
#include "inputflow.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The view borrows the string's own buffer, so the QString must outlive it. An empty string gives
// a view of size 0.
std::u16string_view view(const QString &s)
{
    return {reinterpret_cast<const char16_t *>(s.utf16()), std::size_t(s.size())};
}

} // namespace

class TestInputFlow : public QObject
{
    Q_OBJECT

private slots:
    void firstLine_data()
    {
        QTest::addColumn<QString>("arriving");
        QTest::addColumn<QString>("line");
        QTest::newRow("12,5") << u"12,5"_s << u"12,5"_s;
        QTest::newRow("spreadsheet cell 12,5\\r\\n") << u"12,5\r\n"_s << u"12,5"_s;
        QTest::newRow("two lines 25\\n30") << u"25\n30"_s << u"25"_s;
        QTest::newRow("mac line 25\\r30") << u"25\r30"_s << u"25"_s;
        QTest::newRow("line separator 25\\u2028") << u"25\u2028 30"_s << u"25"_s;
        QTest::newRow("paragraph separator 25\\u2029") << u"25\u2029"_s << u"25"_s;
        // The line that counts is the empty one before the break; the 25 behind it is not looked
        // for.
        QTest::newRow("line break first") << u"\n25"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("tab kept 2\\t5") << u"2\t5"_s << u"2\t5"_s;
        QTest::newRow("next line U+0085 kept") << u"2\u00855"_s << u"2\u00855"_s;
    }
    void firstLine()
    {
        QFETCH(QString, arriving);
        QFETCH(QString, line);
        // The leading :: reaches the function under test, which the slot of the same name hides
        // here. The local arriving keeps the characters alive until the comparison is done.
        const std::u16string_view cut = ::firstLine(view(arriving));
        QCOMPARE(QString::fromUtf16(cut.data(), qsizetype(cut.size())), line);
    }

    void fitsInBox_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("fits");
        // The rows are worked out from the constant, so they still test the edge if the limit
        // changes.
        const int limit = int(maxArrivingLength);
        QTest::newRow("empty box, a whole limit") << 0 << 0 << limit << true;
        QTest::newRow("empty box, one more") << 0 << 0 << limit + 1 << false;
        QTest::newRow("full box, nothing") << limit << 0 << 0 << true;
        QTest::newRow("full box, one more") << limit << 0 << 1 << false;
        QTest::newRow("full box all selected, a whole limit") << limit << limit << limit << true;
        // Selected text counts as already gone: 10 - 5 leaves 5, and limit - 5 more makes exactly
        // the limit. The next row's limit - 4 makes limit + 1 and is refused.
        QTest::newRow("over a selection, just fits") << 10 << 5 << limit - 5 << true;
        QTest::newRow("over a selection, one over") << 10 << 5 << limit - 4 << false;
    }
    void fitsInBox()
    {
        QFETCH(int, length);
        QFETCH(int, selected);
        QFETCH(int, line);
        QFETCH(bool, fits);
        QCOMPARE(::fitsInBox(std::size_t(length), std::size_t(selected), std::size_t(line)), fits);
    }
};

// Only strings and numbers are tested, so no application object is created.
QTEST_APPLESS_MAIN(TestInputFlow)
#include "tst_inputflow.moc"
