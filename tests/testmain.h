// The main() of a test: the program's own application object, so that the tests see the
// title, the fonts and the regional settings the program sees.
#pragma once

#include "application.h"

#include <QTest>

#define NATOCENI_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TApplication application(argc, argv);                                                      \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
