// Gets the first font ready on a second CPU while the application object starts.
#pragma once

#include <memory>

// Where the platform's font list is costly to read and more than one CPU may run the process,
// reads it on a second thread while the application connects to the display, and fills Qt's
// font database from it while the application object finishes; elsewhere the main thread
// reads it when Qt first asks, and this does nothing. Made before the application object;
// destroy it before the first font is needed. One at a time.
class FontThread
{
public:
    FontThread();
    // Qt's application object has started its platform, whose font database the thread may
    // fill now; without this call it only reads.
    void platformStarted();
    ~FontThread();
    FontThread(const FontThread &) = delete;
    FontThread &operator=(const FontThread &) = delete;

private:
    struct Thread;
    std::unique_ptr<Thread> m_thread;
};
