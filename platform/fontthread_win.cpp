#include "fontthread.h"

// Windows has no fontconfig configuration to read ahead: Qt lists the system's fonts when the
// first font is needed, on the main thread.
struct FontThread::Thread
{ };

FontThread::FontThread() = default;
void FontThread::platformStarted() { }
FontThread::~FontThread() = default;
