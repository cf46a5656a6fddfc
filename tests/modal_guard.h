// Closes every modal window a test opens, and records what it showed, so that no test can hang
// on a message box or a picture window; one that opens where the test expects none fails it.
#pragma once

#include "application.h"
#include "tform.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>

// Ends every event loop that is still running after ten seconds, so that a modal loop that
// never ends fails its test instead of hanging it.
class Watchdog
{
public:
    Watchdog()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            fired = true;
            QCoreApplication::exit(99);
        });
        m_timer.start(10000);
    }

    bool fired = false;

private:
    QTimer m_timer;
};

// Closes a modal window as a user would: a message box with its OK button, any other window
// with its close box.
inline void closeAsUser(QWidget *modal)
{
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        box->button(QMessageBox::Ok)->click();
    else
        modal->close();
}

// While one lives, the test expects a modal window and closes it itself.
class ExpectingModal
{
public:
    ExpectingModal() { ++count(); }
    ~ExpectingModal() { --count(); }
    ExpectingModal(const ExpectingModal &) = delete;
    ExpectingModal &operator=(const ExpectingModal &) = delete;

    static bool none() { return count() == 0; }

private:
    static int &count()
    {
        static int expecting = 0;
        return expecting;
    }
};

// A modal window that shows while no test expects one, such as a message box where a wrong
// result should have been, fails the test as it shows and is closed as a user would close
// it: nobody is there to close it, and the test would otherwise wait out its time.
class StrayModalCatcher : public QObject
{
public:
    using QObject::QObject;

    static void install()
    {
        static const bool installed = [] {
            qApp->installEventFilter(new StrayModalCatcher(qApp));
            return true;
        }();
        Q_UNUSED(installed);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || !ExpectingModal::none())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() || !window->isModal())
            return false;
        QString what =
            QStringLiteral("a modal window opened where none was expected: %1 \"%2\"")
                .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
        if (const auto *box = qobject_cast<QMessageBox *>(window))
            what += QStringLiteral(": ") + box->text();
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        QTimer::singleShot(0, window, [window] { closeAsUser(window); });
        return false;
    }
};

struct ModalSeen
{
    QString className;
    QString title;
    QString text;
    QString button; // the OK button's caption
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool modal = false;
};

class ModalGuard : public QObject
{
public:
    ModalGuard()
        : m_main(TForm::mainForm())
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &ModalGuard::closeModal);
        m_timer.start();
    }

    QList<ModalSeen> seen;
    // Called with each modal window while it is open, before the guard closes it.
    std::function<void(QWidget *)> inspect;

private:
    const ExpectingModal m_expecting;
    static int loopLevel() { return QThread::currentThread()->loopLevel(); }

    void closeModal()
    {
        if (closedLoopStillRuns())
            return;
        // A window that should have been modal and is not is closed too, so that the test fails
        // on its check instead of waiting for ever.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w != m_main)
                    modal = w;
            }
        }
        if (!modal || !modal->isVisible())
            return;
        // A user acts on a window once it has come up with the focus: a key sent before then
        // would reach no button. The window system activates it a moment after it shows.
        if (!modal->isActiveWindow() && ++m_ticksInactive < ticksToActivate)
            return;
        m_ticksInactive = 0;
        ModalSeen s;
        s.modal = modal == QApplication::activeModalWidget();
        s.className = QString::fromLatin1(modal->metaObject()->className());
        s.title = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            s.text = box->text();
            s.button = box->button(QMessageBox::Ok)->text();
            s.icon = box->icon();
        }
        seen.append(s);
        if (inspect)
            inspect(modal);
        // The guard ticks in the innermost loop, the one the window's showing runs, if any.
        if (loopLevel() > m_level) {
            m_closed = modal;
            m_closedName = QStringLiteral("%1 \"%2\"").arg(s.className, s.title);
            m_closedAtLevel = loopLevel();
            m_loopEnds.setRemainingTime(loopEndsWithin);
        }
        closeAsUser(modal);
        // Closed as a user closes it, a window stays open only where it refused: nothing else
        // would close it, and the test would wait out its time. It fails, naming the window,
        // and every loop ends, as below.
        if (modal->isVisible()) {
            QTest::qFail(qPrintable(QStringLiteral("%1 \"%2\" stays open when closed as a user "
                                                   "closes it; later modal loops of this run "
                                                   "return at once")
                                        .arg(s.className, s.title)),
                         __FILE__, __LINE__);
            modal->hide();
            QCoreApplication::exit(99);
        }
    }

    // A window closed and hidden while the loop that showed it runs on leaves nothing on the
    // screen for anyone to close, and the handler that showed it never returns. The test fails,
    // naming the window, and every loop ends: Qt ends one alone only through its own object,
    // which the guard does not have. With that every later loop of the process returns at once,
    // so what fails after this failure follows from it.
    bool closedLoopStillRuns()
    {
        if (!m_closed)
            return false;
        if (m_closed->isVisible() || loopLevel() < m_closedAtLevel
            || QApplication::activeModalWidget()) {
            m_closed = nullptr;
            return false;
        }
        if (!m_loopEnds.hasExpired())
            return false;
        m_closed = nullptr;
        QTest::qFail(qPrintable(m_closedName
                                + QStringLiteral(" was closed and its modal loop runs on; later "
                                                 "modal loops of this run return at once")),
                     __FILE__, __LINE__);
        QCoreApplication::exit(99);
        return true;
    }

    static constexpr int ticksToActivate = 200;
    // Ample for a loop that ends as soon as the event that closed its window is handled.
    static constexpr int loopEndsWithin = 2000;

    QWidget *m_main;
    const int m_level = loopLevel();
    QTimer m_timer;
    int m_ticksInactive = 0;
    QPointer<QWidget> m_closed;
    QString m_closedName;
    int m_closedAtLevel = 0;
    QDeadlineTimer m_loopEnds;
};
