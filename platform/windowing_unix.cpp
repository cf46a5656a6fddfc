#include "windowing.h"

// An X11 window manager frames a window only as it maps it, each in a frame of its own.
QMargins frameBeforeShowing(QWidget *)
{
    return {};
}
