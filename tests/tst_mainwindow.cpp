// The main window as laid out, and the order in which it leads the user: what can be operated
// in each state, where the keyboard focus goes, and what the keys and clicks do.
#include "caption_check.h"
#include "program_fixture.h"
#include "testmain.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>

#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace program;

namespace {

// Gives null for a name the form does not have; the callers use the result unchecked, so they must
// pass names that exist.
QWidget *control(const char *name)
{
    return Form1->findChild<QWidget *>(QString::fromLatin1(name));
}

// The names come out in the order of the list below, not in the order of enabling, so an expected
// list must keep that order too: Button4, for one, stands before Button3. The list has 11 names,
// hence a size of 11 means that everything can be operated. The read-only result boxes count as
// enabled.
QStringList enabledControls()
{
    QStringList names;
    for (const char *name :
         {"rgTyp", "rgKladka", "rgMereni", "edVzdalenost", "Button1", "Button2", "edMaxNatoceni",
          "edDoporuceneNatoceni", "Button4", "Button3", "Button5"}) {
        if (control(name)->isEnabled())
            names << QString::fromLatin1(name);
    }
    return names;
}

// A control by the name a user would give it, which the window map uses too: a radio item by its
// group's name and its caption.
QString userName(QWidget *w)
{
    // The name is built from the item's direct parent, which therefore has to be the group itself:
    // "4x65" in rgKladka becomes "rgKladka/4x65".
    if (auto *item = qobject_cast<QRadioButton *>(w))
        return w->parentWidget()->objectName() + u'/' + item->text();
    return w->objectName();
}

// The control that has the keyboard focus.
QString focused()
{
    QWidget *w = QApplication::focusWidget();
    return w ? userName(w) : QString();
}

// The map of the window that the scripts click it by (tools/window-map), derived from the form
// when the test is built: name -> {"point": [x, y], "rect": [x, y, width, height]}.
QJsonObject windowMap()
{
    // A map that is missing stops the whole run. One that does not parse gives an empty object,
    // which windowMapHasEveryControl() then fails on at the first control it looks up.
    QFile file(u":/window-map.json"_s);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the window map is not built into the test");
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test and each of its data rows, so no choice
    // or typed number carries over. The _data functions run before init(), so they must not touch
    // Form1.
    void init() { start(); }
    void cleanup() { stop(); }

    void window();
    void centredOnTheScreen();
    void geometry_data();
    void geometry();
    void radioItems_data();
    void radioItems();
    void windowMap_data();
    void windowMap();
    void windowMapHasEveryControl();
    void fonts_data();
    void fonts();
    void captionsDrawnWhole_data();
    void captionsDrawnWhole();
    void captionColours_data();
    void captionColours();

    void startState();
    void guidedOrder();
    void laterChoicesChangeNothingElse();
    void clearMeasuredValue();
    void tabOrder();
    void arrowKeys_data();
    void arrowKeys();
    void arrowKeysShowTheFocus();
    void clicksThatSelectNothing();
    void pressLetGoBesideAnItem_data();
    void pressLetGoBesideAnItem();
    void keysOnButtons();
    void escapeDoesNothing();
    void resultBoxesAreReadOnly();
    void focusedBoxShowsIt_data();
    void focusedBoxShowsIt();
    void textInsideTheBevel();
};

void TestMainWindow::window()
{
    // The title and size limits are read from the QWindow, not from the widget, as that is where
    // the platform takes them from.
    QCOMPARE(Form1->windowHandle()->title(), u"Maximální natočení převáděcí kladky"_s);
    QCOMPARE(Form1->size(), QSize(649, 617));
    // Its size is fixed: the window system is told so.
    QCOMPARE(Form1->windowHandle()->minimumSize(), QSize(649, 617));
    QCOMPARE(Form1->windowHandle()->maximumSize(), QSize(649, 617));
    // Desktops find the menu entry and icon, and on Wayland the window's app_id, by the name
    // of the desktop file the package installs.
    QCOMPARE(QGuiApplication::desktopFileName() + u".desktop"_s,
             QFileInfo(QStringLiteral(NATOCENI_DESKTOP_FILE)).fileName());
    // The names agreeing is not enough: without this check, a path to a file that is not there
    // would pass.
    QVERIFY(QFileInfo::exists(QStringLiteral(NATOCENI_DESKTOP_FILE)));
}

void TestMainWindow::centredOnTheScreen()
{
    // The place the window's client area asks for, which the offscreen platform, having no
    // window manager, keeps: equal margins on both sides, to the pixel. A window manager then
    // draws its frame around the client area placed so.
    const QRect area = Form1->screen()->availableGeometry();
    // Both rectangles are in screen coordinates, and QRect's right() and bottom() name the last
    // pixel inside, for the area and the window alike, so the margins compare without a
    // correction.
    const QRect window = Form1->geometry();
    QVERIFY2(area.contains(window), "the offscreen screen is too small for the window");
    const int left = window.left() - area.left();
    const int right = area.right() - window.right();
    const int top = window.top() - area.top();
    const int bottom = area.bottom() - window.bottom();
    // One pixel of difference is allowed for an odd remainder: in an area 800 wide, 800 - 649 =
    // 151 can only be split into 75 and 76.
    QVERIFY2(std::abs(left - right) <= 1,
             qPrintable(QStringLiteral("%1 | %2").arg(left).arg(right)));
    QVERIFY2(std::abs(top - bottom) <= 1,
             qPrintable(QStringLiteral("%1 | %2").arg(top).arg(bottom)));
}

// The direction in which a label may exceed its planned rectangle; None asks for exactly that
// rectangle. It passes through the data table as an int and is cast back in geometry().
enum class Growth { None, Rightwards, Leftwards };

void TestMainWindow::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("growth");

