#include "app/QueryWaits.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QScopedValueRollback>
#include <QSemaphore>
#include <exception>

QueryWaits::QueryWaits(QEventLoop::ProcessEventsFlags inputFlags)
    : m_inputFlags(inputFlags)
{
    m_thread.setObjectName(QStringLiteral("QueryWaits"));
    m_worker.moveToThread(&m_thread);
    m_thread.start();
    QCoreApplication::instance()->installEventFilter(this);
}

QueryWaits::~QueryWaits()
{
    m_thread.quit();
    m_thread.wait();
}

QueryServices QueryWaits::services(const QueryServices &given)
{
    m_pages = &given.pages;
    return { *this, given.serviceBase, given.configPath, given.codePage,
        [this, pause = given.pauseAfterPage] { wait(pause); } };
}

// The client, its connection and its cookies are used on the waiting thread only while the
// window's thread waits for it, so one thread at a time uses them.
QString QueryWaits::FetchListPage(const QString &address)
{
    QString page;
    wait([this, &address, &page] { page = m_pages->FetchListPage(address); });
    return page;
}

void QueryWaits::wait(const std::function<void()> &work)
{
    QEventLoop loop;
    QSemaphore ended;
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        &m_worker,
        [&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            // Last: the loop, the semaphore and the failure live until the waiting side has it.
            ended.release();
        },
        Qt::QueuedConnection);
    {
        const QScopedValueRollback waiting(m_waiting, true);
        loop.exec(m_inputFlags);
    }
    // The loop ends before the work only when the application quits; the work still ends first.
    ended.acquire();
    if (failure)
        std::rethrow_exception(failure);
}

// A drop is input that the window system does not hold back for a busy window: while a query
// waits, nothing takes one, so that the range fields keep the text the query reads.
bool QueryWaits::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_waiting)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        event->ignore();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
