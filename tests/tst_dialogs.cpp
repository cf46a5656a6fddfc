// Message boxes as the user meets them: centred on the screen as they are laid out, whatever
// their caption and text, wholly reachable where the screen is too small for them, and wide
// enough for their whole caption in the title bar. Runs on Qt's own screen and on small ones,
// below a panel too.
#include "dialogs.h"
#include "modal_guard.h"
#include "testmain.h"

#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// The box's frame as it stands while it is open, once the window system has placed it, and
// the width of the caption in the box's font.
QRect shownFrame(const QString &title, const QString &text, int *captionWidth = nullptr)
{
    QRect frame;
    ModalGuard guard;
    guard.inspect = [&](QWidget *box) {
        frame = box->frameGeometry();
        if (captionWidth)
            *captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
    };
    showMessage(nullptr, title, text);
    return frame;
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { StrayModalCatcher::install(); }
    void placement_data();
    void placement();
    void captionFitsBesideTheTitleBarButtons_data();
    void captionFitsBesideTheTitleBarButtons();
};

void TestDialogs::placement_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("the program's message") << u"natoceni"_s << u"Musí být zadáno číslo"_s;
    QTest::newRow("a long text")
        << u"natoceni"_s
        << u"Vkládaný text je příliš dlouhý (víc než 100 000 znaků), hodnota zůstala beze změny"_s;
    // The program file's name, which the user may have changed at will, gives the caption,
    // and the box is made wide enough for all of it.
    QTest::newRow("a long caption") << u"Natocenikladkyprevadecivytahumontaznikamnadvorealtanku"_s
                                    << u"Musí být zadáno číslo"_s;
    QTest::newRow("a caption wider than a small screen")
        << u"Natocenikladkyprevadecivytahumontaznikamnadvorealtankuvesklepe"_s
        << u"Musí být zadáno číslo"_s;
    QTest::newRow("a caption wider than any screen")
        << QString(200, u'W') << u"Musí být zadáno číslo"_s;
    // What the default error display shows of an exception is its message, however many
    // lines it has.
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << u"Řádek %1 zprávy"_s.arg(i);
    QTest::newRow("more lines than a screen holds") << u"natoceni"_s << lines.join(u'\n');
}

void TestDialogs::placement()
{
    QFETCH(QString, title);
    QFETCH(QString, text);

    const QRect frame = shownFrame(title, text);
    QVERIFY(!frame.isEmpty());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QString where = u"%1 × %2 at %3,%4 on %5 × %6 at %7,%8"_s.arg(frame.width())
                              .arg(frame.height())
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(area.width())
                              .arg(area.height())
                              .arg(area.x())
                              .arg(area.y());
    if (area.contains(frame)) {
        // Half a pixel is cut either way.
        const QPoint off = frame.center() - area.center();
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1, qPrintable(u"off centre: "_s + where));
        return;
    }
    // Too large: its title bar and left edge on the screen, and whatever fits wholly.
    QVERIFY2(frame.left() >= area.left() && frame.top() >= area.top(), qPrintable(where));
    if (frame.width() <= area.width())
        QVERIFY2(frame.right() <= area.right(), qPrintable(where));
    if (frame.height() <= area.height())
        QVERIFY2(frame.bottom() <= area.bottom(), qPrintable(where));
}

void TestDialogs::captionFitsBesideTheTitleBarButtons_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("the program's name") << u"natoceni"_s;
    QTest::newRow("longer than the message") << u"Natocenikladkyprevadecivytahu"_s;
}

void TestDialogs::captionFitsBesideTheTitleBarButtons()
{
    QFETCH(QString, title);

    // Window managers draw the caption in a font of their own, which may be half as wide
    // again, beside their buttons, which may take 120 pixels: the whole caption shows there
    // still, without being cut short.
    int captionWidth = 0;
    const QRect frame = shownFrame(title, u"Musí být zadáno číslo"_s, &captionWidth);
    const int needed = captionWidth * 3 / 2 + 120;
    QVERIFY2(frame.width() >= needed,
             qPrintable(u"%1 px wide, the caption needs %2"_s.arg(frame.width()).arg(needed)));
}

NATOCENI_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
