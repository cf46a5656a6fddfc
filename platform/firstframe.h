// Gets the main window's first frame to the screen sooner.
#pragma once

#include <memory>

class QObject;
class QWidget;

// While it lives, keeps Qt's global thread pool to one thread until the form's first frame has
// been painted, then gives it back Qt's own limit. Qt 6.4's raster painter hands every large
// fill to that pool, split in parts; in the first frame that starts a thread per part, which
// costs more than the parts' work, while later frames find the threads there. From Qt 6.6 on
// the painter has a pool of its own, and this leaves the global one alone.
class FirstFramePool
{
public:
    explicit FirstFramePool(QWidget &form);
    ~FirstFramePool();
    FirstFramePool(const FirstFramePool &) = delete;
    FirstFramePool &operator=(const FirstFramePool &) = delete;

private:
    std::unique_ptr<QObject> m_limit;
};
