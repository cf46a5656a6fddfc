#include "nodisplay.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <link.h>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

// Qt's X11 platform reads the server's replies to its first requests without checking that
// there are any: where the connection breaks meanwhile, it crashes on the main thread.

namespace {

std::atomic<bool> platformStarting = false;
std::thread::id startingThread;
struct sigaction usualSegvAction;

// A thread's stack as the C library gives it: where the address space cannot hold one more,
// Qt's code crashes on an allocation it did not check, on whichever thread asked.
constexpr std::size_t roomToGoOn = 8 << 20;

bool addressSpaceFull()
{
    void *room =
        mmap(nullptr, roomToGoOn, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return true;
    munmap(room, roomToGoOn);
    return false;
}

template <std::size_t size>
[[noreturn]] void endWithBareWrite(const char (&sentence)[size])
{
    [[maybe_unused]] const auto written = ::write(2, sentence, size - 1);
    std::_Exit(1);
}

// Only what a signal handler may safely do: the crash may have come inside the allocator or
// with a lock held, so the sentence goes out by a bare write, without the held messages.
void crashed(int signal)
{
    if (addressSpaceFull())
        endWithBareWrite(NoDisplayWatch::memorySentence);
    if (platformStarting && std::this_thread::get_id() == startingThread)
        endWithBareWrite(NoDisplayWatch::sentence);
    // Anywhere else a crash is not the window system's: with the usual action back in place,
    // the faulting instruction runs again and crashes as before, into a sanitizer's report
    // where one is there.
    sigaction(signal, &usualSegvAction, nullptr);
}

} // namespace

void NoDisplayWatch::catchCrashesWhileStarting()
{
    startingThread = std::this_thread::get_id();
    [[maybe_unused]] static const bool caught = [] {
        struct sigaction action = {};
        action.sa_handler = crashed;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGSEGV, &action, &usualSegvAction) == 0;
    }();
    platformStarting = true;
}

void NoDisplayWatch::stopCatchingCrashes()
{
    platformStarting = false;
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