    // The name serves twice, as the title of the data row and as the object name that geometry()
    // searches for. A row without a caption carries a null string, which compares equal to an
    // empty one.
    auto row = [](const char *name, int x, int y, int w, int h, const QString &caption = {},
                  Growth growth = Growth::None) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(x, y, w, h) << caption
                            << int(growth);
    };
    // A caption grows, where its font needs it, to show the whole text: the result captions
    // to the left, keeping their right edge next to their boxes, the headings to the right;
    // both downwards.
    row("Label4", 177, 455, 279, 24, u"Vypočtené maximální natočení [°]"_s, Growth::Leftwards);
    row("Label5", 184, 415, 272, 24, u"Maximální natočení dle normy [°]"_s, Growth::Leftwards);
    row("Label1", 34, 20, 88, 22, u"Typ kladky"_s, Growth::Rightwards);
    row("Label2", 168, 20, 123, 22, u"Velikost kladky"_s, Growth::Rightwards);
    row("Label3", 318, 20, 117, 22, u"Způsob měření"_s, Growth::Rightwards);
    row("Label6", 480, 25, 147, 22, u"Naměřená hodnota"_s, Growth::Rightwards);
    row("Image1", 25, 528, 133, 56);
    row("rgTyp", 25, 50, 120, 250, u"Typ kladky"_s);
    row("rgKladka", 170, 50, 120, 250, u"Výběr kladky"_s);
    row("rgMereni", 320, 50, 120, 150, u"Měření vzdálenosti"_s);
    row("edVzdalenost", 510, 50, 98, 21, u""_s);
    row("Button1", 510, 94, 100, 50, u"Zadej znovu"_s);
    row("Button2", 320, 320, 297, 70, u"VYPOČTI"_s);
    row("edMaxNatoceni", 470, 456, 145, 21, u""_s);
    row("edDoporuceneNatoceni", 470, 419, 145, 21, u""_s);
    row("Button4", 566, 536, 50, 40, u"Konec"_s);
    row("Button3", 25, 320, 120, 41, u"Zobrazení typu"_s);
    row("Button5", 320, 210, 120, 57, u"Způsob měření"_s);
}

void TestMainWindow::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, caption);
    QFETCH(int, growth);

    QWidget *w = Form1->findChild<QWidget *>(name);
    QVERIFY(w);
    const QRect r = w->geometry();
    if (Growth(growth) == Growth::None) {
        QCOMPARE(r, rect);
    } else {
        // For a growing label the top must match exactly and the planned size is a minimum. If
        // Label4 needed 300 pixels instead of 279, it would have to start at 156, so that its last
        // column stays at 177 + 279 - 1 = 455, clear of the box that begins at 470.
        QCOMPARE(r.top(), rect.top());
        QVERIFY(r.height() >= rect.height());
        QVERIFY(r.width() >= rect.width());
        QVERIFY(r.width() >= w->fontMetrics().horizontalAdvance(caption));
        if (Growth(growth) == Growth::Leftwards)
            QCOMPARE(r.right(), rect.right());
        else
            QCOMPARE(r.left(), rect.left());
    }
    // The caption is read in the way each kind of widget offers it. A widget of none of these
    // kinds is checked for its place alone.
    if (auto *label = qobject_cast<QLabel *>(w))
        QCOMPARE(label->text(), caption);
    else if (auto *group = qobject_cast<TRadioGroup *>(w))
        QCOMPARE(group->title(), caption);
    else if (auto *button = qobject_cast<QPushButton *>(w))
        QCOMPARE(button->text(), caption);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        QCOMPARE(edit->text(), caption);
}

