// The four picture windows: which one opens, that it is modal, where it is placed, that only
// the close box closes it; and how each picture, the main window's logo too, is drawn.
#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "modal_guard.h"
#include "program_fixture.h"
#include "testmain.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

using namespace program;

namespace {

// The cast gives both branches of the conditional one pointer type. Any value other than "type"
// means Button5, so the button column of the data tables must hold exactly "type" or "mode".
QPushButton *buttonFor(const QString &which)
{
    return which == u"type" ? static_cast<QPushButton *>(Form1->Button3) : Form1->Button5;
}

// The form by the name the program gives it.
TForm *formNamed(const QString &name)
{
    // The table is built anew on each call, as the windows are stopped and started again between
    // calls and a static one could keep pointers from an earlier start.
    const std::pair<QString, TForm *> forms[] = {{u"Form1"_s, Form1},
                                                 {u"Form2"_s, Form2},
                                                 {u"Form3"_s, Form3},
                                                 {u"Form6"_s, Form6},
                                                 {u"Form7"_s, Form7}};
    for (const auto &[formName, form] : forms) {
        if (formName == name)
            return form;
    }
    // An unknown name gives null; buttonFaceColour checks for that before it uses the window.
    return nullptr;
}

// Button faces as some desktops' palettes have them, lighter than their windows.
const QColor buttonFace(0xfc, 0xfc, 0xfc);

// Starts the windows again under a desktop palette whose button faces are unlike its windows,
// there from the start, so that a window or control filled in the wrong one shows; gives back
// the palette to restore.
QPalette restartWithButtonFacesUnlikeWindows()
{
    // The palette is exchanged between stop() and start(), so the new windows are made under it.
    // The pair also leaves the windows running, as cleanup() expects.
    stop();
    const QPalette before = QApplication::palette();
    // A copy, so that the roles other than Window and Button stay as the desktop had them.
    QPalette desktop = before;
    desktop.setColor(QPalette::Window, QColor(0xef, 0xf0, 0xf1));
    desktop.setColor(QPalette::Button, buttonFace);
    QApplication::setPalette(desktop);
    start();
    return before;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each data row as well as each test, so no row
    // inherits choices, texts or window positions from the one before.
    void init() { start(); }
    void cleanup() { stop(); }

    void opensTheMatchingWindow_data();
    void opensTheMatchingWindow();
    void followsTheCurrentChoice();
    void placement_data();
    void placement();
    void keepsItsPlaceAfterAMove();
    void onlyTheCloseBoxCloses();
    void notShownModallyTwiceAtOnce();
    void destroyedWhileShowing();
    void windowSizes_data();
    void windowSizes();
    void picturesDrawn_data();
    void picturesDrawn();
    void buttonFaceColour_data();
    void buttonFaceColour();
    void pictureOffsets();
    void unreadablePictureWarnsOnce();
};

void TestPictures::opensTheMatchingWindow_data()
{
    // type and mode are the choices made beforehand, button goes to buttonFor(), and caption is
    // the title the opened window must have. The caption follows the type for Button3 and the mode
    // for Button5.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Typ A") << u"Typ A"_s << u"Od osy vodítek"_s << u"type"_s << u"Typ A"_s;
    QTest::newRow("Typ B") << u"Typ B"_s << u"Od osy vodítek"_s << u"type"_s << u"Typ B"_s;
    QTest::newRow("Od osy vodítek")
        << u"Typ B"_s << u"Od osy vodítek"_s << u"mode"_s << u"Od osy vodítek"_s;
    QTest::newRow("Od boku kladky")
        << u"Typ A"_s << u"Od boku kladky"_s << u"mode"_s << u"Od boku kladky"_s;
}

void TestPictures::opensTheMatchingWindow()
{
    QFETCH(QString, type);
    QFETCH(QString, mode);
    QFETCH(QString, button);
    QFETCH(QString, caption);

    choose(type, u"4x65"_s, mode);
    typeMeasured(u"25"_s);
    press(Form1->Button2);
    // Kept so that the end of the test can tell whether showing the picture, or a click on the
    // blocked main window, changed the calculated result.
    const QString maximum = Form1->edMaxNatoceni->text();

    ModalGuard guard;
    guard.inspect = [](QWidget *) {
        // The main window takes no input meanwhile. Clicks go to it through the window system,
        // as a user's do, so that modality applies to them.
        for (QWidget *target : {static_cast<QWidget *>(Form1->Button1),
                                static_cast<QWidget *>(items(Form1->rgKladka).at(0))}) {
            // A click sent to the window handle needs a position in the window's own coordinates,
            // hence the mapping from the control to Form1.
            const QPoint at = target->mapTo(Form1, target->rect().center());
            QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, at);
        }
    };
    press(buttonFor(button));
    QCOMPARE(guard.seen.size(), 1);
    QCOMPARE(guard.seen[0].title, caption);
    QVERIFY(guard.seen[0].modal);

