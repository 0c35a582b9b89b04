#include "localregister/SearchRunner.h"

SearchRunner::SearchRunner(QObject *parent)
    : QObject(parent)
    , m_thread([this] { RunJobs(); })
{
}

SearchRunner::~SearchRunner()
{
    {
        std::lock_guard lock(m_lock);
        m_ending = true;
        m_jobs.clear();
        if (m_register)
            m_register->Interrupt();
    }
    m_wake.notify_all();
    m_thread.join();
}

void SearchRunner::SetRegister(std::unique_ptr<LocalRegister> localRegister)
{
    BeginSearch();
    std::lock_guard lock(m_lock);
    m_register = std::move(localRegister);
}

bool SearchRunner::HasRegister() const
{
    std::lock_guard lock(m_lock);
    return m_register != nullptr;
}

void SearchRunner::BeginSearch()
{
    std::lock_guard lock(m_lock);
    ++m_search;
    m_jobs.clear();
    if (m_register)
        m_register->Interrupt();
}

void SearchRunner::Queue(quint64 search, std::function<void(LocalRegister &)> work)
{
    {
        std::lock_guard lock(m_lock);
        m_jobs.push_back({ search, std::move(work) });
    }
    m_wake.notify_all();
}

void SearchRunner::RunJobs()
{
    for (;;) {
        Job job;
        std::shared_ptr<LocalRegister> local;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_ending || !m_jobs.empty(); });
            if (m_ending)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            if (job.search != m_search || !m_register)
                continue;
            // The register stays open while the job runs, also when the window sets another. The
            // interruption of the searches before this one ends here, under the lock BeginSearch
            // takes.
            local = m_register;
            local->ResumeReads();
        }
        try {
            job.work(*local);
        } catch (const SearchInterrupted &) {
            // A newer search asked for it; its result is no longer wanted.
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            QMetaObject::invokeMethod(
                this, [this, failure] { emit failed(failure); }, Qt::QueuedConnection);
        }
    }
}
