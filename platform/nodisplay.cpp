#include "nodisplay.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>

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
std::atomic<bool> watching = false;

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

// Called with heldMutex locked. The application object may be half made, or a thread may be
// missing that a destructor would wait for: nothing may run destructors or exit handlers.
[[noreturn]] void endWith(const char *sentence)
{
    std::fputs(sentence, stderr);
    passHeld();
    std::_Exit(1);
}

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    std::unique_lock lock(heldMutex);
    const HeldMessage thisOne{
        type, context.file, context.line, context.function, context.category, message};
    // Qt goes on without a thread it could not start, or waits for it for good: a pool's
    // painter leaves the window black, the accessibility bus leaves it unshown.
    if (message.startsWith(u"QThread::start:")) {
        held.append(thisOne);
        endWith(NoDisplayWatch::threadSentence);
    }
    if (!watching) {
        lock.unlock();
        usualHandler(type, context, message);
        return;
    }
    // The application object names its platform once one has started; before that, Qt gives
    // up with a fatal message when no platform plug-in could start, whichever it tried.
    if (type == QtFatalMsg && QGuiApplication::platformName().isEmpty())
        endWith(NoDisplayWatch::platformPluginLoaded() ? NoDisplayWatch::sentence
                                                       : NoDisplayWatch::pluginSentence);
    if (type == QtFatalMsg) {
        passHeld();
        usualHandler(type, context, message);
        return;
    }
    held.append(thisOne);
}

// A window system whose connection breaks while the application object is made ends the
// program by exit(), from Xlib's or Qt's handler of the broken connection; the exit handlers
// would then destroy what the font thread waits on and uses, and wait for it for good.
void exitingWhileWatched()
{
    if (!watching)
        return;
    const std::lock_guard lock(heldMutex);
    endWith(NoDisplayWatch::sentence);
}

std::terminate_handler usualTerminate = nullptr;

// Memory that ran out where nothing catches it, as on a thread of Qt's own. The allocation may
// have failed while a message was being held: the held messages go out only where they can.
void endWhereMemoryRanOut()
{
    try {
        if (const std::exception_ptr exception = std::current_exception())
            std::rethrow_exception(exception);
    } catch (const std::bad_alloc &) {
        const std::unique_lock lock(heldMutex, std::try_to_lock);
        std::fputs(NoDisplayWatch::memorySentence, stderr);
        if (lock.owns_lock())
            passHeld();
        std::_Exit(1);
    } catch (...) {
    }
    usualTerminate();
}

} // namespace

NoDisplayWatch::NoDisplayWatch()
{
    static const bool once = [] {
        usualHandler = qInstallMessageHandler(holdOrEnd);
        usualTerminate = std::set_terminate(endWhereMemoryRanOut);
        letBrokenConnectionsFail();
        return std::atexit(exitingWhileWatched) == 0;
    }();
    Q_UNUSED(once);
    watching = true;
    catchCrashesWhileStarting();
}

void NoDisplayWatch::platformStarted()
{
    stopCatchingCrashes();
}

#ifndef NATOCENI_OWN_NODISPLAY
// Elsewhere the window system reports a failed start as a fatal message, which the message
// handler above takes, and a broken connection as a failed write.
void NoDisplayWatch::catchCrashesWhileStarting() { }
void NoDisplayWatch::stopCatchingCrashes() { }
void NoDisplayWatch::letBrokenConnectionsFail() { }
bool NoDisplayWatch::platformPluginLoaded()
{
    return true;
}
#endif

NoDisplayWatch::~NoDisplayWatch()
{
    stopCatchingCrashes();
    const std::lock_guard lock(heldMutex);
    watching = false;
    passHeld();
}