    QCOMPARE(Form1->rgTyp->selectedText(), type);
    QCOMPARE(Form1->rgKladka->selectedText(), u"4x65"_s);
    QCOMPARE(Form1->rgMereni->selectedText(), mode);
    QCOMPARE(Form1->edVzdalenost->text(), u"25"_s);
    QCOMPARE(Form1->edMaxNatoceni->text(), maximum);
    // The four pointers have different classes; the casts give the list the single element type
    // that the loop needs.
    for (TForm *f : {static_cast<TForm *>(Form2), static_cast<TForm *>(Form3),
                     static_cast<TForm *>(Form6), static_cast<TForm *>(Form7)})
        QVERIFY(!f->isVisible());
}

void TestPictures::followsTheCurrentChoice()
{
    choose(u"Typ B"_s, u"2x55"_s, u"Od boku kladky"_s);
    // One guard watches both presses, so its list holds the titles in the order in which the
    // windows opened.
    ModalGuard guard;
    press(Form1->Button3);
    clickItem(Form1->rgTyp, u"Typ A"_s);
    press(Form1->Button3);
    QCOMPARE(guard.seen.size(), 2);
    QCOMPARE(guard.seen[0].title, u"Typ B"_s);
    QCOMPARE(guard.seen[1].title, u"Typ A"_s);
}

void TestPictures::placement_data()
{
    QTest::addColumn<QPoint>("mainAt");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("button");
    // The top-left corner of the picture window's frame, in screen coordinates.
    QTest::addColumn<QPoint>("expected");

    // Outer sizes: main 649 × 617, "Typ A" 793 × 579, the measuring windows 414 × 706.
    QTest::newRow("Typ A centred")
        << QPoint(100, 50) << u"Od osy vodítek"_s << u"type"_s << QPoint(100 - 72, 50 + 19);
    // Centring would give x = 30 + (649 − 793) / 2 = −42, which is raised to 0; y = 50 + (617 −
    // 579) / 2 = 69 stays.
    QTest::newRow("Typ A left clamped")
        << QPoint(30, 50) << u"Od osy vodítek"_s << u"type"_s << QPoint(0, 69);
    // (649 − 414) / 2 = 117.5 and (617 − 706) / 2 = −44.5 are both cut towards zero, to 117 and
    // −44.
    QTest::newRow("taller than main")
        << QPoint(100, 50) << u"Od osy vodítek"_s << u"mode"_s << QPoint(100 + 117, 50 - 44);
    // Here y would be 20 − 44 = −24 and is raised to 0, while x = 100 + 117 is kept.
    QTest::newRow("taller, top clamped")
        << QPoint(100, 20) << u"Od boku kladky"_s << u"mode"_s << QPoint(217, 0);
}

void TestPictures::placement()
{
    QFETCH(QPoint, mainAt);
    QFETCH(QString, mode);
    QFETCH(QString, button);
    QFETCH(QPoint, expected);

    // Moved before the picture is opened, because the expected places are worked out from this
    // position.
    Form1->move(mainAt);
    choose(u"Typ A"_s, u"2x55"_s, mode);
    QPoint at;
    ModalGuard guard;
    // The place is read while the window is on the screen; by the time press() returns it has been
    // closed.
    guard.inspect = [&at](QWidget *modal) { at = modal->frameGeometry().topLeft(); };
    press(buttonFor(button));
    QCOMPARE(guard.seen.size(), 1);
    QCOMPARE(at, expected);
}

void TestPictures::keepsItsPlaceAfterAMove()
{
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    QList<QPoint> seenAt;
    ModalGuard guard;
    guard.inspect = [&seenAt](QWidget *modal) {
        seenAt << modal->pos();
        // Only the first showing is moved. The second merely records where the window came up.
        if (seenAt.size() == 1)
            modal->move(321, 123); // the user drags it away
    };
    press(Form1->Button3);
    // Centring again on the main window at its new place would give (0, 29), so a window that
    // forgot its move cannot match (321, 123) by chance.
    Form1->move(10, 10);
    press(Form1->Button3);
    QCOMPARE(seenAt.size(), 2);
    QCOMPARE(seenAt[1], QPoint(321, 123));
}

