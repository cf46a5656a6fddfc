// Makes the program's application object, as start-up does, then warns once, and says on
// standard error when it has: tst_nodisplay reads where the warning lands, in a process of its
// own, since Qt Test would otherwise take every message itself.
#include "application.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    qWarning("a warning after start-up");
    std::fputs("main() goes on\n", stderr);
    return 0;
}
