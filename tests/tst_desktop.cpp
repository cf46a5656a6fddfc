// What only a window manager shows: where the windows land, which window owns which, what a
// minimised picture window leaves behind, and the real keyboard and mouse of an X server. Runs
// on an X server with openbox (packaging/debian/check-desktop starts both), never offscreen; the
// windows' places and properties are read from the X server with xwininfo and xprop, and keys and
// clicks are sent through it with xdotool.
#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "locale_check.h"
#include "modal_guard.h"
#include "program_fixture.h"
#include "testmain.h"
#include "windowing.h"

#include <QClipboard>
#include <QCursor>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace Qt::StringLiterals;
using namespace program;

namespace {

// How long the window manager may take to answer what a test asked of it: seconds on a busy
// machine, so the bound only keeps a test that is never answered from hanging. What it does in
// the same step for another window follows at once, whatever the load; the little room left
// is for the order in which the X server hands the events on.
constexpr int windowManagerAnswer = 60000;
constexpr int sameStep = 2000;

// Runs an X client while the program's own event loop goes on: xdotool --sync waits for what
// the program does in answer.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    QDeadlineTimer deadline(10000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(5);
    if (process.state() != QProcess::NotRunning || process.exitCode() != 0)
        qWarning("%s %s failed: %s", qPrintable(program), qPrintable(arguments.join(u' ')),
                 process.readAllStandardError().constData());
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString hexId(const QWidget *window)
{
    return u"0x"_s + QString::number(quint64(window->winId()), 16);
}

// The first four numbers of a property that xprop, given these arguments, prints as
// "NAME(CARDINAL) = 1, 2, 3, 4"; none where the property is not set.
QList<int> fourCardinals(const QStringList &arguments)
{
    const QRegularExpressionMatch m =
        QRegularExpression(uR"(= (\d+), (\d+), (\d+), (\d+))"_s).match(run(u"xprop"_s, arguments));
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
            m.captured(4).toInt()};
}

// A window as the X server has it, in Qt's own pixels, which the screen's scale makes larger
// on the X server: its client area, and its frame once the window manager has put one round it
// (_NET_FRAME_EXTENTS); an empty frame until then. `outer` is the frame, or the client area
// until there is one, in the X server's pixels: scaled, Qt's pixels round them, and a frame
// wholly on the screen can round to one that is not.
struct Placed
{
    QRect client;
    QRect frame;
    QRect outer;
};

Placed placed(const QWidget *window)
{
    const QString info = run(u"xwininfo"_s, {u"-id"_s, hexId(window)});
    auto field = [&](const QString &name) {
        const QRegularExpression re(name + uR"(:\s+(-?\d+))"_s);
        return re.match(info).captured(1).toInt();
    };
    Placed p;
    const qreal scale = window->devicePixelRatioF();
    auto logical = [scale](int x, int y, int width, int height) {
        return QRect(qRound(x / scale), qRound(y / scale), qRound(width / scale),
                     qRound(height / scale));
    };
    const QRect client(field(u"Absolute upper-left X"_s), field(u"Absolute upper-left Y"_s),
                       field(u"Width"_s), field(u"Height"_s));
    p.client = logical(client.x(), client.y(), client.width(), client.height());
    p.outer = client;
    const QList<int> extents = fourCardinals({u"-id"_s, hexId(window), u"_NET_FRAME_EXTENTS"_s});
    if (!extents.isEmpty()) {
        const QRect frame = client.adjusted(-extents[0], -extents[2], extents[1], extents[3]);
        p.frame = logical(frame.x(), frame.y(), frame.width(), frame.height());
        p.outer = frame;
    }
    return p;
}

// The part of the screen the window manager leaves to windows, in the X server's pixels.
QRect workArea()
{
    const QList<int> area = fourCardinals({u"-root"_s, u"_NET_WORKAREA"_s});
    return area.isEmpty() ? QRect() : QRect(area[0], area[1], area[2], area[3]);
}

// Whether the window is wholly within the work area, on the X server's pixels.
bool whollyOnScreen(const Placed &p, QString *why)
{
    const QRect area = workArea();
    *why = u"%1 × %2 at %3,%4 on a work area of %5 × %6 at %7,%8 (X server pixels)"_s
               .arg(p.outer.width())
               .arg(p.outer.height())
               .arg(p.outer.left())
               .arg(p.outer.top())
               .arg(area.width())
               .arg(area.height())
               .arg(area.left())
               .arg(area.top());
    return !area.isEmpty() && area.contains(p.outer);
}

