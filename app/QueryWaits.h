#pragma once

#include "queries/QueryServices.h"
#include "register/PageFetcher.h"

#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <functional>

// Where a query waits: the fetch of a page and the pause after it run on a thread of their own,
// one at a time, while the window's thread keeps taking the window system's messages (paint,
// expose, moves and resizes, the window manager's ping, screen changes) but no user input. Input
// that comes meanwhile is handled after the query, as the desktop queues input for a busy window.
class QueryWaits : public QObject, private PageFetcher
{
    Q_OBJECT
public:
    // Input is left to the window system while waiting, unless the window holds it itself
    // (HeldInput) and takes it as it comes: then inputFlags is QEventLoop::AllEvents.
    explicit QueryWaits(QEventLoop::ProcessEventsFlags inputFlags = QEventLoop::ExcludeUserInputEvents);
    ~QueryWaits() override;
    QueryWaits(const QueryWaits &) = delete;
    QueryWaits &operator=(const QueryWaits &) = delete;

    // The services with their fetcher and their pause run through wait. The fetcher and the pause
    // must outlive the query.
    QueryServices services(const QueryServices &given);

    // Runs work on the waiting thread and returns when it has ended; what it throws is thrown
    // here, with its causes.
    void wait(const std::function<void()> &work);

    // Whether the window's thread is taking messages in wait.
    bool isWaiting() const { return m_waiting; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString FetchListPage(const QString &address) override;

    QEventLoop::ProcessEventsFlags m_inputFlags;
    PageFetcher *m_pages = nullptr;
    bool m_waiting = false;
    QThread m_thread;
    // Lives on m_thread: the work is queued to it.
    QObject m_worker;
};
