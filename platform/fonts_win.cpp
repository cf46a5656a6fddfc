#include "fonts.h"

// Windows has the faces the windows are designed in.
QFont withInstalledFaces(QFont font)
{
    return font;
}
