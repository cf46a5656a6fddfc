// On a screen scaled by Qt (QT_SCALE_FACTOR=2 for this test) every position, size and font
// scales with it, but the pictures keep their own pixel size.
#include "Unit6.h"
#include "caption_check.h"
#include "program_fixture.h"
#include "testmain.h"

#include <QFontInfo>

using namespace Qt::StringLiterals;

using namespace program;

class TestScaling : public QObject
{
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void layoutScales();
    void headingsDrawnWhole();
    void logoKeepsItsPixels();
    void pictureOffsetInDevicePixels();
};

void TestScaling::layoutScales()
{
    QCOMPARE(Form1->devicePixelRatioF(), 2.0);
    QCOMPARE(Form1->size(), QSize(649, 617));
    QCOMPARE(Form1->Button2->geometry(), QRect(320, 320, 297, 70));
    QCOMPARE(QFontInfo(Form1->Label1->font()).pixelSize(), 20);
    QCOMPARE(items(Form1->rgKladka).at(1)->geometry(), QRect(8, 61, 110, 46));
}

void TestScaling::headingsDrawnWhole()
{
    for (TLabel *heading : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label6})
        verifyCaptionDrawnWhole(heading);
}

void TestScaling::logoKeepsItsPixels()
{
    const QImage logo(u":/pictures/logo.jpg"_s);
    const QImage shown = Form1->Image1->grab().toImage().convertToFormat(logo.format());
    QCOMPARE(shown.size(), QSize(266, 112)); // the control, in device pixels
    for (const QPoint p : {QPoint(0, 0), QPoint(60, 28), QPoint(132, 55), QPoint(20, 40)})
        QCOMPARE(shown.pixel(p), logo.pixel(p));
    // Beyond the picture's 134 × 56 pixels the control shows the window behind it.
    QVERIFY(shown.pixel(200, 100) == shown.pixel(260, 5));
}

void TestScaling::pictureOffsetInDevicePixels()
{
    // 404 × 696 logical pixels are 808 × 1392 device pixels: a 410 × 695 picture sits at
    // (199, 348).
    const QImage picture(u":/pictures/od-osy-voditek.jpg"_s);
    const QImage shown = Form6->Image1->grab().toImage().convertToFormat(picture.format());
    QCOMPARE(shown.size(), QSize(808, 1392));
    for (const QPoint p : {QPoint(0, 0), QPoint(205, 347), QPoint(409, 694), QPoint(100, 30)})
        QCOMPARE(shown.pixel(p + QPoint(199, 348)), picture.pixel(p));
}

NATOCENI_TEST_MAIN(TestScaling)
#include "tst_scaling.moc"
