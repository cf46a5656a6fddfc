// Message boxes as the user meets them: centred on the screen as they are laid out, whatever
// their caption and text, wholly reachable where the screen is too small for them, and wide
// enough for their whole caption in the title bar. Runs on Qt's own screen and on small ones,
// below a panel too.
#include "dialogs.h"
#include "modal_guard.h"
#include "program_fixture.h"
#include "testmain.h"

#include <QLabel>
#include <QProxyStyle>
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

// The box's text and its OK button as they are drawn while it is open.
struct Drawn
{
    QImage text;
    QImage button;
    int captionWidth = 0; // of the button's caption, in its font
};

Drawn shownBox(const QString &text)
{
    Drawn drawn;
    ModalGuard guard;
    guard.inspect = [&](QWidget *widget) {
        auto *box = static_cast<QMessageBox *>(widget);
        drawn.text = box->findChild<QLabel *>(u"qt_msgbox_label"_s)->grab().toImage();
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        drawn.button = ok->grab().toImage();
        drawn.captionWidth =
            ok->fontMetrics().boundingRect(QString(ok->text()).remove(u'&')).width();
    };
    showMessage(nullptr, u"natoceni"_s, text);
    return drawn;
}

// The rows from the top of the highest letter to the foot of the lowest, in a picture of text
// on an even ground.
int inkHeight(const QImage &image)
{
    const QRgb ground = image.pixel(0, 0);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != ground) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// A desktop's style, such as some desktops have, that gives the buttons of dialogs icons.
class IconsOnDialogButtons : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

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
    void textAsLargeAsTheWindows();
    void okButtonWithoutAnIcon();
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

void TestDialogs::textAsLargeAsTheWindows()
{
    const QString text = u"Musí být zadáno číslo"_s;
    program::start();
    auto *inWindow = new QLabel(text, Form1);
    inWindow->adjustSize();
    const int windowText = inkHeight(inWindow->grab().toImage());
    program::stop();
    QVERIFY(windowText > 0);
    QCOMPARE(inkHeight(shownBox(text).text), windowText);
}

void TestDialogs::okButtonWithoutAnIcon()
{
    // On a desktop whose style gives dialogs' buttons icons too, the button shows its caption
    // and nothing beside it.
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new IconsOnDialogButtons(style));
    const Drawn drawn = shownBox(u"Musí být zadáno číslo"_s);
    QApplication::setStyle(style);
    const QImage &shown = drawn.button;
    QVERIFY(!shown.isNull());
    // What is drawn dark within the button's frame.
    int left = shown.width();
    int right = -1;
    for (int y = 2; y < shown.height() - 2; ++y) {
        for (int x = 2; x < shown.width() - 2; ++x) {
            if (shown.pixelColor(x, y).lightness() < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY(right >= left);
    QVERIFY2(right - left + 1 <= drawn.captionWidth + 2,
             qPrintable(u"%1 px drawn where the caption takes %2"_s.arg(right - left + 1)
                            .arg(drawn.captionWidth)));
}

NATOCENI_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
