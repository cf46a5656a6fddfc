#include "fonts.h"

// Linux has none of the faces the windows are designed in; the Liberation faces are installed
// with the program.
QFont withInstalledFaces(QFont font)
{
    return withStandIns(font);
}
