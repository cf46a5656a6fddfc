#include "firstframe.h"

#include <QWidget>

// Only the Qt that needs it is given it: a Qt without threads, as in a browser, has no pool.
#if QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
#include <QEvent>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

namespace {

class PoolLimit : public QObject
{
public:
    explicit PoolLimit(QWidget &form)
        : m_qtLimit(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        form.installEventFilter(this);
    }

    // Covers a form that never painted; after a paint it may set the same limit again.
    ~PoolLimit() override { QThreadPool::globalInstance()->setMaxThreadCount(m_qtLimit); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so that the rest of the frame is painted and flushed first.
            QTimer::singleShot(
                0, this, [this] { QThreadPool::globalInstance()->setMaxThreadCount(m_qtLimit); });
        }
        return false;
    }

private:
    const int m_qtLimit;
};

} // namespace
#endif

FirstFramePool::FirstFramePool([[maybe_unused]] QWidget &form)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
    m_limit = std::make_unique<PoolLimit>(form);
#endif
}

// Defined where QObject is a complete type, which deleting m_limit needs.
FirstFramePool::~FirstFramePool() = default;
