#include "firstframe.h"

#include <QEvent>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

namespace {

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

void onePoolThreadUntilPainted(QWidget &form)
{
    new PoolLimit(form);
}