void TestMainWindow::radioItems_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("height");

    // Top and height describe the first item; the others follow without a gap. The five sizes end
    // at 15 + 5 * 46 = 245, inside the group's height of 250.
    QTest::newRow("rgTyp") << u"rgTyp"_s << QStringList{u"Typ A"_s, u"Typ B"_s} << 14 << 116;
    QTest::newRow("rgKladka") << u"rgKladka"_s
                              << QStringList{u"2x55"_s, u"3x55"_s, u"3x65"_s, u"4x65"_s, u"5x65"_s}
                              << 15 << 46;
    QTest::newRow("rgMereni") << u"rgMereni"_s
                              << QStringList{u"Od osy vodítek"_s, u"Od boku kladky"_s} << 14 << 66;
}

void TestMainWindow::radioItems()
{
    QFETCH(QString, group);
    QFETCH(QStringList, captions);
    QFETCH(int, top);
    QFETCH(int, height);

    auto *g = Form1->findChild<TRadioGroup *>(group);
    QCOMPARE(g->items(), captions);
    const QList<QRadioButton *> buttons = items(g);
    QCOMPARE(buttons.size(), captions.size());
    // This also fixes the order of items(): other tests take items(g).at(i) for the item with
    // index i. The geometry is relative to the group, so "4x65", index 3, starts at 15 + 3 * 46 =
    // 153.
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->text(), captions[i]);
        QCOMPARE(buttons[i]->geometry(), QRect(8, top + i * height, 110, height));
    }
}

void TestMainWindow::windowMap_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRect>("rect");

    // The :: picks the helper that reads the map, not the slot of the same name. Each entry
    // becomes a row under its own name, so a failure says which control the scripts would miss.
    const QJsonObject map = ::windowMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QJsonArray p = it->toObject()[u"point"].toArray();
        const QJsonArray r = it->toObject()[u"rect"].toArray();
        QTest::newRow(it.key().toUtf8().constData())
            << it.key() << QPoint(p[0].toInt(), p[1].toInt())
            << QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
    }
}

void TestMainWindow::windowMap()
{
    QFETCH(QString, name);
    QFETCH(QPoint, point);
    QFETCH(QRect, rect);

    // A click at the point lands on the control named, and so does one a few pixels off it.
    QWidget *w = Form1->childAt(point);
    QVERIFY(w);
    QCOMPARE(userName(w), name);
    // Comparing with the same widget, not merely the same name, makes sure the point is at least
    // three pixels away from any edge or neighbour in these four directions.
    for (const QPoint off : {QPoint(-3, 0), QPoint(3, 0), QPoint(0, -3), QPoint(0, 3)})
        QCOMPARE(Form1->childAt(point + off), w);
    // The map counts from the form's corner, whereas an item's position counts from its group's,
    // so it has to be converted: "4x65" at (8, 153) in rgKladka, itself at (170, 50), lies at
    // (178, 203).
    QCOMPARE(QRect(w->mapTo(Form1, QPoint()), w->size()), rect);
}

void TestMainWindow::windowMapHasEveryControl()
{
    const QJsonObject map = ::windowMap();
    // The counterpart of windowMap(), which tests only what the map names and so cannot notice a
    // control left out of it. The search goes down through the groups too, and the radio items are
    // caught as QAbstractButton.
    const QList<QWidget *> controls = Form1->findChildren<QWidget *>();
    for (QWidget *w : controls) {
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w))
            QVERIFY2(map.contains(userName(w)), qPrintable(userName(w)));
    }
}

void TestMainWindow::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");

#ifdef Q_OS_WIN
    const QString sans = u"MS Sans Serif"_s;
    const QString serif = u"Times New Roman"_s;
