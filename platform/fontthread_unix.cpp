#include "fontthread.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>

// Linux's font list is fontconfig's configuration, some thirty XML files: the first font needs it
// and then Qt's font database filled from it, and the main thread spends much of its connection
// to the display waiting for the server. On one CPU the main thread reads both when Qt first
// asks, as without the thread. fontconfig does not wait for a read in progress but starts one
// of its own on the calling thread, hence the thread must end before the first font is needed.

namespace {

// Qt's font database belongs to the application's platform: the reading thread fills it once
// the application object has started one, and not at all when it has not.
enum class Platform { undecided, started, none };
std::mutex platformMutex;
std::condition_variable platformDecided;
Platform platform = Platform::undecided;

void decidePlatform(Platform decided)
{
    {
        const std::lock_guard lock(platformMutex);
        if (platform == Platform::undecided)
            platform = decided;
    }
    platformDecided.notify_all();
}

void *readFonts(void *)
{
    FcInit();
    std::unique_lock lock(platformMutex);
    platformDecided.wait(lock, [] { return platform != Platform::undecided; });
    const bool fill = platform == Platform::started;
    lock.unlock();
    // Qt's font database is thread-safe: the main thread, needing a font meanwhile, waits for it.
    if (fill)
        QFontDatabase::families();
    return nullptr;
}

// Reading fontconfig's configuration and filling Qt's font database take a small part of this
// stack, with the sanitizers too; the default, the main thread's limit, would only take address
// space from the rest of start-up.
constexpr std::size_t stackSize = 512 * 1024;

// Under a limit on the process's address space (ulimit -v) the thread costs what start-up may
// lack: its stack and the malloc arena glibc reserves for it. Where less room than this is
// left, the main thread reads the fonts itself, as on one CPU, which needs less: fontconfig,
// which does not check every allocation, crashed on the thread under a tight limit.
constexpr rlim_t roomForTheThread = 512 * 1024 * 1024;

bool addressSpaceTight()
{
    rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return false;
    long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const rlim_t used = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
    return limit.rlim_cur < used + roomForTheThread;
}

} // namespace

struct FontThread::Thread
{
    pthread_t thread;
};

FontThread::FontThread()
{
    {
        const std::lock_guard lock(platformMutex);
        platform = Platform::undecided;
    }

    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0 || CPU_COUNT(&cpus) < 2
        || addressSpaceTight())
        return;
    // A new thread starts queued on the CPU of the thread that made it, and until the
    // scheduler moves it the two take turns there while other CPUs are idle, which delays the
    // main thread. Not on this CPU, it starts on an idle one at once.
    const int current = sched_getcpu();
    if (current >= 0)
        CPU_CLR(current, &cpus);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    pthread_attr_setaffinity_np(&attributes, sizeof cpus, &cpus);
    pthread_attr_setstacksize(&attributes, stackSize);
    auto thread = std::make_unique<Thread>();
    if (pthread_create(&thread->thread, &attributes, readFonts, nullptr) == 0)
        m_thread = std::move(thread);
    pthread_attr_destroy(&attributes);
}

void FontThread::platformStarted()
{
    decidePlatform(Platform::started);
}

FontThread::~FontThread()
{
    decidePlatform(Platform::none);
    if (m_thread)
        pthread_join(m_thread->thread, nullptr);
}
