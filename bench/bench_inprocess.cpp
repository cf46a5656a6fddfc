// In-process benchmarks on the offscreen platform, the program against its Qt floor in the same
// process: the five windows created up to the main window's first frame, and the "VYPOČTI"
// click up to the repainted result box. The process is warm after the first round (font
// database, glyph and pixmap caches), so these figures are what repeated work costs; what a
// cold start costs is measured from outside, by bench/xbench.
#include "Unit1.h"
#include "application.h"
#include "click_window.h"
#include "createforms.h"
#include "program_fixture.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Notes when a widget has been painted; the frame it belongs to has reached the backing store
// once the event that painted it has been handled, as a window paints all its children in one
// pass and flushes them together.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    ~PaintWatch() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }

    void reset() { m_painted = false; }
    bool wait(int timeoutMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!m_painted && t.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return m_painted;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    bool m_painted = false;
};

class EmptyWindow : public QWidget
{
public:
    EmptyWindow()
    {
        setFixedSize(649, 617);
        button.setGeometry(566, 536, 50, 40);
    }
    QPushButton button{QStringLiteral("Konec"), this};
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int clickRounds()
{
    const int n = qEnvironmentVariableIntValue("BENCH_CLICK_ROUNDS");
    return n > 0 ? n : 51;
}

// Releases the button and times until `result` has painted; pressing, and emptying the result
// so that the answer is a change to draw, are not timed.
double timedClick(QPushButton *button, QLineEdit *result, const std::vector<QLineEdit *> &clear)
{
    PaintWatch watch(result);
    for (QLineEdit *edit : clear)
        edit->clear();
    QTest::mousePress(button, Qt::LeftButton);
    // The pressed button and the emptied boxes are drawn before the clock starts.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    watch.reset();
    QElapsedTimer t;
    t.start();
    QTest::mouseRelease(button, Qt::LeftButton);
    if (!watch.wait())
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

class BenchInProcess : public QObject
{
    Q_OBJECT

private slots:
    void startup_data();
    void startup();
    void click_data();
    void click();
};

void BenchInProcess::startup_data()
{
    QTest::addColumn<bool>("program");
    QTest::newRow("empty") << false;
    QTest::newRow("program") << true;
}

void BenchInProcess::startup()
{
    QFETCH(bool, program);
    QBENCHMARK {
        if (program) {
            createForms();
            PaintWatch watch(Form1);
            Form1->show();
            QVERIFY(watch.wait());
            Application->destroyForms();
        } else {
            auto window = std::make_unique<EmptyWindow>();
            PaintWatch watch(window.get());
            window->show();
            QVERIFY(watch.wait());
        }
    }
}

void BenchInProcess::click_data()
{
    QTest::addColumn<bool>("program");
    QTest::newRow("click") << false;
    QTest::newRow("program") << true;
}

void BenchInProcess::click()
{
    QFETCH(bool, program);
    std::vector<double> times;
    if (program) {
        createForms();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        program::clickItem(Form1->rgTyp, 0);
        program::clickItem(Form1->rgKladka, 0);
        program::clickItem(Form1->rgMereni, 0);
        QTest::keyClicks(Form1->edVzdalenost, QStringLiteral("500"));
        QVERIFY(Form1->Button2->isEnabled());
        for (int i = 0; i < clickRounds(); ++i)
            times.push_back(timedClick(Form1->Button2, Form1->edMaxNatoceni,
                                       {Form1->edMaxNatoceni, Form1->edDoporuceneNatoceni}));
        QVERIFY(!Form1->edMaxNatoceni->text().isEmpty());
        Application->destroyForms();
    } else {
        ClickWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < clickRounds(); ++i)
            times.push_back(timedClick(&window.button, &window.result, {}));
    }
    QVERIFY(std::none_of(times.begin(), times.end(), [](double t) { return t < 0; }));
    // The median of the rounds, as Qt Test reports one figure per row.
    QTest::setBenchmarkResult(median(times) * 1e6, QTest::WalltimeNanoseconds);
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    BenchInProcess bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_inprocess.moc"