#else
    const QString sans = u"Liberation Sans"_s;
    const QString serif = u"Liberation Serif"_s;
#endif
    QTest::newRow("TForm1") << u"TForm1"_s << sans << 11;
    QTest::newRow("Button2") << u"Button2"_s << sans << 11;
    QTest::newRow("rgMereni") << u"rgMereni"_s << sans << 11;
    QTest::newRow("Label4") << u"Label4"_s << sans << 20;
    QTest::newRow("Label5") << u"Label5"_s << sans << 20;
    for (const char *heading : {"Label1", "Label2", "Label3", "Label6"})
        QTest::newRow(heading) << QString::fromLatin1(heading) << serif << 20;
}

void TestMainWindow::fonts()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixels);

    // "TForm1" stands for the form itself, which findChild() would not return, since it searches
    // only below the form.
    QWidget *w = name == u"TForm1" ? Form1 : Form1->findChild<QWidget *>(name);
    QVERIFY(w);
    // QFontInfo tells which font is really used, where QFont would repeat the one asked for. A
    // family that is not installed and gets substituted therefore fails here.
    const QFontInfo info(w->font());
    QCOMPARE(info.family(), family);
    QCOMPARE(info.pixelSize(), pixels);
}

void TestMainWindow::captionsDrawnWhole_data()
{
    QTest::addColumn<QString>("name");
    // The same six labels that geometry_data() lets grow, since their width depends on the font.
    for (const char *name : {"Label1", "Label2", "Label3", "Label6", "Label4", "Label5"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestMainWindow::captionsDrawnWhole()
{
    QFETCH(QString, name);
    verifyCaptionDrawnWhole(Form1->findChild<TLabel *>(name));
}

void TestMainWindow::captionColours_data()
{
    QTest::addColumn<bool>("buttonTextRed");
    QTest::newRow("default palette") << false;
    // Where the button-text colour is not the window-text colour, a caption drawn in the
    // wrong one shows.
    QTest::newRow("red button text") << true;
}

void TestMainWindow::captionColours()
{
    QFETCH(bool, buttonTextRed);

    const QPalette original = QApplication::palette();
    if (buttonTextRed) {
        QPalette p = original;
        p.setColor(QPalette::ButtonText, Qt::red);
        QApplication::setPalette(p);
    }
    const QImage window = Form1->grab().toImage();
    // The palette is put back before the first check: a failing QVERIFY or QCOMPARE returns at
    // once, and the red button text would otherwise stay for the tests that follow. The picture
    // already taken keeps its colours.
    QApplication::setPalette(original);

    // Counts the pixels in a label's rectangle that satisfy the given test. The rectangle is used
    // directly as image coordinates, which holds because the label lies on the form itself and as
    // long as the picture has one pixel per unit, that is, without display scaling.
    auto count = [&](const QWidget *label, auto plainly) {
        int n = 0;
        const QRect r = label->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x)
                n += plainly(QColor(window.pixel(x, y))) ? 1 : 0;
        }
        return n;
    };
    // Only nearly pure colour counts. A smoothed edge pixel does not: red mixed half and half with
    // a light grey of 240 has about 120 in green and blue, well above 60.
    auto red = [](QColor c) { return c.red() >= 200 && c.green() <= 60 && c.blue() <= 60; };
    auto blue = [](QColor c) { return c.blue() >= 200 && c.red() <= 60 && c.green() <= 60; };

    // The lower bound is loose because the number of inked pixels varies with the font, while the
    // wrong colour must not occur at all.
    QVERIFY(count(Form1->Label5, red) > 50);
    QCOMPARE(count(Form1->Label5, blue), 0);
    QVERIFY(count(Form1->Label4, blue) > 50);
    QCOMPARE(count(Form1->Label4, red), 0);
    for (const TLabel *heading : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label6}) {
        QCOMPARE(count(heading, red), 0);
        QCOMPARE(count(heading, blue), 0);
    }
}

