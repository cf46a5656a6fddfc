// The built program started where no window system answers: it says in Czech what it needs,
// Qt's own lines after it, and ends with status 1 instead of aborting. Only a platform that
// fails to start counts: without any display, the offscreen platform must still run it, and
// once a window system has started, Qt's messages go out as they come, and a crash on another
// thread is a crash. Where start-up cannot load a platform plug-in or start a thread, it says
// that instead, and ends at once.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString needsGraphicalSession =
    u"Program potřebuje grafické prostředí; spusťte ho z nabídky aplikací pracovní plochy nebo "
    u"z terminálu v grafickém sezení."_s;
const QString cannotLoadPlugin = u"Program nemohl načíst zásuvný modul okenního systému; nestačí "
                                 u"mu paměť, nebo není celý nainstalován."_s;
const QString cannotStartThread = u"Program nemohl spustit vlákno, nejspíš mu nestačí paměť; "
                                  u"ukončete jiné programy nebo mu dejte více paměti a spusťte "
                                  u"ho znovu."_s;
const QString shortOfMemory = u"Programu nestačí paměť; ukončete jiné programy nebo mu dejte "
                              u"více paměti a spusťte ho znovu."_s;

// Well above a start under the sanitizers, and far below CTest's timeout: a program that hangs,
// or whose exit deadlocks, fails its test in seconds.
constexpr int endsWithin = 15000;

// Whether the program ended in time; one that did not is killed, and what it wrote is kept.
bool endsInTime(QProcess &program, QString &errors)
{
    const bool ended = program.waitForFinished(endsWithin);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    errors = QString::fromUtf8(program.readAllStandardError());
    return ended;
}

QByteArray stillRunning(const QString &errors)
{
    return u"the program still ran %1 s after it started; it wrote: %2"_s.arg(endsWithin / 1000)
        .arg(errors)
        .toLocal8Bit();
}

// The sanitizers reserve more address space than any limit that leaves the program short.
constexpr bool addressSpaceReserved =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#elif defined(__has_feature)
    __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
    false;
#endif

// A display number that no X server listens on, neither on a socket file nor on an abstract
// one. Private servers of tests pick the lowest free numbers, so start far above them.
QString displayWithoutServer()
{
    QFile sockets(u"/proc/net/unix"_s);
    const QString listening =
        sockets.open(QIODevice::ReadOnly) ? QString::fromLatin1(sockets.readAll()) : QString();
    for (int number = 5000;; ++number) {
        const QString path = u"/tmp/.X11-unix/X%1"_s.arg(number);
        const QRegularExpression abstract(u"@"_s + QRegularExpression::escape(path) + u"$"_s,
                                          QRegularExpression::MultilineOption);
        if (!QFile::exists(path) && !abstract.match(listening).hasMatch())
            return u":%1"_s.arg(number);
    }
}

// The caller's environment without any way to a window system, so that Qt tries its usual
// platforms; the run-time folder is empty, so no Wayland socket name resolves.
QProcessEnvironment withoutDisplay(const QString &runtimeFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"WAYLAND_SOCKET"_s,
                                u"QT_QPA_PLATFORM"_s, u"XDG_SESSION_TYPE"_s})
        environment.remove(name);
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeFolder);
    return environment;
}

// Starts a program on the offscreen platform, which needs no display at all.
void startOffscreen(QProcess &program, const QString &path, const QString &runtimeFolder,
                    const QStringList &arguments = {})
{
    QProcessEnvironment environment = withoutDisplay(runtimeFolder);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(environment);
    program.start(path, arguments);
}

// The helper that fails while starting, in the way the current data row names.
void startFailingAsTheRowSays(QProcess &program, const QString &runtimeFolder)
{
    startOffscreen(program, QStringLiteral(FAILS_WHILE_STARTING), runtimeFolder,
                   {QString::fromUtf8(QTest::currentDataTag())});
}

} // namespace

class TestNoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void endsWithTheSentence_data();
    void endsWithTheSentence();
    void offscreenNeedsNoDisplay();
    void messagesGoOutOnceStarted();
    void otherFailuresAreNotTheDisplay_data();
    void otherFailuresAreNotTheDisplay();
    void goesOn_data();
    void goesOn();
    void endsWithTheCause_data();
    void endsWithTheCause();
};

void TestNoDisplay::endsWithTheSentence_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("no DISPLAY, no WAYLAND_DISPLAY") << QString() << QString();
    QTest::newRow("DISPLAY naming no server") << u"DISPLAY"_s << displayWithoutServer();
    QTest::newRow("WAYLAND_DISPLAY naming a missing socket")
        << u"WAYLAND_DISPLAY"_s << u"wayland-natoceni-missing"_s;
}

void TestNoDisplay::endsWithTheSentence()
{
    QFETCH(QString, name);
    QFETCH(QString, value);

    const QTemporaryDir runtimeFolder;
    QVERIFY(runtimeFolder.isValid());
    QProcessEnvironment environment = withoutDisplay(runtimeFolder.path());
    if (!name.isEmpty())
        environment.insert(name, value);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NATOCENI_PROGRAM), {});
    QString errors;
    QVERIFY2(endsInTime(program, errors), stillRunning(errors));

    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(errors));
    QCOMPARE(program.exitCode(), 1);
    const QStringList lines = errors.split(u'\n');
    QCOMPARE(lines.first(), needsGraphicalSession);
    // Then what Qt found, for whoever helps the user: the display it could not reach.
    QVERIFY2(lines.indexOf(QRegularExpression(u"^qt\\.qpa\\.xcb: could not connect to display.*"_s))
                 > 0,
             qPrintable(errors));
    QVERIFY2(!errors.contains(u"Reinstalling the application"_s), qPrintable(errors));
}

