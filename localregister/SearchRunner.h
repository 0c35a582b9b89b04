#pragma once

#include "records/LocalRegister.h"

#include <QObject>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// The window's reads of the local register, on a thread of their own so that typing never waits
// for SQLite: counts, pages of rows, a registration's lookups. Each read belongs to the search it
// was asked for; a new search interrupts the read running (LocalRegister::Interrupt) and drops
// those waiting, and what an older search's read gives is never delivered.
class SearchRunner : public QObject
{
    Q_OBJECT

public:
    explicit SearchRunner(QObject *parent = nullptr);
    ~SearchRunner() override;

    // The register read from now on (none: nothing is read); reads of the one before are dropped.
    void SetRegister(std::unique_ptr<LocalRegister> localRegister);
    bool HasRegister() const;

    // A new search: the running read is interrupted, the waiting ones are dropped.
    void BeginSearch();
    // How many searches were begun; a read asked for now belongs to this one.
    quint64 Search() const { return m_search; }

    // Runs read on the thread, then done with its result on this object's thread, unless a search
    // was begun meanwhile. A failure other than an interruption is passed to failed() instead.
    template <typename Result>
    void Read(std::function<Result(LocalRegister &)> read, std::function<void(const Result &)> done)
    {
        const quint64 search = m_search;
        Queue(search, [this, search, read = std::move(read), done = std::move(done)](LocalRegister &local) {
            auto result = std::make_shared<Result>(read(local));
            QMetaObject::invokeMethod(
                this,
                [this, search, result, done] {
                    if (search == m_search)
                        done(*result);
                },
                Qt::QueuedConnection);
        });
    }

signals:
    void failed(std::exception_ptr failure);

private:
    struct Job {
        quint64 search;
        std::function<void(LocalRegister &)> work;
    };

    void Queue(quint64 search, std::function<void(LocalRegister &)> work);
    void RunJobs();

    std::atomic<quint64> m_search = 0;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::shared_ptr<LocalRegister> m_register;
    bool m_ending = false;
    std::thread m_thread;
};