void TestMainWindow::startState()
{
    QCOMPARE(enabledControls(), (QStringList{u"rgTyp"_s, u"Button1"_s, u"edMaxNatoceni"_s,
                                             u"edDoporuceneNatoceni"_s, u"Button4"_s}));
    for (TRadioGroup *g : {Form1->rgTyp, Form1->rgKladka, Form1->rgMereni}) {
        // An index of -1 means that nothing is chosen. The buttons are asked as well, so that a
        // group reporting no choice cannot still show one.
        QCOMPARE(g->itemIndex(), -1);
        for (QRadioButton *b : items(g))
            QVERIFY(!b->isChecked());
    }
    // No radio item is a tab stop yet and the edit box is disabled: "Zadej znovu" has the focus,
    // and Enter presses it.
    QCOMPARE(focused(), u"Button1"_s);
    QSignalSpy clicks(Form1->Button1, &TButton::Click);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(clicks.size(), 1);
}

void TestMainWindow::guidedOrder()
{
    const QStringList always{u"Button1"_s, u"edMaxNatoceni"_s, u"edDoporuceneNatoceni"_s,
                             u"Button4"_s};
    // Each choice opens the next step. The type opens the sizes and Button3, the size opens the
    // ways of measuring, and the way of measuring opens the last three: the edit box, Button2 and
    // Button5, making 8 + 3 = 11.
    clickItem(Form1->rgTyp, 1);
    QCOMPARE(enabledControls(),
             (QStringList{u"rgTyp"_s, u"rgKladka"_s, u"Button1"_s, u"edMaxNatoceni"_s,
                          u"edDoporuceneNatoceni"_s, u"Button4"_s, u"Button3"_s}));
    // The items are asked one by one, because an enabled group may still hold items that were
    // disabled on their own.
    for (QRadioButton *b : items(Form1->rgKladka))
        QVERIFY(b->isEnabled());
    clickItem(Form1->rgKladka, 4);
    QCOMPARE(enabledControls(), (QStringList{u"rgTyp"_s, u"rgKladka"_s, u"rgMereni"_s, u"Button1"_s,
                                             u"edMaxNatoceni"_s, u"edDoporuceneNatoceni"_s,
                                             u"Button4"_s, u"Button3"_s}));
    clickItem(Form1->rgMereni, 0);
    QCOMPARE(enabledControls().size(), 11);
    QCOMPARE(Form1->rgTyp->selectedText(), u"Typ B"_s);
    QCOMPARE(Form1->rgKladka->selectedText(), u"5x65"_s);
    QCOMPARE(Form1->rgMereni->selectedText(), u"Od osy vodítek"_s);
    // The focus stays on the item clicked; it does not jump to the edit box that has just been
    // enabled.
    QCOMPARE(focused(), u"rgMereni/Od osy vodítek"_s);
}

void TestMainWindow::laterChoicesChangeNothingElse()
{
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    typeMeasured(u"25"_s);
    press(Form1->Button2);
    // The spy is set up after the first choices, so it counts only the click below.
    QSignalSpy typeClicks(Form1->rgTyp, &TRadioGroup::Click);

    clickItem(Form1->rgTyp, 1);
    QCOMPARE(typeClicks.size(), 1);
    QCOMPARE(Form1->rgTyp->selectedText(), u"Typ B"_s);
    QCOMPARE(Form1->rgKladka->selectedText(), u"2x55"_s);
    QCOMPARE(Form1->rgMereni->selectedText(), u"Od boku kladky"_s);
    QCOMPARE(Form1->edVzdalenost->text(), u"25"_s);
    // Both results still belong to "Typ A": a later choice neither clears them nor calculates
    // anew. That takes another press of Button2.
    QCOMPARE(Form1->edMaxNatoceni->text(), u"16.76"_s);
    QCOMPARE(Form1->edDoporuceneNatoceni->text(), u"3.05"_s);
    QCOMPARE(enabledControls().size(), 11);
}

void TestMainWindow::clearMeasuredValue()
{
    // Even while the edit box is still disabled.
    Form1->edVzdalenost->setText(u"12"_s);
    press(Form1->Button1);
    QCOMPARE(Form1->edVzdalenost->text(), QString());

    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    typeMeasured(u"25"_s);
    press(Form1->Button2);
    // Only the measured value goes; the results and the choices made must outlast it.
    press(Form1->Button1);
    QCOMPARE(Form1->edVzdalenost->text(), QString());
    QCOMPARE(Form1->edMaxNatoceni->text(), u"16.76"_s);
    QCOMPARE(Form1->edDoporuceneNatoceni->text(), u"3.05"_s);
    QCOMPARE(Form1->rgTyp->selectedText(), u"Typ A"_s);
    QCOMPARE(Form1->rgMereni->selectedText(), u"Od boku kladky"_s);
}