void TestPictures::onlyTheCloseBoxCloses()
{
    choose(u"Typ A"_s, u"2x55"_s, u"Od osy vodítek"_s);
    // Starts as false, so the test also fails if no window opened and the inspection never ran.
    bool stayedOpen = false;
    ModalGuard guard;
    guard.inspect = [&stayedOpen](QWidget *modal) {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(modal, key);
        // Lets a close that a key had merely queued take effect before the visibility is read.
        QCoreApplication::processEvents();
        stayedOpen = modal->isVisible();
    };
    press(Form1->Button5);
    QVERIFY(stayedOpen);
    // The guard closed it as the close box does: hidden, and the handler returned.
    QVERIFY(!Form6->isVisible());
    QVERIFY(Form1->isVisible());
}

void TestPictures::notShownModallyTwiceAtOnce()
{
    choose(u"Typ A"_s, u"2x55"_s, u"Od osy vodítek"_s);
    bool returnedAtOnce = false;
    int inspected = 0;
    Watchdog watchdog;
    ModalGuard guard;
    guard.inspect = [&](QWidget *modal) {
        // Should the inner call show the window after all, the inspection would run again;
        // returning here keeps it from calling ShowModal without end.
        if (inspected++ > 0)
            return;
        // Has to come before the call that warns. Qt Test also fails the test if the announced
        // message never arrives.
        QTest::ignoreMessage(QtWarningMsg,
                             "TForm::ShowModal: \"Typ A\" is already showing modally");
        static_cast<TForm *>(modal)->ShowModal();
        // The refused call must leave the first showing as it was, so the window is still visible
        // after it.
        returnedAtOnce = modal->isVisible();
    };
    press(Form1->Button3);
    QVERIFY(!watchdog.fired);
    QVERIFY(returnedAtOnce);
    QCOMPARE(guard.seen.size(), 1);
    QVERIFY(!Form2->isVisible());
}

void TestPictures::destroyedWhileShowing()
{
    // Made on the heap, since the timer deletes it while ShowModal is still running.
    auto *form = new TForm;
    form->resize(200, 100);
    // Becomes null when the form is destroyed, so it can be tested afterwards, when the plain
    // pointer may no longer be used.
    const QPointer<TForm> alive(form);
    const ExpectingModal expecting;
    Watchdog watchdog;
    // Set before ShowModal, which does not return until the showing ends; the timer fires in the
    // event loop running meanwhile. No guard closes this window: its deletion alone must end the
    // showing.
    QTimer::singleShot(50, [form] { delete form; });
    form->ShowModal();
    QVERIFY(!watchdog.fired);
    QVERIFY(!alive);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestPictures::windowSizes_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("window");
    // Each area is 10 pixels smaller than its window both ways, which leaves the margin of 5 on
    // every side that the test checks.
    QTest::addColumn<QSize>("area");

    QTest::newRow("Typ A") << u"Typ A"_s << QSize(793, 579) << QSize(783, 569);
    QTest::newRow("Typ B") << u"Typ B"_s << QSize(782, 582) << QSize(772, 572);
    QTest::newRow("Od osy vodítek") << u"Od osy vodítek"_s << QSize(414, 706) << QSize(404, 696);
    QTest::newRow("Od boku kladky") << u"Od boku kladky"_s << QSize(414, 706) << QSize(404, 696);
}

void TestPictures::windowSizes()
{
    QFETCH(QString, caption);
    QFETCH(QSize, window);
    QFETCH(QSize, area);

    TForm *form = nullptr;
    for (TForm *f : {static_cast<TForm *>(Form2), static_cast<TForm *>(Form3),
                     static_cast<TForm *>(Form6), static_cast<TForm *>(Form7)}) {
        if (f->windowTitle() == caption)
            form = f;
    }
    QVERIFY(form);
    // These windows have not been shown yet; polishing applies the style and font settings that a
    // first showing would, before the sizes are read.
    form->ensurePolished();
    QCOMPARE(form->size(), window);
    // Equal limits mean that the window cannot be resized.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    const auto images = form->findChildren<TImage *>();
    QCOMPARE(images.size(), 1);
    QCOMPARE(images[0]->geometry(), QRect(QPoint(5, 5), area));
    QVERIFY(images[0]->isCentered());
}

