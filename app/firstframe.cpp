#include "firstframe.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <condition_variable>
#include <mutex>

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

void platformStarted()
{
    decidePlatform(QGuiApplication::platformName().isEmpty() ? Platform::none : Platform::started);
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

// Qt 6.4's raster painter hands every large fill to the global thread pool, split in parts.
// In the first frame that starts a thread per part, which costs more than the parts' work;
// later frames find the threads there.
class PoolLimit : public QObject
{
public:
    explicit PoolLimit(QWidget &form)
        : QObject(&form)
        , m_qtLimit(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so that the rest of the frame is painted and flushed first.
            QTimer::singleShot(0, this, [this] {
                QThreadPool::globalInstance()->setMaxThreadCount(m_qtLimit);
                deleteLater();
            });
        }
        return false;
    }

private:
    const int m_qtLimit;
};

} // namespace

FontConfigReader::FontConfigReader()
{
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0 || CPU_COUNT(&cpus) < 2)
        return;
    // A new thread starts queued on the CPU of the thread that made it, and until the
    // scheduler moves it the two take turns there while other CPUs are idle: measured, the
    // main thread lost up to 5 ms that way. Not on this CPU, it starts on an idle one at once.
    const int current = sched_getcpu();
    if (current >= 0)
        CPU_CLR(current, &cpus);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    pthread_attr_setaffinity_np(&attributes, sizeof cpus, &cpus);
    m_running = pthread_create(&m_thread, &attributes, readFonts, nullptr) == 0;
    pthread_attr_destroy(&attributes);
}

FontConfigReader::~FontConfigReader()
{
    wait();
}

void FontConfigReader::wait()
{
    decidePlatform(Platform::none);
    if (m_running)
        pthread_join(m_thread, nullptr);
    m_running = false;
}

// Called by the application object's constructor, after it has started its platform, which it
// names then, and before the program's own part of the constructor runs.
Q_COREAPP_STARTUP_FUNCTION(platformStarted)

void onePoolThreadUntilPainted(QWidget &form)
{
    new PoolLimit(form);
}
