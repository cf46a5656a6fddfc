#include "startup.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "application.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler usualHandler = nullptr;

void endWhenNoDisplay(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The application object names its platform once one has started; before that, Qt gives
    // up with a fatal message when no platform plugin could start, whichever it tried.
    if (type == QtFatalMsg && QGuiApplication::platformName().isEmpty()) {
        std::fputs("Program potřebuje grafické prostředí; spusťte ho z nabídky aplikací pracovní "
                   "plochy nebo z terminálu v grafickém sezení.\n",
                   stderr);
        // The application object is half made: nothing may run its destructors or exit handlers.
        std::_Exit(1);
    }
    usualHandler(type, context, message);
}

} // namespace

void beginWatchingForNoDisplay()
{
    usualHandler = qInstallMessageHandler(endWhenNoDisplay);
}

void endWatchingForNoDisplay()
{
    qInstallMessageHandler(usualHandler);
}

void createForms()
{
    Application->createForm(Form1);
    Application->createForm(Form2);
    Application->createForm(Form3);
    Application->createForm(Form6);
    Application->createForm(Form7);
}
