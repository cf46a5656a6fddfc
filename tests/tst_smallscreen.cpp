// On a screen smaller than the windows (640 × 480 for this test, also below a top panel, and one
// narrower than the main window but just tall enough for it): every window fits on it with its
// close box, its content scrolls wholly into view, and every control of the main window can be
// reached and used from the keyboard, from the start.
#include "Unit2.h"
#include "modal_guard.h"
#include "program_fixture.h"
#include "testmain.h"
#include "windowing.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace program;

namespace {

// The control is wholly inside the part of its window that is shown.
bool wholeInView(const QWidget *control)
{
    return control->visibleRegion().boundingRect() == control->rect();
}

} // namespace

class TestSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void mainWindowFits();
    void wholeMainWindowScrollsIntoView();
    void focusAtStart();
    void everyControlReachable();
    void pictureWindowFits();
};

void TestSmallScreen::mainWindowFits()
{
    const QRect area = availableArea(Form1);
    QVERIFY2(area.contains(Form1->frameGeometry()),
             qPrintable(u"frame %1 × %2 at %3,%4"_s.arg(Form1->frameGeometry().width())
                            .arg(Form1->frameGeometry().height())
                            .arg(Form1->frameGeometry().x())
                            .arg(Form1->frameGeometry().y())));
    // Still a fixed size: the window manager offers no resizing.
    QCOMPARE(Form1->minimumSize(), Form1->maximumSize());
}

void TestSmallScreen::wholeMainWindowScrollsIntoView()
{
    auto *scroller = Form1->findChild<QScrollArea *>();
    QVERIFY2(scroller && scroller->isVisible(), "the main window does not scroll");
    QWidget *content = scroller->widget();
    // Each bar moved to its end, as its Home and End keys move it, brings a corner of the
    // window's content into view.
    for (const auto action : {QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderToMaximum}) {
        for (QScrollBar *bar : {scroller->horizontalScrollBar(), scroller->verticalScrollBar()})
            bar->triggerAction(action);
        const QPoint corner = action == QAbstractSlider::SliderToMinimum
                                  ? QPoint(0, 0)
                                  : QPoint(content->width() - 1, content->height() - 1);
        QVERIFY2(content->visibleRegion().contains(corner),
                 qPrintable(u"corner %1,%2 out of view"_s.arg(corner.x()).arg(corner.y())));
    }
}

void TestSmallScreen::focusAtStart()
{
    // As on a screen of any size: "Zadej znovu" has the focus, and Enter presses it.
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);
    QSignalSpy clicks(Form1->Button1, &TButton::Click);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(clicks.size(), 1);
}

void TestSmallScreen::everyControlReachable()
{
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    typeMeasured(u"25"_s);
    // Tab on to "VYPOČTI", lower down than the screen reaches.
    QWidget *const order[] = {Form1->edVzdalenost, Form1->Button1, Form1->Button2};
    for (QWidget *control : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control);
        QVERIFY2(wholeInView(control), qPrintable(control->objectName()));
    }
    QTest::keyClick(Form1->Button2, Qt::Key_Space);
    for (QWidget *control : std::initializer_list<QWidget *>{
             Form1->edMaxNatoceni, Form1->edDoporuceneNatoceni, Form1->Button4}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control);
        QVERIFY2(wholeInView(control), qPrintable(control->objectName()));
    }
    QCOMPARE(Form1->edMaxNatoceni->text(), u"16.76"_s);
    // Back up to the top, where the choices are.
    for (int tabs = 0; tabs < 12 && QApplication::focusWidget() != items(Form1->rgTyp).at(0);
         ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(wholeInView(items(Form1->rgTyp).at(0)));
}

void TestSmallScreen::pictureWindowFits()
{
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    QRect frame;
    bool cornerShown = false;
    ModalGuard guard;
    guard.inspect = [&](QWidget *window) {
        QTRY_VERIFY(availableArea(window).contains(window->frameGeometry()));
        frame = window->frameGeometry();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(QApplication::focusWidget());
        // The arrow keys scroll to the picture's far corner.
        for (int i = 0; i < 100; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        }
        const QPoint corner(Form2->Image1->width() - 1, Form2->Image1->height() - 1);
        cornerShown = Form2->Image1->visibleRegion().contains(corner);
    };
    press(Form1->Button3);
    QCOMPARE(guard.seen.size(), 1);
    QVERIFY2(availableArea(Form1).contains(frame),
             qPrintable(u"frame %1 × %2"_s.arg(frame.width()).arg(frame.height())));
    QVERIFY(cornerShown);
}

NATOCENI_TEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
