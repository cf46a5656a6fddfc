#include "fontthread.h"

#ifndef NATOCENI_OWN_FONTTHREAD
// Where there is no font configuration to read ahead (Windows lists its fonts when Qt first
// asks, a browser has only the faces the program carries), the main thread reads the fonts when
// the first one is needed.
struct FontThread::Thread
{ };

FontThread::FontThread() = default;
void FontThread::platformStarted() { }
FontThread::~FontThread() = default;
#endif
