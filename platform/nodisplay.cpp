#include "nodisplay.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>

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

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const std::lock_guard lock(heldMutex);
    // The application object names its platform once one has started; before that, Qt gives
    // up with a fatal message when no platform plugin could start, whichever it tried.
    if (type == QtFatalMsg && QGuiApplication::platformName().isEmpty()) {
        std::fputs("Program potřebuje grafické prostředí; spusťte ho z nabídky aplikací pracovní "
                   "plochy nebo z terminálu v grafickém sezení.\n",
                   stderr);
        passHeld();
        // The application object is half made: nothing may run its destructors or exit handlers.
        std::_Exit(1);
    }
    if (type == QtFatalMsg) {
        passHeld();
        usualHandler(type, context, message);
        return;
    }
    held.append({type, context.file, context.line, context.function, context.category, message});
}

} // namespace

NoDisplayWatch::NoDisplayWatch()
{
    usualHandler = qInstallMessageHandler(holdOrEnd);
}

NoDisplayWatch::~NoDisplayWatch()
{
    qInstallMessageHandler(usualHandler);
    const std::lock_guard lock(heldMutex);
    passHeld();
}
