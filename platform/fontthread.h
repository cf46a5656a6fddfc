// Gets the first font ready on a second CPU while the application object starts.
#pragma once

#include <memory>

// Reads fontconfig's configuration, some thirty XML files, on a second thread while the
// application connects to the display, and then fills Qt's font database from it while the
// application object finishes: the first font needs both, and the main thread spends much of
// the connection waiting for the server. Only where the process may run on more than one CPU;
// on one CPU the main thread does both when Qt first asks, as before. Made before the
// application object; destroy it before the first font is needed: fontconfig does not wait for
// a read in progress but starts one of its own on the calling thread. One at a time.
class FontThread
{
public:
    FontThread();
    ~FontThread();
    FontThread(const FontThread &) = delete;
    FontThread &operator=(const FontThread &) = delete;

private:
    struct Thread;
    std::unique_ptr<Thread> m_thread;
};