void TestNoDisplay::offscreenNeedsNoDisplay()
{
    const QTemporaryDir runtimeFolder;
    QVERIFY(runtimeFolder.isValid());
    QProcess program;
    startOffscreen(program, QStringLiteral(NATOCENI_PROGRAM), runtimeFolder.path());
    QVERIFY(program.waitForStarted());
    const bool ended = program.waitForFinished(2000);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    QVERIFY2(
        !ended,
        qPrintable(u"the program ended with status %1: %2"_s.arg(program.exitCode()).arg(errors)));
    QVERIFY2(!errors.contains(needsGraphicalSession), qPrintable(errors));
}

void TestNoDisplay::messagesGoOutOnceStarted()
{
    const QTemporaryDir runtimeFolder;
    QVERIFY(runtimeFolder.isValid());
    QProcess program;
    startOffscreen(program, QStringLiteral(WARNS_AFTER_START), runtimeFolder.path());
    QString errors;
    QVERIFY2(endsInTime(program, errors), stillRunning(errors));
    QCOMPARE(program.exitCode(), 0);
    // In the order they were written, neither lost nor kept back for the end.
    const QStringList lines = errors.split(u'\n');
    const qsizetype warned = lines.indexOf(u"a warning after start-up"_s);
    QVERIFY2(warned >= 0, qPrintable(errors));
    QVERIFY2(warned < lines.indexOf(u"main() goes on"_s), qPrintable(errors));
}

void TestNoDisplay::otherFailuresAreNotTheDisplay_data()
{
    QTest::addColumn<bool>("crashes");
    QTest::addColumn<QString>("says");

    QTest::newRow("crash on the starting thread") << false << needsGraphicalSession;
    QTest::newRow("crash on another thread") << true << QString();
    QTest::newRow("fatal message once started")
        << true << u"a fatal message once the platform started"_s;
    QTest::newRow("crash on the starting thread once started") << true << QString();
    QTest::newRow("crash with the address space full") << false << shortOfMemory;
}

// Only the window system failing to start ends the program with the sentence.
void TestNoDisplay::otherFailuresAreNotTheDisplay()
{
    QFETCH(bool, crashes);
    QFETCH(QString, says);

    const QTemporaryDir runtimeFolder;
    QVERIFY(runtimeFolder.isValid());
    QProcess program;
    startFailingAsTheRowSays(program, runtimeFolder.path());
    QString errors;
    QVERIFY2(endsInTime(program, errors), stillRunning(errors));

    QVERIFY2((program.exitStatus() == QProcess::CrashExit) == crashes, qPrintable(errors));
    if (!crashes)
        QCOMPARE(program.exitCode(), 1);
    QVERIFY2(errors.contains(needsGraphicalSession) == (says == needsGraphicalSession),
             qPrintable(errors));
    QVERIFY2(errors.contains(says), qPrintable(errors));
}

void TestNoDisplay::goesOn_data()
{
    QTest::addColumn<QString>("says");

    // Held while the window system started, then passed on: whoever helps the user reads it.
    QTest::newRow("warning while starting") << u"a warning while starting"_s;
    // As to a window system that died: the write fails, and the program reports it.
    QTest::newRow("write to a connection whose other end has gone") << u"the write failed"_s;
}

// What start-up watches for and is not a failure leaves the program going on, with its say.
void TestNoDisplay::goesOn()
{
    QFETCH(QString, says);

    const QTemporaryDir runtimeFolder;
    QVERIFY(runtimeFolder.isValid());
    QProcess program;
    startFailingAsTheRowSays(program, runtimeFolder.path());
    QString errors;
    QVERIFY2(endsInTime(program, errors), stillRunning(errors));

    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(errors));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(errors.split(u'\n').contains(says), qPrintable(errors));
}

void TestNoDisplay::endsWithTheCause_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("limits");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("details");

    QTest::newRow("no plug-in of the platform asked for")
        << u"natoceni-missing"_s << QStringList() << cannotLoadPlugin
        << u"Could not find the Qt platform plugin \"natoceni-missing\""_s;
    // Every thread's stack is as large as the limit on the main thread's, which the address
    // space left cannot hold: the first thread Qt starts, painting the first frame, fails.
    QTest::newRow("no room for a thread's stack")
        << u"offscreen"_s << QStringList{u"-s 1048576"_s, u"-v 786432"_s} << cannotStartThread
        << u"QThread::start: Thread creation error"_s;
}

void TestNoDisplay::endsWithTheCause()
{
    QFETCH(QString, platform);
    QFETCH(QStringList, limits);
    QFETCH(QString, sentence);
    QFETCH(QString, details);
    if (!limits.isEmpty() && addressSpaceReserved)
        QSKIP("the sanitizers reserve more address space than the limit");

    const QTemporaryDir runtimeFolder;
    QVERIFY(runtimeFolder.isValid());
    QProcessEnvironment environment = withoutDisplay(runtimeFolder.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, platform);
    QProcess program;
    program.setProcessEnvironment(environment);
    QString limited;
    for (const QString &limit : std::as_const(limits))
        limited += u"ulimit %1 && "_s.arg(limit);
    program.start(u"/bin/sh"_s,
                  {u"-c"_s, limited + u"exec \"$0\""_s, QStringLiteral(NATOCENI_PROGRAM)});
    QString errors;
    QVERIFY2(endsInTime(program, errors), stillRunning(errors));

    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(errors));
    QCOMPARE(program.exitCode(), 1);
    // A line of its own, what Qt said after it; Qt's lines from before the failure may precede.
    const QStringList lines = errors.split(u'\n');
    const qsizetype said = lines.indexOf(sentence);
    QVERIFY2(said >= 0, qPrintable(errors));
    QVERIFY2(errors.indexOf(details, errors.indexOf(sentence)) > 0, qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
