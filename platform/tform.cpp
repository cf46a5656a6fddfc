#include "tform.h"

#include "fonts.h"
#include "host.h"
#include "windowing.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace {

// A dialog border: a close box as the only button, and on Windows the thin frame of a dialog,
// which offers no edge to resize by.
constexpr Qt::WindowFlags dialogBorder = Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                         | Qt::MSWindowsFixedSizeDialogHint;

QPointer<TForm> theMainForm;

} // namespace

TForm *TForm::mainForm()
{
    return theMainForm;
}

void TForm::setMainForm(TForm *form)
{
    theMainForm = form;
}

TForm::TForm(QWidget *parent)
    : QWidget(parent, Qt::Window | dialogBorder)
{
    // A window is otherwise filled in the palette's window colour, whatever its role.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

TForm::~TForm()
{
    // A handler waiting in ShowModal goes on once its form is gone.
    if (m_modalLoop)
        m_modalLoop->quit();
}

bool TForm::event(QEvent *event)
{
    // The size the form was laid out with is its size for good.
    if (event->type() == QEvent::Polish)
        setFixedSize(size());
    return QWidget::event(event);
}

void TForm::showEvent(QShowEvent *event)
{
    if (!m_shownBefore) {
        if (m_screenCentered)
            centreOnScreen(this);
        keepReachableOnceMapped(this, [this](QSize room) { scrollWithin(room); });
    }
    m_shownBefore = true;
    formShowing(*this);
    QWidget::showEvent(event);
    // The keyboard focus is where the user can type only once the window is active.
    activateWindow();
}

void TForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_modalLoop)
        m_modalLoop->quit();
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

void TForm::scrollWithin(QSize room)
{
    // Scrolled rather than scaled: the controls keep their size, their text stays legible and
    // the pictures keep their pixels. A form with controls scrolls to the one the keyboard
    // moves to; a picture has none, and its arrow keys scroll it.
    const auto controls = findChildren<QWidget *>();
    const bool keyboardMoves = std::any_of(controls.begin(), controls.end(), [](QWidget *w) {
        return w->focusPolicy() & Qt::TabFocus;
    });
    auto *scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(keyboardMoves ? Qt::NoFocus : Qt::StrongFocus);
    auto *content = new QWidget;
    content->setBackgroundRole(backgroundRole());
    content->setAutoFillBackground(true);
    content->setFixedSize(size());
    scroller->setWidget(content);
    // Moved within the one window, the controls keep their tab order.
    QWidget *focused = focusWidget();
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child == scroller || child->isWindow())
            continue;
        const bool shown = !child->isHidden();
        const QPoint at = child->pos();
        child->setParent(content);
        child->move(at);
        child->setVisible(shown);
    }
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    else if (!keyboardMoves)
        scroller->setFocus(Qt::OtherFocusReason);

    // A scroll bar across takes height from the room, one down takes width.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    QSize fitted = size().boundedTo(room);
    for (int pass = 0; pass < 2; ++pass) {
        const bool down = fitted.height() < height() + (fitted.width() < width() ? bar : 0);
        const bool across = fitted.width() < width() + (down ? bar : 0);
        fitted = (size() + QSize(down ? bar : 0, across ? bar : 0)).boundedTo(room);
    }
    setFixedSize(fitted);
    scroller->setGeometry(rect());
    scroller->show();
}

void TForm::placeOverMainForm()
{
    const TForm *main = mainForm();
    // A window's frame is known only once it has been shown; this one will get the same
    // decorations as the main form has.
    const QRect mainOuter = main->frameGeometry();
    const QPoint clientOffset = main->geometry().topLeft() - mainOuter.topLeft();
    const QSize outer = size() + (mainOuter.size() - main->size());
    const QPoint outerAt(std::max(0, mainOuter.x() + (mainOuter.width() - outer.width()) / 2),
                         std::max(0, mainOuter.y() + (mainOuter.height() - outer.height()) / 2));
    // The window manager is told where the client area goes: told where the frame goes, it
    // would at times take that for the client area's place.
    setGeometry(QRect(outerAt + clientOffset, size()));
}

void TForm::ShowModal()
{
    // A second loop would take over the closing of the form, and the first would never end.
    if (m_modalLoop) {
        qWarning("TForm::ShowModal: \"%s\" is already showing modally",
                 qUtf8Printable(windowTitle()));
        return;
    }
    if (!m_shownBefore) {
        // Window managers keep a dialog with the window that owns it: above it, minimised
        // with it, and without a task-bar entry of its own.
        setWindowFlags(Qt::Dialog | dialogBorder);
        setOwner(this, mainForm());
        placeOverMainForm();
    }
    setWindowModality(Qt::ApplicationModal);
    show();
    const QPointer<TForm> alive(this);
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (alive)
        m_modalLoop = nullptr;
}