// Waits until the window manager has framed the window and the frame has stopped moving.
Placed settled(const QWidget *window)
{
    Placed last;
    for (int tries = 0; tries < 100; ++tries) {
        const Placed now = placed(window);
        if (!now.frame.isEmpty() && now.frame == last.frame)
            return now;
        last = now;
        QTest::qWait(50);
    }
    return last;
}

bool viewable(const QWidget *window)
{
    return run(u"xwininfo"_s, {u"-id"_s, hexId(window)}).contains(u"IsViewable"_s);
}

QString transientFor(const QWidget *window)
{
    const QString text = run(u"xprop"_s, {u"-id"_s, hexId(window), u"WM_TRANSIENT_FOR"_s});
    return QRegularExpression(u"# (0x[0-9a-f]+)"_s).match(text).captured(1);
}

// Runs `check` on the modal window that `open` shows, once the window manager has mapped it,
// then closes that window.
void whileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &check)
{
    const ExpectingModal expecting;
    bool checked = false;
    QTimer::singleShot(0, [&] {
        QWidget *modal = nullptr;
        QTRY_VERIFY((modal = QApplication::activeModalWidget()) != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        check(modal);
        checked = true;
        closeAsUser(modal);
    });
    open();
    QVERIFY(checked);
}

// Every window is wholly on the screen, its close box too. One that fits as it was laid out is
// placed as `placedAsWritten` checks; one that does not is made to fit, and its content
// scrolls.
void verifyReachable(const QWidget *window, const Placed &p,
                     const std::function<void()> &placedAsWritten)
{
    // Now and then openbox has not yet told a message box its frame; its client area must
    // be on the screen then.
    QString why;
    QVERIFY2(whollyOnScreen(p, &why), qPrintable(why));
    if (!window->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly))
        placedAsWritten();
}

void verifyCentredOnScreen(const Placed &p)
{
    const QPoint off = p.client.center() - availableArea(Form1).center();
    QVERIFY2(qAbs(off.x()) <= 3 && qAbs(off.y()) <= 3,
             qPrintable(u"client area %1 px across, %2 px down from the centre"_s.arg(off.x()).arg(
                 off.y())));
}

// The name the running window manager gives itself.
QString windowManager()
{
    const QString check = run(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s});
    const QString id = QRegularExpression(u"# (0x[0-9a-f]+)"_s).match(check).captured(1);
    const QString name = run(u"xprop"_s, {u"-id"_s, id, u"_NET_WM_NAME"_s});
    return QRegularExpression(u"\"(.*)\""_s).match(name).captured(1);
}

TForm *pictureWindow(const QString &caption)
{
    for (TForm *f : {static_cast<TForm *>(Form2), static_cast<TForm *>(Form3),
                     static_cast<TForm *>(Form6), static_cast<TForm *>(Form7)}) {
        if (f->windowTitle() == caption)
            return f;
    }
    return nullptr;
}

void openPicture(const QString &caption)
{
    if (caption.startsWith(u"Typ"_s)) {
        clickItem(Form1->rgTyp, caption);
        press(Form1->Button3);
    } else {
        clickItem(Form1->rgMereni, caption);
        press(Form1->Button5);
    }
}

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { stop(); }

    void mainWindowPlacement();
    void shownWindowsTakeTheKeyboard();
    void everyControlOnScreen();
    void onlyACloseBox_data();
    void onlyACloseBox();
    void closeBoxClosesAPictureWindow();
    void pictureWindows_data();
    void pictureWindows();
    void minimisingAPictureWindow();
    void messageBoxes_data();
    void messageBoxes();
    void keypadDecimalKey();
    void middleClickPastesTheFirstLine();
};

void TestDesktop::initTestCase()
{
    requireProcessLocale();
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    QVERIFY2(run(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s}).contains(u"window id"_s),
             "no window manager runs on this display");
}

void TestDesktop::init()
{
    start();
    settled(Form1);
}

void TestDesktop::mainWindowPlacement()
{
    verifyReachable(Form1, settled(Form1), [] { verifyCentredOnScreen(placed(Form1)); });
}

void TestDesktop::shownWindowsTakeTheKeyboard()
{
    // Keys go to the window that has the X server's focus. Where the window manager leaves
    // new windows without it, the program must ask for it, or the user types into the void.
    const auto enterClears = [] {
        Form1->edVzdalenost->setText(u"25"_s);
        run(u"xdotool"_s, {u"key"_s, u"Return"_s});
        QTRY_COMPARE_WITH_TIMEOUT(Form1->edVzdalenost->text(), QString(), sameStep);
    };
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);
    enterClears();

    clickItem(Form1->rgTyp, u"Typ A"_s);
    for (int showing = 1; showing <= 2; ++showing) {
        whileModal([] { press(Form1->Button3); },
                   [showing](QWidget *window) {
                       QTRY_VERIFY2(window->isActiveWindow(),
                                    qPrintable(u"showing %1"_s.arg(showing)));
                   });
    }
    QTRY_VERIFY(Form1->isActiveWindow());
    Form1->Button1->setFocus();
    enterClears();
}