void TestPictures::picturesDrawn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("picture");
    // The pixel size of the picture itself, not of its control. An image that failed to load has
    // size 0 × 0 and so fails the first comparison.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("centred");

    QTest::newRow("logo") << u"Form1"_s << u":/pictures/logo.jpg"_s << QSize(134, 56) << false;
    QTest::newRow("Typ A") << u"Form2"_s << u":/pictures/typ-a.jpg"_s << QSize(781, 567) << true;
    QTest::newRow("Typ B") << u"Form3"_s << u":/pictures/typ-b.jpg"_s << QSize(768, 567) << true;
    QTest::newRow("Od osy vodítek")
        << u"Form6"_s << u":/pictures/od-osy-voditek.jpg"_s << QSize(410, 695) << true;
    QTest::newRow("Od boku kladky")
        << u"Form7"_s << u":/pictures/od-boku-kladky.jpg"_s << QSize(410, 694) << true;
}

void TestPictures::picturesDrawn()
{
    QFETCH(QString, window);
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    QFETCH(bool, centred);

    const QPalette before = restartWithButtonFacesUnlikeWindows();
    TForm *form = formNamed(window);
    const QImage expected(picture);
    QCOMPARE(expected.size(), size);
    // Grabbed with the window around it, as the screen shows it.
    auto *image = form->findChild<TImage *>(u"Image1"_s);
    // The control's geometry serves as a rectangle of the form, which holds while the control lies
    // directly in it. The format is converted because images of different formats never compare
    // equal.
    const QImage shown = form->grab(image->geometry()).toImage().convertToFormat(expected.format());
    // Restored ahead of the comparisons below, as a failing one leaves the function at once.
    QApplication::setPalette(before);

    // Drawn at its own pixel size, from the top-left corner or centred, the offset cut
    // towards zero, and cut off where the control is smaller.
    const QSize area = shown.size();
    // For "Od osy vodítek" the control is 404 × 696 and the picture 410 × 695, which gives (−3,
    // 0): three columns are lost on the left.
    const QPoint offset =
        centred ? QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2)
                : QPoint(0, 0);
    // The part of the picture that can be seen, in the control's coordinates. In the same example
    // it is 404 × 695 from (0, 0), and shifting it back by the offset finds it at (3, 0) in the
    // picture.
    const QRect inControl = QRect(offset, size) & QRect(QPoint(0, 0), area);
    QVERIFY(!inControl.isEmpty());
    QCOMPARE(shown.copy(inControl), expected.copy(inControl.translated(-offset)));
    // Around the picture the control shows the window behind it, in the colour of button faces.
    for (const QPoint p : {QPoint(0, 0), QPoint(area.width() - 1, area.height() - 1)}) {
        // A corner covered by the picture says nothing of the background. In that example only the
        // bottom right one is checked, in the single row below the picture.
        if (!inControl.contains(p))
            QCOMPARE(shown.pixelColor(p), buttonFace);
    }
}

void TestPictures::buttonFaceColour_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"Form1", "Form2", "Form3", "Form6", "Form7"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestPictures::buttonFaceColour()
{
    QFETCH(QString, window);

    const QPalette before = restartWithButtonFacesUnlikeWindows();
    TForm *form = formNamed(window);
    QVERIFY(form);
    const QImage shown = form->grab().toImage();
    QApplication::setPalette(before);

    // The margin around a picture, and the empty corners of the main window.
    for (const QPoint p : {QPoint(1, 1), QPoint(shown.width() - 2, shown.height() - 2)})
        QCOMPARE(shown.pixelColor(p), buttonFace);
}

void TestPictures::pictureOffsets()
{
    // Cut towards zero, as much on either side, where the picture is larger than the control.
    QCOMPARE(TImage::offset(404, 410), -3);
    // −7 / 2 is −3.5 and becomes −3; rounding down would give −4 and move the picture a pixel
    // further left.
    QCOMPARE(TImage::offset(404, 411), -3);
    QCOMPARE(TImage::offset(783, 781), 1);
    QCOMPARE(TImage::offset(696, 695), 0);
}

void TestPictures::unreadablePictureWarnsOnce()
{
    const QString path = u":/pictures/no-such-picture.jpg"_s;
    // Never given a picture, this control shows what an empty one looks like and is compared with
    // the one whose picture is missing.
    TImage nothing(Form1);
    nothing.setGeometry(200, 540, 60, 40);
    TImage missing(Form1);
    missing.setGeometry(nothing.geometry());
    missing.setPicture(path);
    // repaint() does nothing on a hidden widget, so without this the second drawing at the end
    // would not take place.
    missing.show();
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(u"The picture "_s + path
                                    + u" could not be read; nothing is drawn in its place"_s));
    // The message announced above is let through once; any further warning that matches fails the
    // test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("could not be read")));
    QCOMPARE(missing.grab().toImage(), nothing.grab().toImage());
    // Drawn again, it warns no more.
    missing.repaint();
}

NATOCENI_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
