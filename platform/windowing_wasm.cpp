#include "windowing.h"

// The browser build places its windows by their client area, as its page checks see them.
QMargins frameBeforeShowing(QWidget *)
{
    return {};
}