void TestDesktop::everyControlOnScreen()
{
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    typeMeasured(u"25"_s);
    press(Form1->Button2);
    settled(Form1);
    const QRect area = availableArea(Form1);
    QWidget *const first = QApplication::focusWidget();
    QVERIFY(first);
    QStringList reached;
    do {
        QWidget *control = QApplication::focusWidget();
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        const QString name = control->objectName().isEmpty() ? control->parentWidget()->objectName()
                                                             : control->objectName();
        QVERIFY2(area.contains(onScreen)
                     && control->visibleRegion().boundingRect() == control->rect(),
                 qPrintable(name));
        reached << name;
        QTest::keyClick(control, Qt::Key_Tab);
    } while (QApplication::focusWidget() != first && reached.size() < 20);
    for (const char *name :
         {"rgTyp", "rgKladka", "rgMereni", "edVzdalenost", "Button1", "Button2", "edMaxNatoceni",
          "edDoporuceneNatoceni", "Button3", "Button4", "Button5"})
        QVERIFY2(reached.contains(QString::fromLatin1(name)), name);
}

void TestDesktop::onlyACloseBox_data()
{
    QTest::addColumn<QString>("caption");
    for (const char *caption :
         {"Maximální natočení převáděcí kladky", "Typ A", "Typ B", "Od osy vodítek"})
        QTest::newRow(caption) << QString::fromUtf8(caption);
}

void TestDesktop::onlyACloseBox()
{
    QFETCH(QString, caption);

    // What the program asks of any window manager (the Motif hints: flags, functions,
    // decorations) and what openbox then allows.
    enum { Functions = 1, Decorations = 2 };
    enum {
        FuncAll = 1,
        FuncResize = 2,
        FuncMove = 4,
        FuncMinimize = 8,
        FuncMaximize = 16,
        FuncClose = 32
    };
    enum { DecorAll = 1, DecorMinimize = 32, DecorMaximize = 64 };
    auto verifyHints = [](const QWidget *window) {
        const QString motif = run(u"xprop"_s, {u"-id"_s, hexId(window), u"_MOTIF_WM_HINTS"_s});
        const QStringList fields = motif.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
        QVERIFY2(fields.size() >= 3, qPrintable(motif));
        const uint flags = fields[0].trimmed().toUInt(nullptr, 16);
        const uint functions = fields[1].trimmed().toUInt(nullptr, 16);
        const uint decorations = fields[2].trimmed().toUInt(nullptr, 16);
        QVERIFY((flags & Functions) && (flags & Decorations));
        // Qt asks for resizing too; the fixed size is what keeps it from the user.
        QCOMPARE(functions & (FuncAll | FuncMinimize | FuncMaximize), 0u);
        QCOMPARE(functions & (FuncMove | FuncClose), uint(FuncMove | FuncClose));
        QCOMPARE(decorations & (DecorAll | DecorMinimize | DecorMaximize), 0u);

        const QString allowed =
            run(u"xprop"_s, {u"-id"_s, hexId(window), u"_NET_WM_ALLOWED_ACTIONS"_s});
        QVERIFY2(allowed.contains(u"_NET_WM_ACTION_CLOSE"_s), qPrintable(allowed));
        QStringList refused = {u"_NET_WM_ACTION_MAXIMIZE_HORZ"_s, u"_NET_WM_ACTION_MAXIMIZE_VERT"_s,
                               u"_NET_WM_ACTION_RESIZE"_s};
        // openbox offers minimising (and draws its box) whatever a window asks; mutter
        // follows the hints.
        if (windowManager() == u"Mutter")
            refused << u"_NET_WM_ACTION_MINIMIZE"_s;
        for (const QString &action : refused)
            QVERIFY2(!allowed.contains(action), qPrintable(allowed));
    };
    if (caption == Form1->windowTitle()) {
        verifyHints(Form1);
        return;
    }
    choose(u"Typ A"_s, u"2x55"_s, u"Od osy vodítek"_s);
    whileModal([&] { openPicture(caption); },
               [&](QWidget *window) {
                   settled(window);
                   verifyHints(window);
               });
}

