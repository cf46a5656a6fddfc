#include "windowing.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the window's first exposure: by then the window manager has framed it.
class KeepReachable : public QObject
{
public:
    KeepReachable(QWidget *window, std::function<void(QSize)> fit)
        : QObject(window)
        , m_window(window)
        , m_fit(std::move(fit))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_window->windowHandle()->isExposed()) {
            // Removed first, so that an exposure caused by the resizing or moving below cannot
            // start this again.
            watched->removeEventFilter(this);
            keepReachable();
            deleteLater();
        }
        return false;
    }

private:
    void keepReachable() const
    {
        const QRect area = availableArea(m_window);
        QRect frame = outerRect(m_window);
        if (frame.width() <= area.width() && frame.height() <= area.height())
            return;
        QPoint shift;
        if (m_fit) {
            const QSize border = frame.size() - m_window->size();
            const QSize before = m_window->size();
            m_fit(area.size() - border);
            frame.setSize(m_window->size() + border);
            // Fitted, the window keeps its centre where it was placed: a scroll bar makes it
            // wider as it makes it lower.
            const QSize grown = m_window->size() - before;
            shift = -QPoint(grown.width() / 2, grown.height() / 2);
            frame.translate(shift);
        }
        if (frame.width() <= area.width() && frame.right() > area.right())
            shift.rx() += area.right() - frame.right();
        if (frame.height() <= area.height() && frame.bottom() > area.bottom())
            shift.ry() += area.bottom() - frame.bottom();
        if (frame.left() < area.left())
            shift.rx() += area.left() - frame.left();
        if (frame.top() < area.top())
            shift.ry() += area.top() - frame.top();
        // Moved by its client area, which the window system places exactly; where the frame
        // goes follows from it.
        if (!shift.isNull())
            m_window->windowHandle()->setPosition(m_window->geometry().topLeft() + shift);
    }

    QWidget *m_window;
    std::function<void(QSize)> m_fit;
};

} // namespace

QRect availableArea(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

void centreOnScreen(QWidget *window)
{
    const QRect area = availableArea(window);
    const QMargins frame = frameBeforeShowing(window);
    const QSize outer = window->size().grownBy(frame);
    window->setGeometry(QRect(QPoint(area.x() + (area.width() - outer.width()) / 2 + frame.left(),
                                     area.y() + (area.height() - outer.height()) / 2 + frame.top()),
                              window->size()));
}

#ifndef NATOCENI_OWN_WINDOWING
QRect outerRect(QWidget *window)
{
    return window->windowHandle()->frameGeometry();
}

// An X11 window manager frames a window only as it maps it, each in a frame of its own; a page
// in a browser places its windows by their client area, as its checks see them.
QMargins frameBeforeShowing(QWidget *)
{
    return {};
}
#endif

void setOwner(QWidget *window, const QWidget *owner)
{
    if (!owner || !owner->windowHandle())
        return;
    window->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

void keepReachableOnceMapped(QWidget *window, std::function<void(QSize)> fit)
{
    window->winId();
    window->windowHandle()->installEventFilter(new KeepReachable(window, std::move(fit)));
}
