#include "platform/ModalRunner.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

// Ends the wait when the window is hidden; a minimised window stays visible
// to Qt, so it keeps the wait going.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget *window, QEventLoop *loop) : m_window(window), m_loop(loop) {}
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_window && e->type() == QEvent::Hide && !m_window->isVisible())
            m_loop->quit();
        return false;
    }

private:
    QWidget *m_window;
    QEventLoop *m_loop;
};

void runInLocalLoop(QWidget *window)
{
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(window, &loop);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    // Showing may already have put it away (a handler that hid it).
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watcher);
}

ModalRunner &installed()
{
    static ModalRunner runner;
    return runner;
}

} // namespace

void setModalRunner(ModalRunner runner) { installed() = std::move(runner); }

void runModal(QWidget *window)
{
    if (window == nullptr)
        return;
    // A copy, so a runner that installs another one is not cut off mid-call.
    const ModalRunner runner = installed();
    if (runner)
        runner(window);
    else
        runInLocalLoop(window);
}

} // namespace platform
