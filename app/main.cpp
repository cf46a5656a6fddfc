#include "application.h"
#include "startup.h"

int main(int argc, char *argv[])
{
    beginWatchingForNoDisplay();
    TApplication application(argc, argv);
    endWatchingForNoDisplay();

    createForms();
    return application.run();
}
