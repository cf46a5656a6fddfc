// The application object: its title, the default error display for what no handler caught,
// and ending the program.
#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "modal_guard.h"
#include "program_fixture.h"
#include "testmain.h"

#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

using namespace program;

namespace {

// Fails the test rather than hanging when the event loop does not end.
void runUntilItEnds(const std::function<void()> &userAction)
{
    // Armed before run(), since the action has to happen inside the event loop that it is meant to
    // end. The watchdog stays in scope until run() has returned.
    QTimer::singleShot(50, userAction);
    Watchdog watchdog;
    QCOMPARE(Application->run(), 0);
}

// Throws out of event delivery itself, not out of a connected handler as in
// uncaughtExceptionIsShown(), so the two tests cover different ways for an exception to escape.
class Thrower : public QObject
{
public:
    bool event(QEvent *) override { throw std::runtime_error("Událost selhala"); }
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void title_data();
    void title();
    void fullStop_data();
    void fullStop();
    void uncaughtExceptionIsShown();
    void exceptionReachingTheEventLoopIsShown();
    void konecEndsTheProgram();
    void closeBoxEndsTheProgram();
    void closingAPictureWindowEndsNothing();
    void destroyedFormsAreForgotten();
};

// The rows fix three rules: the folder is dropped, the name is cut at its first full stop, and
// everything after the first letter is lowered. For "/a.b/Kladka.bin.old" the full stop in the
// folder does not count, which leaves "Kladka".
void TestApplication::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain") << u"/usr/bin/natoceni"_s << u"natoceni"_s;
    QTest::newRow("capital first kept") << u"/opt/Natoceni"_s << u"Natoceni"_s;
    QTest::newRow("rest lowered") << u"/opt/NATOCENI"_s << u"Natoceni"_s;
    QTest::newRow("cut at the first full stop") << u"/a.b/Kladka.bin.old"_s << u"Kladka"_s;
    QTest::newRow("diacritics") << u"/x/ÚHEL.exe"_s << u"Úhel"_s;
    QTest::newRow("no folder") << u"natoceni"_s << u"natoceni"_s;
}

void TestApplication::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(titleOfProgramFile(path), title);
}

void TestApplication::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // The endings left alone are the full stop and characters with lower codes: space 0x20, ! 0x21
    // and - 0x2D against 0x2E. The letters and ? (0x3F) lie above it and get a full stop, even
    // where that gives "?.". An empty message becomes a lone full stop.
    QTest::newRow("appended") << u"Floating point overflow"_s << u"Floating point overflow."_s;
    QTest::newRow("full stop kept") << u"Hotovo."_s << u"Hotovo."_s;
    QTest::newRow("after ? appended") << u"Proč?"_s << u"Proč?."_s;
    QTest::newRow("after ! kept") << u"Pozor!"_s << u"Pozor!"_s;
    QTest::newRow("after - kept") << u"a-"_s << u"a-"_s;
    QTest::newRow("after space kept") << u"konec "_s << u"konec "_s;
    QTest::newRow("after a letter with a diacritic") << u"chyba č"_s << u"chyba č."_s;
    QTest::newRow("empty") << QString() << u"."_s;
}

void TestApplication::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(withFullStop(message), shown);
}

void TestApplication::uncaughtExceptionIsShown()
{
    // On the stack although Form1 is its parent: it is destroyed at the end of this function and
    // leaves the parent's children then, before cleanup() destroys the form.
    TButton button(Form1);
    connect(&button, &TButton::Click, [] { throw std::runtime_error("Něco selhalo"); });
    button.show();
    // Has to exist before the click, because press() returns only after the modal message box has
    // closed.
    ModalGuard guard;
    press(&button);
    QCOMPARE(guard.seen.size(), 1);
    QCOMPARE(guard.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(guard.seen[0].title, Application->title());
    QCOMPARE(guard.seen[0].text, u"Něco selhalo."_s);
    // An error in a handler is shown, but does not end the program or close its window.
    QVERIFY(Form1->isVisible());
}

void TestApplication::exceptionReachingTheEventLoopIsShown()
{
    Thrower thrower;
    ModalGuard guard;
    QEvent event(QEvent::User);
    // False means that the exception was caught on the way and the event reported as not handled;
    // it must not come out of sendEvent().
    QVERIFY(!QCoreApplication::sendEvent(&thrower, &event));
    QCOMPARE(guard.seen.size(), 1);
    QCOMPARE(guard.seen[0].text, u"Událost selhala."_s);
}

void TestApplication::konecEndsTheProgram()
{
    runUntilItEnds([] { press(Form1->Button4); });
}

void TestApplication::closeBoxEndsTheProgram()
{
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    typeMeasured(u"25"_s);
    // Nothing is asked before the program ends, whatever was entered. The window is closed
    // through the window system, as its close box does.
    runUntilItEnds([] { Form1->windowHandle()->close(); });
}

void TestApplication::closingAPictureWindowEndsNothing()
{
    choose(u"Typ B"_s, u"3x55"_s, u"Od osy vodítek"_s);
    typeMeasured(u"25"_s);
    press(Form1->Button2);
    // Kept to compare with the box after the picture window has closed; the number itself does not
    // matter here.
    const QString maximum = Form1->edMaxNatoceni->text();
    // The context of both timers. Their lambdas hold this function's locals by reference, and Qt
    // drops a timer call whose context object is gone, so neither can run after the function has
    // returned.
    const QObject test;
    QStringList shown;
    bool wentOn = false;
    // In the program's own event loop, which "Konec" ends.
    QTimer::singleShot(50, &test, [&] {
        ModalGuard guard;
        // Closed through the window system, as its close box does.
        guard.inspect = [](QWidget *picture) { picture->windowHandle()->close(); };
        press(Form1->Button5);
        for (const ModalSeen &window : std::as_const(guard.seen))
            shown << window.title;
        // Looks one turn of the event loop later, when the closing has had its effect. Had it
        // ended the loop, this would not run and wentOn would stay false.
        QTimer::singleShot(0, &test, [&] {
            wentOn = Form1->isVisible();
            press(Form1->Button4);
        });
    });
    Watchdog watchdog;
    QCOMPARE(Application->run(), 0);
    QCOMPARE(shown, QStringList{u"Od osy vodítek"_s});
    QVERIFY2(wentOn, "the program ended when the picture window was closed");
    QCOMPARE(Form1->rgTyp->selectedText(), u"Typ B"_s);
    QCOMPARE(Form1->rgKladka->selectedText(), u"3x55"_s);
    QCOMPARE(Form1->rgMereni->selectedText(), u"Od osy vodítek"_s);
    QCOMPARE(Form1->edVzdalenost->text(), u"25"_s);
    QCOMPARE(Form1->edMaxNatoceni->text(), maximum);
}

void TestApplication::destroyedFormsAreForgotten()
{
    // cleanup() calls destroyForms() once more after this test, so it must also cope with having
    // no forms left.
    Application->destroyForms();
    const std::pair<const char *, const TForm *> forms[] = {
        {"Form1", Form1}, {"Form2", Form2}, {"Form3", Form3}, {"Form6", Form6}, {"Form7", Form7}};
    // The global pointers must be null, not merely point to deleted forms, so that code testing
    // them can tell that the window is gone.
    for (const auto &[name, form] : forms)
        QVERIFY2(!form, name);
    QCOMPARE(TForm::mainForm(), nullptr);
}

NATOCENI_TEST_MAIN(TestApplication)
#include "tst_application.moc"