void TestMainWindow::tabOrder()
{
    // Each group chosen twice, by a click or an arrow key: the item chosen first is no tab
    // stop any more.
    choose(u"Typ B"_s, u"2x55"_s, u"Od osy vodítek"_s);
    clickItem(Form1->rgTyp, u"Typ A"_s);
    QTest::keyClick(items(Form1->rgKladka).at(0), Qt::Key_Down);
    clickItem(Form1->rgMereni, u"Od boku kladky"_s);
    // Start from the first group's chosen item, the one tab stop that group has.
    Form1->rgTyp->findChildren<QRadioButton *>().first()->setFocus();
    // There are eleven stops, and the first is repeated as the twelfth entry to show that Tab
    // comes round again. Of each group only the chosen item appears.
    const QStringList forward{u"rgTyp/Typ A"_s,
                              u"rgKladka/3x55"_s,
                              u"rgMereni/Od boku kladky"_s,
                              u"edVzdalenost"_s,
                              u"Button1"_s,
                              u"Button2"_s,
                              u"edMaxNatoceni"_s,
                              u"edDoporuceneNatoceni"_s,
                              u"Button4"_s,
                              u"Button3"_s,
                              u"Button5"_s,
                              u"rgTyp/Typ A"_s};
    QCOMPARE(focused(), forward.first());
    for (int i = 1; i < forward.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), forward[i]);
    }
    // The forward loop ended on the repeated first stop, so the first step back must reach
    // Button5, at index 12 - 2 = 10. Shift+Tab arrives in Qt as Key_Backtab with Shift held, so it
    // is sent that way.
    for (int i = forward.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), forward[i]);
    }
}

void TestMainWindow::arrowKeys_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    QTest::newRow("size down") << u"rgKladka"_s << 1 << int(Qt::Key_Down) << 2;
    QTest::newRow("size right") << u"rgKladka"_s << 1 << int(Qt::Key_Right) << 2;
    QTest::newRow("size up") << u"rgKladka"_s << 1 << int(Qt::Key_Up) << 0;
    QTest::newRow("size left") << u"rgKladka"_s << 1 << int(Qt::Key_Left) << 0;
    // The arrows go round within the group: down from the last size, index 4, leads to 0, and up
    // from 0 leads to 4.
    QTest::newRow("size down wraps") << u"rgKladka"_s << 4 << int(Qt::Key_Down) << 0;
    QTest::newRow("size up wraps") << u"rgKladka"_s << 0 << int(Qt::Key_Up) << 4;
    QTest::newRow("type down wraps") << u"rgTyp"_s << 1 << int(Qt::Key_Down) << 0;
    QTest::newRow("mode up wraps") << u"rgMereni"_s << 0 << int(Qt::Key_Up) << 1;
}

void TestMainWindow::arrowKeys()
{
    QFETCH(QString, group);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);

    choose(u"Typ A"_s, u"2x55"_s, u"Od osy vodítek"_s);
    auto *g = Form1->findChild<TRadioGroup *>(group);
    // The key below goes to whatever has the focus, so the click is needed even where choose() has
    // already selected the item: choose() ends in rgMereni, not in the group under test.
    clickItem(g, from);
    QSignalSpy clicks(g, &TRadioGroup::Click);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(g->itemIndex(), to);
    // One key press must report one choice, not a second one for the item that is deselected. The
    // focus has to move along with the choice, or the next arrow key would start from the old
    // item.
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(QApplication::focusWidget(), items(g).at(to));
}

void TestMainWindow::arrowKeysShowTheFocus()
{
    choose(u"Typ A"_s, u"2x55"_s, u"Od osy vodítek"_s);
    QRadioButton *second = items(Form1->rgKladka).at(1);
    clickItem(Form1->rgKladka, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), second);
    // The item is chosen in all three pictures, so they can differ only by the focus mark.
    const QImage byArrow = second->grab().toImage();
    QTest::keyClick(second, Qt::Key_Tab);
    const QImage unfocused = second->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), second);
    // Tabbing in draws the focus mark; the arrow key draws the same.
    const QImage byTab = second->grab().toImage();
    // Without this check the comparison below would also pass if no focus mark were drawn at all,
    // by arrow or by Tab.
    QVERIFY(byTab != unfocused);
    QCOMPARE(byArrow, byTab);
}

