// The built program started where no window system answers: it says in Czech what it needs,
// Qt's own lines after it, and ends with status 1 instead of aborting. Only a platform that
// fails to start counts: without any display, the offscreen platform must still run it, and
// once a window system has started, Qt's messages go out as they come.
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
void startOffscreen(QProcess &program, const QString &path, const QString &runtimeFolder)
{
    QProcessEnvironment environment = withoutDisplay(runtimeFolder);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(environment);
    program.start(path, {});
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
    QVERIFY2(program.waitForFinished(60000), "the program is still running");
    const QString errors = QString::fromUtf8(program.readAllStandardError());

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
    QVERIFY2(program.waitForFinished(60000), "the program is still running");
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitCode(), 0);
    // In the order they were written, neither lost nor kept back for the end.
    const QStringList lines = errors.split(u'\n');
    const qsizetype warned = lines.indexOf(u"a warning after start-up"_s);
    QVERIFY2(warned >= 0, qPrintable(errors));
    QVERIFY2(warned < lines.indexOf(u"main() goes on"_s), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
