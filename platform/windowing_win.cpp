#include "windowing.h"

#include <QWidget>
#include <QWindow>

// Windows works out a window's frame from its style as it makes the window: the caption, the
// borders, the system's metrics at the screen's DPI.
QMargins frameBeforeShowing(QWidget *window)
{
    window->winId();
    return window->windowHandle()->frameMargins();
}
