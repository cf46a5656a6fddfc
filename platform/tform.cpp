#include "tform.h"

#include "application.h"
#include "fonts.h"
#include "windowing.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>

#include <algorithm>

namespace {

// A dialog border: a close box as the only button, and on Windows the thin frame of a dialog,
// which offers no edge to resize by.
constexpr Qt::WindowFlags dialogBorder = Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                         | Qt::MSWindowsFixedSizeDialogHint;

} // namespace

TForm::TForm(QWidget *parent)
    : QWidget(parent, Qt::Window | dialogBorder)
{
    setBackgroundRole(QPalette::Button);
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
        keepReachableOnceMapped(this);
    }
    m_shownBefore = true;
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
    if (Application && Application->mainForm() == this)
        Application->terminate();
}

void TForm::placeOverMainForm()
{
    const TForm *main = Application->mainForm();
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
        setOwner(this, Application->mainForm());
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