void TestDesktop::closeBoxClosesAPictureWindow()
{
    // openbox draws the close box rightmost in the title bar.
    choose(u"Typ A"_s, u"2x55"_s, u"Od osy vodítek"_s);
    const ExpectingModal expecting;
    bool closed = false;
    QTimer::singleShot(0, [&] {
        QWidget *window = nullptr;
        QTRY_VERIFY((window = QApplication::activeModalWidget()) != nullptr);
        const Placed p = settled(window);
        const int titleHeight = p.client.top() - p.frame.top();
        const qreal scale = window->devicePixelRatioF();
        const QPoint closeBox =
            QPoint(p.frame.right() - titleHeight / 2, p.frame.top() + titleHeight / 2) * scale;
        run(u"xdotool"_s, {u"mousemove"_s, QString::number(closeBox.x()),
                           QString::number(closeBox.y()), u"click"_s, u"1"_s});
        QTRY_VERIFY(!window->isVisible());
        closed = true;
    });
    QTimer::singleShot(15000, [] {
        if (QWidget *window = QApplication::activeModalWidget())
            window->close();
    });
    press(Form1->Button3);
    QVERIFY(closed);
}

void TestDesktop::pictureWindows_data()
{
    QTest::addColumn<QString>("caption");
    for (const char *caption : {"Typ A", "Typ B", "Od osy vodítek", "Od boku kladky"})
        QTest::newRow(caption) << QString::fromUtf8(caption);
}

void TestDesktop::pictureWindows()
{
    QFETCH(QString, caption);

    choose(u"Typ A"_s, u"2x55"_s, u"Od osy vodítek"_s);
    const Placed main = settled(Form1);
    whileModal([&] { openPicture(caption); },
               [&](QWidget *window) {
                   QCOMPARE(window, pictureWindow(caption));
                   QCOMPARE(transientFor(window), hexId(Form1));
                   const Placed p = settled(window);
                   verifyReachable(window, p, [&] {
                       // Centred over the main window, frame on frame, wherever the screen has room
                       // for it there; elsewhere the window manager moves it, wholly onto the
                       // screen.
                       QRect centred(QPoint(), p.frame.size());
                       centred.moveCenter(main.frame.center());
                       if (!availableArea(Form1).contains(centred))
                           return;
                       // Half a pixel is cut either way; scaled, the X server's whole pixels round
                       // Qt's by up to one more.
                       const int slack = window->devicePixelRatioF() == 1 ? 1 : 2;
                       const QPoint off = p.frame.center() - main.frame.center();
                       QVERIFY2(
                           qAbs(off.x()) <= slack && qAbs(off.y()) <= slack,
                           qPrintable(u"centre %1 px across, %2 px down from the main window's"_s
                                          .arg(off.x())
                                          .arg(off.y())));
                   });
               });
}

void TestDesktop::minimisingAPictureWindow()
{
    choose(u"Typ A"_s, u"2x55"_s, u"Od osy vodítek"_s);
    whileModal([] { press(Form1->Button3); },
               [](QWidget *window) {
                   QWindow *picture = window->windowHandle();
                   QWindow *main = Form1->windowHandle();
                   run(u"xdotool"_s, {u"windowminimize"_s, hexId(window)});
                   QTRY_VERIFY_WITH_TIMEOUT(!picture->isExposed(), windowManagerAnswer);
                   // The main window, which takes no input while the picture is open, goes with
                   // it, in the same step.
                   QTRY_VERIFY_WITH_TIMEOUT(!main->isExposed(), sameStep);
                   QVERIFY(!viewable(window));
                   QVERIFY(!viewable(Form1));
                   // Bringing the main window back brings the picture back over it, active.
                   run(u"xdotool"_s, {u"windowactivate"_s, hexId(Form1)});
                   QTRY_VERIFY_WITH_TIMEOUT(main->isExposed(), windowManagerAnswer);
                   QTRY_VERIFY_WITH_TIMEOUT(picture->isExposed(), sameStep);
                   QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, sameStep);
                   QVERIFY(viewable(Form1));
                   QVERIFY(viewable(window));
               });
}

void TestDesktop::messageBoxes_data()
{
    QTest::addColumn<QString>("measured");
    QTest::addColumn<QPoint>("mainAt");

    for (const auto &[name, measured] : {std::pair{"not a number", "x"}, {"overflow", "1e400"}}) {
        QTest::addRow("%s, main window where it started", name)
            << QString::fromLatin1(measured) << QPoint(-1, -1);
        QTest::addRow("%s, main window top left", name)
            << QString::fromLatin1(measured) << QPoint(10, 30);
        QTest::addRow("%s, main window moved right", name)
            << QString::fromLatin1(measured) << QPoint(400, 200);
    }
}

