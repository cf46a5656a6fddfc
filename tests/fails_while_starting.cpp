// Fails in the way its argument names while the watch of start-up lives, in the order start-up
// makes the watch and the application object: tst_nodisplay reads what a user then reads.
// Where the program should go on, it says so on standard error and ends with status 0.
#include "nodisplay.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <thread>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A real fault, which comes back when the handler returns, as a bug's does.
void touchAnUnmappedPage()
{
    void *page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char *>(page) = 1;
}

// Leaves the address space no room for any mapping that start-up makes, as a machine short of
// memory does once the program has taken what there was.
void fillTheAddressSpace()
{
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t used = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit limit{used + (1 << 20), used + (1 << 20)};
    setrlimit(RLIMIT_AS, &limit);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string_view how = argc > 1 ? argv[1] : "";
    NoDisplayWatch watch;
    if (how == "warning while starting")
        qWarning("a warning while starting");
    if (how == "write to a connection whose other end has gone") {
        int ends[2];
        socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
        close(ends[1]);
        if (write(ends[0], "x", 1) < 0)
            std::fputs("the write failed\n", stderr);
    }
    if (how == "crash on the starting thread")
        std::raise(SIGSEGV);
    if (how == "crash on another thread")
        std::thread(touchAnUnmappedPage).join();
    QApplication application(argc, argv);
    watch.platformStarted();
    if (how == "fatal message once started")
        qFatal("a fatal message once the platform started");
    if (how == "crash on the starting thread once started")
        touchAnUnmappedPage();
    if (how == "crash with the address space full") {
        fillTheAddressSpace();
        touchAnUnmappedPage();
    }
    return 0;
}