void TestMainWindow::clicksThatSelectNothing()
{
    clickItem(Form1->rgTyp, 0);
    // Set up after the first click, so that anything it counts comes from the attempts below, made
    // on an item already chosen or on parts of the group that are no item.
    QSignalSpy clicks(Form1->rgTyp, &TRadioGroup::Click);
    clickItem(Form1->rgTyp, 0);
    QRadioButton *selected = items(Form1->rgTyp).at(0);
    QTest::mouseClick(selected, Qt::LeftButton, {}, QPoint(5, selected->height() / 2));
    QTest::mouseClick(Form1->rgTyp, Qt::LeftButton, {}, QPoint(3, 5)); // the caption
    // The group is 120 wide, so x = 119 is its last column.
    QTest::mouseClick(Form1->rgTyp, Qt::LeftButton, {}, QPoint(119, 100)); // the frame
    QTest::keyClick(selected, Qt::Key_Space);
    QCOMPARE(clicks.size(), 0);
    QCOMPARE(Form1->rgTyp->itemIndex(), 0);

    // A disabled group takes no click.
    QSignalSpy sizeClicks(Form1->rgMereni, &TRadioGroup::Click);
    // Only a type has been chosen so far, which enables the sizes but not yet this group.
    clickItem(Form1->rgMereni, 0);
    QCOMPARE(sizeClicks.size(), 0);
    QCOMPARE(Form1->rgMereni->itemIndex(), -1);
}

void TestMainWindow::pressLetGoBesideAnItem_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("item");

    // After a choice of "Typ A", then "Typ B".
    QTest::newRow("the item chosen before") << u"rgTyp"_s << u"Typ A"_s;
    QTest::newRow("an item never chosen") << u"rgKladka"_s << u"4x65"_s;
}

void TestMainWindow::pressLetGoBesideAnItem()
{
    QFETCH(QString, group);
    QFETCH(QString, item);

    // The user presses an item, thinks better of it and lets go beside it: nothing is chosen,
    // and what is typed next still goes into the box that had the focus.
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    clickItem(Form1->rgTyp, u"Typ B"_s);
    // Puts the focus into the box, which is still empty because no value has been typed in this
    // test.
    QTest::mouseClick(Form1->edVzdalenost, Qt::LeftButton);
    auto *g = Form1->findChild<TRadioGroup *>(group);
    QRadioButton *pressed = items(g).at(g->items().indexOf(item));
    // The press lands 4 pixels inside the item's right edge, the release 4 pixels left of the
    // item. As items begin at x = 8 in their group, that is x = 4 there: still on the group, but
    // on no item.
    const QPoint on(pressed->width() - 4, pressed->height() / 2);
    const QPoint beside(-4, pressed->height() / 2);
    QTest::mousePress(pressed, Qt::LeftButton, {}, on);
    QTest::mouseMove(pressed, beside);
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, beside);
    // The key goes to the window, which passes it on to the widget with the focus. Sent straight
    // to the box, it would arrive there even if the press had taken the focus away.
    QTest::keyClick(Form1->windowHandle(), Qt::Key_5);
    QCOMPARE(Form1->edVzdalenost->text(), u"5"_s);
    QCOMPARE(Form1->rgTyp->selectedText(), u"Typ B"_s);
    QCOMPARE(Form1->rgKladka->selectedText(), u"2x55"_s);
}

void TestMainWindow::keysOnButtons()
{
    QSignalSpy clicks(Form1->Button1, &TButton::Click);
    QSignalSpy quits(Form1->Button4, &TButton::Click);
    Form1->Button1->setFocus();
    QTest::keyClick(Form1->Button1, Qt::Key_Space);
    // Key_Enter is the key on the number pad and Key_Return the one on the main keyboard; both
    // must work, as must Space.
    QTest::keyClick(Form1->Button1, Qt::Key_Enter);
    QTest::keyClick(Form1->Button1, Qt::Key_Return);
    QCOMPARE(clicks.size(), 3);
    QCOMPARE(quits.size(), 0);
    // Only the focused button answers Enter; no other is marked as the default.
    for (TButton *b : Form1->findChildren<TButton *>())
        QCOMPARE(b->isDefault(), b == Form1->Button1);
}

