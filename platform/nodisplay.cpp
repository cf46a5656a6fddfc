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

#include <unistd.h>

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

constexpr char sentence[] = "Program potřebuje grafické prostředí; spusťte ho z nabídky aplikací "
                            "pracovní plochy nebo z terminálu v grafickém sezení.\n";

// Called with heldMutex locked. The application object is half made: nothing may run its
// destructors or exit handlers, nor wait for the font thread.
[[noreturn]] void endWithTheSentence()
{
    std::fputs(sentence, stderr);
    passHeld();
    std::_Exit(1);
}

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const std::lock_guard lock(heldMutex);
    // The application object names its platform once one has started; before that, Qt gives
    // up with a fatal message when no platform plugin could start, whichever it tried.
    if (type == QtFatalMsg && QGuiApplication::platformName().isEmpty())
        endWithTheSentence();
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
    endWithTheSentence();
}

// Qt's X11 platform reads the server's replies to its first requests without checking that
// there are any: where the connection breaks meanwhile, it crashes on the main thread.
std::atomic<bool> platformStarting = false;
std::thread::id startingThread;
using SignalHandler = void (*)(int);
SignalHandler usualSegvHandler = SIG_DFL;

// Only what a signal handler may safely do: the crash may have come inside the allocator or
// with a lock held, so the sentence goes out by a bare write, without the held messages.
void crashedWhileStarting(int signal)
{
    if (platformStarting && std::this_thread::get_id() == startingThread) {
        [[maybe_unused]] const auto written = ::write(2, sentence, sizeof sentence - 1);
        std::_Exit(1);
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