void TestDesktop::messageBoxes()
{
    QFETCH(QString, measured);
    QFETCH(QPoint, mainAt);

    if (mainAt != QPoint(-1, -1)) {
        if (!availableArea(Form1).contains(QRect(mainAt, settled(Form1).frame.size())))
            QSKIP("the main window takes the whole screen: there is no room to move it");
        // Before Qt has heard of the frame it places the client area there instead.
        Form1->move(mainAt);
        QTRY_VERIFY(settled(Form1).frame.topLeft() == mainAt
                    || placed(Form1).client.topLeft() == mainAt);
    }
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    Form1->edVzdalenost->setText(measured);
    whileModal([] { press(Form1->Button2); },
               [](QWidget *box) {
                   QVERIFY(qobject_cast<QMessageBox *>(box));
                   QCOMPARE(transientFor(box), hexId(Form1));
                   const Placed p = settled(box);
                   verifyReachable(box, p, [&] { verifyCentredOnScreen(p); });
               });
}

void TestDesktop::keypadDecimalKey()
{
    // Debian's Czech layout; the X server's own is restored after.
    run(u"setxkbmap"_s, {u"cz"_s});
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    run(u"xdotool"_s, {u"windowactivate"_s, hexId(Form1)});
    QTRY_VERIFY(Form1->isActiveWindow());
    Form1->edVzdalenost->setFocus();
    run(u"xdotool"_s, {u"key"_s, u"KP_1"_s, u"KP_2"_s, u"KP_Decimal"_s, u"KP_5"_s});
    const QString expected = regional(u"12.5"_s);
    QTRY_COMPARE(Form1->edVzdalenost->text(), expected);
    run(u"setxkbmap"_s, {u"us"_s});

    press(Form1->Button2);
    // 12.5 clear of the wall: 7.86° as measured; less the margin, a negative clearance.
    QCOMPARE(Form1->edMaxNatoceni->text(), regional(u"7.86"_s));
    QCOMPARE(Form1->edDoporuceneNatoceni->text(), u"NELZE NATÁČET"_s);
}

void TestDesktop::middleClickPastesTheFirstLine()
{
    QVERIFY(QGuiApplication::clipboard()->supportsSelection());
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    QGuiApplication::clipboard()->setText(u"25\n30\n"_s, QClipboard::Selection);
    run(u"xdotool"_s, {u"windowactivate"_s, hexId(Form1)});
    QTRY_VERIFY(Form1->isActiveWindow());
    const QPoint at = Form1->edVzdalenost->mapToGlobal(Form1->edVzdalenost->rect().center());
    const QPoint device = at * Form1->devicePixelRatioF();
    run(u"xdotool"_s, {u"mousemove"_s, QString::number(device.x()), QString::number(device.y())});
    QTRY_COMPARE(QCursor::pos(), at);
    run(u"xdotool"_s, {u"click"_s, u"2"_s});
    QTRY_COMPARE(Form1->edVzdalenost->text(), u"25"_s);
    // One undo step, as a paste is.
    run(u"xdotool"_s, {u"key"_s, u"ctrl+z"_s});
    QTRY_COMPARE(Form1->edVzdalenost->text(), QString());
    run(u"xdotool"_s, {u"key"_s, u"ctrl+shift+z"_s});
    QTRY_COMPARE(Form1->edVzdalenost->text(), u"25"_s);

    // A result box, read-only, takes nothing; its result stays.
    press(Form1->Button2);
    TEdit *result = Form1->edMaxNatoceni;
    QCOMPARE(result->text(), regional(u"16.76"_s));
    class Releases : public QObject
    {
    public:
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::MouseButtonRelease ? 1 : 0;
            return false;
        }
    } releases;
    result->installEventFilter(&releases);
    // On a small screen the window scrolls; a user scrolls the box into view first.
    if (auto *scroller = Form1->findChild<QScrollArea *>())
        scroller->ensureWidgetVisible(result);
    const QPoint onResult =
        result->mapToGlobal(result->rect().center()) * Form1->devicePixelRatioF();
    run(u"xdotool"_s, {u"mousemove"_s, QString::number(onResult.x()), QString::number(onResult.y()),
                       u"click"_s, u"2"_s});
    QTRY_COMPARE(releases.count, 1);
    QCOMPARE(result->text(), regional(u"16.76"_s));
}

NATOCENI_TEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
