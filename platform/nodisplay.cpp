#include "nodisplay.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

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

// Called with heldMutex locked. The application object is half made: nothing may run its
// destructors or exit handlers, nor wait for the font thread.
[[noreturn]] void endWithTheSentence()
{
    std::fputs(NoDisplayWatch::sentence, stderr);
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

} // namespace

NoDisplayWatch::NoDisplayWatch()
{
    usualHandler = qInstallMessageHandler(holdOrEnd);
    static const bool exitWatched = std::atexit(exitingWhileWatched) == 0;
    Q_UNUSED(exitWatched);
    watching = true;
    catchCrashesWhileStarting();
}

void NoDisplayWatch::platformStarted()
{
    stopCatchingCrashes();
}

#ifndef NATOCENI_OWN_NODISPLAY
// Elsewhere the window system reports a failed start as a fatal message, which the message
// handler above takes.
void NoDisplayWatch::catchCrashesWhileStarting() { }
void NoDisplayWatch::stopCatchingCrashes() { }
#endif

NoDisplayWatch::~NoDisplayWatch()
{
    stopCatchingCrashes();
    qInstallMessageHandler(usualHandler);
    const std::lock_guard lock(heldMutex);
    watching = false;
    passHeld();
}
