// What start-up does so that the main window's first frame reaches the screen sooner. Both end
// before the user can do anything; the program stays one thread otherwise.
#pragma once

#include <pthread.h>

class QWidget;

// Reads fontconfig's configuration, some thirty XML files, on a second thread while the
// application connects to the display, and then fills Qt's font database from it while the
// application object finishes: the first font needs both, and the main thread spends much of
// the connection waiting for the server. Only where the process may run on more than one CPU;
// on one CPU the main thread does both when Qt first asks, as before.
class FontConfigReader
{
public:
    FontConfigReader();
    ~FontConfigReader();
    FontConfigReader(const FontConfigReader &) = delete;
    FontConfigReader &operator=(const FontConfigReader &) = delete;

    // Returns once the thread has done its work. Call before the first font is needed:
    // fontconfig does not wait for a read in progress but starts one of its own on the calling
    // thread.
    void wait();

private:
    pthread_t m_thread{};
    bool m_running = false;
};

// Keeps Qt's global thread pool to one thread until the form's first frame has been painted,
// then gives it back Qt's own limit.
void onePoolThreadUntilPainted(QWidget &form);
