#include "records/RowRelay.h"

#include <utility>

void RowRelay::Add(const RegistrationRowView &row, qint64 run)
{
    if (m_filling.rows.rows > 0 && m_filling.run != run)
        Push(false, nullptr);
    m_filling.run = run;
    m_formatter.Add(m_filling.rows, row);
    if (m_filling.rows.rows == RowsPerBatch)
        Push(false, nullptr);
}

void RowRelay::Flush()
{
    if (m_filling.rows.rows > 0)
        Push(false, nullptr);
}

void RowRelay::Finish(const std::exception_ptr &failure)
{
    try {
        Push(true, failure);
    } catch (...) {
        // Completing the last rows failed: they are dropped, and the failure ends the rows.
        Push(true, failure ? failure : std::current_exception());
    }
}

// The batch is completed outside the lock (the writing side takes the batches before it
// meanwhile); a batch whose completion fails is dropped, as its rows cannot be written.
void RowRelay::Push(bool last, std::exception_ptr failure)
{
    const qsizetype room = m_filling.rows.bytes.size();
    if (m_filling.rows.rows > 0) {
        try {
            m_formatter.Complete(m_filling.rows);
        } catch (...) {
            m_filling = Batch {};
            throw;
        }
    }
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_abandoned || m_waiting.size() < m_batchesAhead; });
        if (m_abandoned) {
            if (last)
                return;
            throw Abandoned {};
        }
        if (m_filling.rows.rows > 0)
            m_waiting.push_back(std::exchange(m_filling, Batch {}));
        if (last) {
            m_finished = true;
            m_failure = std::move(failure);
        }
        m_changed.notify_all();
    }
    // The next batch takes about as many bytes as the last one.
    if (!last)
        m_filling.rows.bytes.reserve(room);
}

bool RowRelay::Next(FormattedRows &rows)
{
    std::unique_lock lock(m_mutex);
    if (!Waited(lock))
        return false;
    rows = std::move(m_waiting.front().rows);
    m_waiting.pop_front();
    m_changed.notify_all();
    return true;
}

bool RowRelay::NextRun(qint64 &run)
{
    std::unique_lock lock(m_mutex);
    if (!Waited(lock))
        return false;
    run = m_waiting.front().run;
    return true;
}

bool RowRelay::Waited(std::unique_lock<std::mutex> &lock)
{
    m_changed.wait(lock, [&] { return !m_waiting.empty() || m_finished; });
    if (!m_waiting.empty())
        return true;
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    return false;
}

void RowRelay::Abandon()
{
    const std::lock_guard lock(m_mutex);
    m_abandoned = true;
    m_changed.notify_all();
}