void TestMainWindow::escapeDoesNothing()
{
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    typeMeasured(u"25"_s);
    // Sent once to the box and once to the form, since either could react to it. The value must
    // stay, the window must stay open, and nothing may be calculated.
    QTest::keyClick(Form1->edVzdalenost, Qt::Key_Escape);
    QTest::keyClick(Form1, Qt::Key_Escape);
    QVERIFY(Form1->isVisible());
    QCOMPARE(Form1->edVzdalenost->text(), u"25"_s);
    QCOMPARE(Form1->edMaxNatoceni->text(), QString());
}

void TestMainWindow::resultBoxesAreReadOnly()
{
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    typeMeasured(u"25"_s);
    press(Form1->Button2);
    TEdit *box = Form1->edMaxNatoceni;
    box->setFocus();
    QCOMPARE(QApplication::focusWidget(), box);
    // Typing, deleting, the keypad's point and both paste shortcuts are tried in turn, and the one
    // comparison at the end covers them together. The clipboard is filled with 99 first, so that a
    // paste that got through would show.
    QTest::keyClicks(box, u"9"_s);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Period, Qt::KeypadModifier);
    QGuiApplication::clipboard()->setText(u"99"_s);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(box->text(), u"16.76"_s);
    // Still, the result can be selected and copied.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    // The clipboard held 99 until now, so finding 16.76 proves that the copy took place.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"16.76"_s);
}

void TestMainWindow::focusedBoxShowsIt_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"edVzdalenost", "edMaxNatoceni", "edDoporuceneNatoceni"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestMainWindow::focusedBoxShowsIt()
{
    QFETCH(QString, name);

    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    QWidget *box = control(qPrintable(name));
    Form1->Button1->setFocus();
    const QImage unfocused = box->grab().toImage();
    // The box is reached by Tab, as a user would reach it. From Button1, edMaxNatoceni is 2 steps
    // away and edVzdalenost, on the way round, 10. The limit of 12 goes past a full round of 11
    // stops and ends the loop if the box is no tab stop.
    for (int tabs = 0; tabs < 12 && QApplication::focusWidget() != box; ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
    const QImage focusedLook = box->grab().toImage();
    QVERIFY(focusedLook != unfocused);
    // The ring inside the bevel, in the highlight colour, on all four sides.
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    // These are the indexes of the last column and row, so w - 2 mirrors column 2 on the left. For
    // the box 98 wide, w is 97 and the right side is looked at in column 95.
    const int w = focusedLook.width() - 1;
    const int h = focusedLook.height() - 1;
    for (const QPoint p :
         {QPoint(2, h / 2), QPoint(w - 2, h / 2), QPoint(w / 2, 2), QPoint(w / 2, h - 2)})
        QCOMPARE(focusedLook.pixelColor(p), highlight);
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != box);
    // After leaving, the box must look exactly as before, with nothing of the ring left behind.
    QCOMPARE(box->grab().toImage(), unfocused);
}

void TestMainWindow::textInsideTheBevel()
{
    // Typed and calculated numbers alike sit clear of the bevel.
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    typeMeasured(u"25"_s);
    press(Form1->Button2);
    // With the focus elsewhere no highlight ring is drawn; in column 2 it would be taken for the
    // start of the text.
    Form1->Button1->setFocus();
    for (TEdit *box : {Form1->edVzdalenost, Form1->edMaxNatoceni}) {
        const QImage shown = box->grab().toImage();
        // A point in the middle of the box's width, close below the upper bevel, gives the
        // background colour that the text is told apart from.
        const QColor ground = shown.pixelColor(shown.width() / 2, 3);
        // Inside the bevel's two rings, the first column where the text is drawn.
        int first = -1;
        // The columns are searched from the left and the search ends at the first one with ink;
        // the two outermost columns and rows on each side are left out as bevel.
        for (int x = 2; x < shown.width() - 2 && first < 0; ++x) {
            for (int y = 2; y < shown.height() - 2; ++y) {
                if (shown.pixelColor(x, y) != ground) {
                    first = x;
                    break;
                }
            }
        }
        // Two clear columns between the bevel and where the first digit's ink starts.
        const int bearing = box->fontMetrics().boundingRect(box->text()).left();
        QVERIFY2(first >= 0, qPrintable(box->objectName()));
        QCOMPARE(first - bearing, 4);
    }
}

NATOCENI_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
