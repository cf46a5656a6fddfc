#include "fontthread.h"

// A browser has no fontconfig and gives the program one thread: Qt reads the faces the program
// carries when the first font is needed.
struct FontThread::Thread
{ };

FontThread::FontThread() = default;
void FontThread::platformStarted() { }
FontThread::~FontThread() = default;
