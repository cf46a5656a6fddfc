// Start-up as the program runs it: the application object made, the windows created, the main
// window shown by running the event loop until its first frame is painted. Its own process, so
// that nothing before it has read fonts or started pool threads.
#include "createforms.h"
#include "modal_guard.h"
#include "testmain.h"
#include "tform.h"

#include <QDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

#include <mutex>
#include <thread>

namespace {

const std::thread::id mainThread = std::this_thread::get_id();
std::mutex listedMutex;
int listedOnMain = 0;
int listedElsewhere = 0;

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

} // namespace

// Qt fills its font database from fontconfig's list of every installed font; the program's own
// definition comes first, so this counts who asks for it and passes the call on.
extern "C" FcFontSet *FcFontList(FcConfig *config, FcPattern *pattern, FcObjectSet *objects)
{
    {
        const std::lock_guard lock(listedMutex);
        ++(std::this_thread::get_id() == mainThread ? listedOnMain : listedElsewhere);
    }
    static const auto fontconfigs =
        reinterpret_cast<decltype(&FcFontList)>(dlsym(RTLD_NEXT, "FcFontList"));
    return fontconfigs(config, pattern, objects);
}

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fontsListedWhereExpected();
    void firstFrameStartsAtMostOnePoolThread();

private:
    int m_threadsBefore = 0;
    int m_threadsAfterFirstFrame = 0;
};

void TestStartUp::initTestCase()
{
    m_threadsBefore = threadCount();
    createForms();
    QWidget *main = TForm::mainForm();
    QVERIFY(main);
    // Once the first frame has been painted and flushed, the program ends as "Konec" ends it.
    class FirstPaint : public QObject
    {
    public:
        int *threads;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, this, [this] {
                    *threads = threadCount();
                    Application->terminate();
                });
            }
            return false;
        }
    } firstPaint;
    firstPaint.threads = &m_threadsAfterFirstFrame;
    main->installEventFilter(&firstPaint);
    Watchdog watchdog;
    QCOMPARE(Application->run(), 0);
}

// Off the main thread, unless FONTS_READ_BY=main says that this run's CPUs or address space
// leave it to the main thread, as fontconfig crashed on a thread under a tight limit.
void TestStartUp::fontsListedWhereExpected()
{
    const bool byMain = qEnvironmentVariable("FONTS_READ_BY") == u"main";
    if (!byMain && QThread::idealThreadCount() < 2)
        QSKIP("one CPU: tst_startup_one_cpu checks that the main thread reads the fonts");
    const std::lock_guard lock(listedMutex);
    QVERIFY2(listedElsewhere == 0 || !byMain,
             qPrintable(QStringLiteral("listed on another thread %1 times").arg(listedElsewhere)));
    QVERIFY2(listedOnMain == 0 || byMain,
             qPrintable(QStringLiteral("listed on the main thread %1 times").arg(listedOnMain)));
    QVERIFY((byMain ? listedOnMain : listedElsewhere) > 0);
}

void TestStartUp::firstFrameStartsAtMostOnePoolThread()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    QSKIP("the painter has a thread pool of its own, which the program leaves alone");
#else
    QVERIFY2(m_threadsAfterFirstFrame - m_threadsBefore <= 1,
             qPrintable(QStringLiteral("%1 threads before, %2 after")
                            .arg(m_threadsBefore)
                            .arg(m_threadsAfterFirstFrame)));
#endif
}

NATOCENI_TEST_MAIN(TestStartUp)
#include "tst_startup.moc"
