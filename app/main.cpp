/*
 * Builds the application object first, because createForms() works through Application, then
 * returns run()'s result as exit status.
 */
#include "application.h"
#include "createforms.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    createForms();
    return application.run();
}
