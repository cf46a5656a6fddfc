#include "application.h"
#include "firstframe.h"
#include "startup.h"
#include "tform.h"

#include <algorithm>

int main(int argc, char *argv[])
{
    // The program takes no command line. Given the real one, Qt would act on its own options:
    // mirror the layout, replace the caption, read a style sheet. The application object keeps
    // referring to both, so they live as long as it does; the program's own name stays, as the
    // title is made from it.
    int applicationArgc = std::min(argc, 1);
    char *applicationArgv[] = {argv[0], nullptr};

    FontConfigReader fontConfig;
    beginWatchingForNoDisplay();
    TApplication application(applicationArgc, applicationArgv);
    endWatchingForNoDisplay();
    // The main window's first text is laid out as it is created.
    fontConfig.wait();
    createForms();
    onePoolThreadUntilPainted(*application.mainForm());
    return application.run();
}
