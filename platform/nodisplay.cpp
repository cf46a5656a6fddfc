#include "nodisplay.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::mutex heldMutex;
QList<HeldMessage> held;
QtMessageHandler usualHandler = nullptr;

const char *orNull(const QByteArray &text)
{
    return text.isNull() ? nullptr : text.constData();
}

// Called with heldMutex locked.
void passHeld()
{
    for (const HeldMessage &m : std::as_const(held)) {
        const QMessageLogContext context(orNull(m.file), m.line, orNull(m.function),
                                         orNull(m.category));
        usualHandler(m.type, context, m.text);
    }
    held.clear();
}

// Called with heldMutex locked, where it can be. The application object is half made: nothing
// may run its destructors or exit handlers, nor wait for the font thread.
[[noreturn]] void endWithTheSentence(bool passingHeld)
{
    std::fputs("Program potřebuje grafické prostředí; spusťte ho z nabídky aplikací pracovní "
               "plochy nebo z terminálu v grafickém sezení.\n",
               stderr);
    if (passingHeld)
        passHeld();
    std::_Exit(1);
}

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const std::lock_guard lock(heldMutex);
    // The application object names its platform once one has started; before that, Qt gives
    // up with a fatal message when no platform plugin could start, whichever it tried.
    if (type == QtFatalMsg && QGuiApplication::platformName().isEmpty())
        endWithTheSentence(true);
    if (type == QtFatalMsg) {
        passHeld();
        usualHandler(type, context, message);
        return;
    }
    held.append({type, context.file, context.line, context.function, context.category, message});
}

std::atomic<bool> watching = false;

// A window system whose connection breaks while the application object is made ends the
// program by exit(), from Xlib's or Qt's handler of the broken connection; the exit handlers
// would then destroy what the font thread waits on and uses, and wait for it for good.
void exitingWhileWatched()
{
    if (!watching)
        return;
    const std::lock_guard lock(heldMutex);
    endWithTheSentence(true);
}

// Qt's X11 platform reads the server's replies to its first requests without checking that
// there are any: where the connection breaks meanwhile, it crashes on the main thread.
std::atomic<bool> platformStarting = false;
std::thread::id startingThread;
using SignalHandler = void (*)(int);
SignalHandler usualSegvHandler = SIG_DFL;

void crashedWhileStarting(int signal)
{
    if (platformStarting && std::this_thread::get_id() == startingThread) {
        std::unique_lock lock(heldMutex, std::try_to_lock);
        endWithTheSentence(lock.owns_lock());
    }
    // Anywhere else a crash is not the window system's: returning, it crashes as before.
    std::signal(signal, SIG_DFL);
}

void stopCatchingCrashes()
{
    if (platformStarting.exchange(false)) {
        std::signal(SIGSEGV, usualSegvHandler);
    }
}

} // namespace

NoDisplayWatch::NoDisplayWatch()
{
    usualHandler = qInstallMessageHandler(holdOrEnd);
    static const bool exitWatched = std::atexit(exitingWhileWatched) == 0;
    Q_UNUSED(exitWatched);
    watching = true;
    startingThread = std::this_thread::get_id();
    usualSegvHandler = std::signal(SIGSEGV, crashedWhileStarting);
    platformStarting = true;
}

void NoDisplayWatch::platformStarted()
{
    stopCatchingCrashes();
}

NoDisplayWatch::~NoDisplayWatch()
{
    stopCatchingCrashes();
    qInstallMessageHandler(usualHandler);
    const std::lock_guard lock(heldMutex);
    watching = false;
    passHeld();
}
