#include "nodisplay.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <link.h>

#include <signal.h>
#include <unistd.h>

// Qt's X11 platform reads the server's replies to its first requests without checking that
// there are any: where the connection breaks meanwhile, it crashes on the main thread.

namespace {

std::atomic<bool> platformStarting = false;
std::thread::id startingThread;
struct sigaction usualSegvAction;

// Only what a signal handler may safely do: the crash may have come inside the allocator or
// with a lock held, so the sentence goes out by a bare write, without the held messages.
void crashedWhileStarting(int signal)
{
    if (platformStarting && std::this_thread::get_id() == startingThread) {
        [[maybe_unused]] const auto written =
            ::write(2, NoDisplayWatch::sentence, sizeof NoDisplayWatch::sentence - 1);
        std::_Exit(1);
    }
    // Anywhere else a crash is not the window system's: with the usual action back in place,
    // the faulting instruction runs again and crashes as before, into a sanitizer's report
    // where one is there.
    sigaction(signal, &usualSegvAction, nullptr);
}

} // namespace

void NoDisplayWatch::catchCrashesWhileStarting()
{
    startingThread = std::this_thread::get_id();
    struct sigaction action = {};
    action.sa_handler = crashedWhileStarting;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &usualSegvAction);
    platformStarting = true;
}

void NoDisplayWatch::stopCatchingCrashes()
{
    if (platformStarting.exchange(false))
        sigaction(SIGSEGV, &usualSegvAction, nullptr);
}

// libxcb writes its requests by writev() or sendmsg() without MSG_NOSIGNAL: a server that died
// within the program's first milliseconds ended it by SIGPIPE, with nothing said. Ignored, the
// write fails, and Qt reports the broken connection. The program starts no other process that
// would inherit this.
void NoDisplayWatch::letBrokenConnectionsFail()
{
    std::signal(SIGPIPE, SIG_IGN);
}

bool NoDisplayWatch::platformPluginLoaded()
{
    return dl_iterate_phdr(
               [](dl_phdr_info *library, std::size_t, void *) {
                   return std::strstr(library->dlpi_name, "/platforms/") ? 1 : 0;
               },
               nullptr)
           != 0;
}
