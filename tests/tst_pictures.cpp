// The four picture windows: which one opens, that it is modal, where it is placed, that only
// the close box closes it, and how its picture is drawn.
#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "modal_guard.h"
#include "program_fixture.h"
#include "testmain.h"

#include <QFile>
#include <QImageReader>

using namespace Qt::StringLiterals;

using namespace program;

namespace {

QPushButton *buttonFor(const QString &which)
{
    return which == u"type" ? static_cast<QPushButton *>(Form1->Button3) : Form1->Button5;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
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
    void pictureFiles_data();
    void pictureFiles();
    void pictureIsCentredAndCut();
};

void TestPictures::opensTheMatchingWindow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Typ A") << u"Typ A"_s << u"Od osy vodítek"_s << u"type"_s << u"Typ A"_s;
    QTest::newRow("Typ B") << u"Typ B"_s << u"Od osy vodítek"_s << u"type"_s << u"Typ B"_s;
    QTest::newRow("Od osy vodítek") << u"Typ B"_s << u"Od osy vodítek"_s << u"mode"_s
                                    << u"Od osy vodítek"_s;
    QTest::newRow("Od boku kladky") << u"Typ A"_s << u"Od boku kladky"_s << u"mode"_s
                                    << u"Od boku kladky"_s;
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
    const QString maximum = Form1->edMaxNatoceni->text();

    ModalGuard guard;
    guard.inspect = [](QWidget *modal) {
        QVERIFY(modal->isVisible());
        // The main window takes no input meanwhile. Clicks go to it through the window system,
        // as a user's do, so that modality applies to them.
        for (QWidget *target : {static_cast<QWidget *>(Form1->Button1),
                                static_cast<QWidget *>(items(Form1->rgKladka).at(0))}) {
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
    for (TForm *f : {static_cast<TForm *>(Form2), static_cast<TForm *>(Form3),
                     static_cast<TForm *>(Form6), static_cast<TForm *>(Form7)})
        QVERIFY(!f->isVisible());
}

void TestPictures::followsTheCurrentChoice()
{
    choose(u"Typ B"_s, u"2x55"_s, u"Od boku kladky"_s);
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
    QTest::addColumn<QPoint>("expected");

    // Outer sizes: main 649 × 617, "Typ A" 793 × 579, the measuring windows 414 × 706.
    QTest::newRow("Typ A centred") << QPoint(100, 50) << u"Od osy vodítek"_s << u"type"_s
                                   << QPoint(100 - 72, 50 + 19);
    QTest::newRow("Typ A left clamped") << QPoint(30, 50) << u"Od osy vodítek"_s << u"type"_s
                                        << QPoint(0, 69);
    QTest::newRow("taller than main") << QPoint(100, 50) << u"Od osy vodítek"_s << u"mode"_s
                                      << QPoint(100 + 117, 50 - 44);
    QTest::newRow("taller, top clamped") << QPoint(100, 20) << u"Od boku kladky"_s << u"mode"_s
                                         << QPoint(217, 0);
}

void TestPictures::placement()
{
    QFETCH(QPoint, mainAt);
    QFETCH(QString, mode);
    QFETCH(QString, button);
    QFETCH(QPoint, expected);

    Form1->move(mainAt);
    choose(u"Typ A"_s, u"2x55"_s, mode);
    QPoint at;
    ModalGuard guard;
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
        if (seenAt.size() == 1)
            modal->move(321, 123); // the user drags it away
    };
    press(Form1->Button3);
    Form1->move(10, 10);
    press(Form1->Button3);
    QCOMPARE(seenAt.size(), 2);
    QCOMPARE(seenAt[1], QPoint(321, 123));
}

void TestPictures::onlyTheCloseBoxCloses()
{
    choose(u"Typ A"_s, u"2x55"_s, u"Od osy vodítek"_s);
    bool stayedOpen = false;
    ModalGuard guard;
    guard.inspect = [&stayedOpen](QWidget *modal) {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(modal, key);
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
        if (inspected++ > 0)
            return;
        QTest::ignoreMessage(QtWarningMsg, "TForm::ShowModal: \"Typ A\" is already showing modally");
        static_cast<TForm *>(modal)->ShowModal();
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
    auto *form = new TForm;
    form->resize(200, 100);
    const QPointer<TForm> alive(form);
    Watchdog watchdog;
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
    form->ensurePolished();
    QCOMPARE(form->size(), window);
    QCOMPARE(form->minimumSize(), form->maximumSize());
    const auto images = form->findChildren<TImage *>();
    QCOMPARE(images.size(), 1);
    QCOMPARE(images[0]->geometry(), QRect(QPoint(5, 5), area));
    QVERIFY(images[0]->isCentered());
}

void TestPictures::pictureFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("logo") << u":/pictures/logo.jpg"_s << QSize(134, 56);
    QTest::newRow("Typ A") << u":/pictures/typ-a.jpg"_s << QSize(781, 567);
    QTest::newRow("Typ B") << u":/pictures/typ-b.jpg"_s << QSize(768, 567);
    QTest::newRow("Od osy vodítek") << u":/pictures/od-osy-voditek.jpg"_s << QSize(410, 695);
    QTest::newRow("Od boku kladky") << u":/pictures/od-boku-kladky.jpg"_s << QSize(410, 694);
}

void TestPictures::pictureFiles()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(11);
    QCOMPARE(head.left(4), QByteArray("\xff\xd8\xff\xe0", 4)); // JPEG with an APP0 segment ...
    QCOMPARE(head.mid(6, 5), QByteArray("JFIF\0", 5));         // ... that is JFIF
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), size);
}

void TestPictures::pictureIsCentredAndCut()
{
    QCOMPARE(TImage::offset(404, 410), -3);
    QCOMPARE(TImage::offset(404, 411), -3);
    QCOMPARE(TImage::offset(783, 781), 1);
    QCOMPARE(TImage::offset(696, 695), 0);

    // "Od osy vodítek" loses three columns on each side and is drawn unscaled.
    const QImage picture(u":/pictures/od-osy-voditek.jpg"_s);
    const QImage shown = Form6->Image1->grab().toImage().convertToFormat(picture.format());
    QCOMPARE(shown.size(), QSize(404, 696));
    for (const QPoint p : {QPoint(0, 0), QPoint(0, 300), QPoint(403, 40), QPoint(200, 694),
                           QPoint(150, 350)}) {
        QCOMPARE(shown.pixel(p), picture.pixel(p + QPoint(3, 0)));
    }
}

NATOCENI_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
