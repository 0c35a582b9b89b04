#include "records/RowRelay.h"

RegistrationRowView RowRelay::Batch::Row(qsizetype place) const
{
    const StoredRow &row = m_rows[size_t(place)];
    const auto text = [&](int column) -> std::optional<QByteArrayView> {
        const Text &stored = row.texts[column];
        if (stored.length < 0)
            return std::nullopt;
        return QByteArrayView(m_bytes.constData() + stored.start, stored.length);
    };
    RegistrationRowView view;
    view.number = *text(0);
    view.cell = text(1);
    for (int detail = 0; detail < DetailCount; ++detail)
        view.details[detail] = text(2 + detail);
    view.firstSeen = row.firstSeen;
    view.lastSeen = row.lastSeen;
    return view;
}

void RowRelay::Batch::Add(const RegistrationRowView &view)
{
    if (m_rows.empty()) {
        m_rows.reserve(RowsPerBatch);
        m_bytes.reserve(RowsPerBatch * 256);
    }
    StoredRow row;
    const auto keep = [&](int column, std::optional<QByteArrayView> text) {
        if (!text)
            return;
        row.texts[column] = { m_bytes.size(), text->size() };
        m_bytes.append(text->data(), text->size());
    };
    keep(0, view.number);
    keep(1, view.cell);
    for (int detail = 0; detail < DetailCount; ++detail)
        keep(2 + detail, view.details[detail]);
    row.firstSeen = view.firstSeen;
    row.lastSeen = view.lastSeen;
    m_rows.push_back(row);
}

void RowRelay::Add(const RegistrationRowView &row, qint64 run)
{
    if (m_filling.Size() > 0 && m_filling.m_run != run)
        Push(false, nullptr);
    m_filling.m_run = run;
    m_filling.Add(row);
    if (m_filling.Size() == RowsPerBatch)
        Push(false, nullptr);
}

void RowRelay::Flush()
{
    if (m_filling.Size() > 0)
        Push(false, nullptr);
}

void RowRelay::Finish(std::exception_ptr failure)
{
    Push(true, std::move(failure));
}

void RowRelay::Push(bool last, std::exception_ptr failure)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_abandoned || m_waiting.size() < m_batchesAhead; });
    if (m_abandoned) {
        if (last)
            return;
        throw Abandoned {};
    }
    if (m_filling.Size() > 0)
        m_waiting.push_back(std::exchange(m_filling, Batch {}));
    if (last) {
        m_finished = true;
        m_failure = std::move(failure);
    }
    m_changed.notify_all();
}

bool RowRelay::Next(Batch &batch)
{
    std::unique_lock lock(m_mutex);
    if (!Waited(lock))
        return false;
    batch = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_changed.notify_all();
    return true;
}

bool RowRelay::NextRun(qint64 &run)
{
    std::unique_lock lock(m_mutex);
    if (!Waited(lock))
        return false;
    run = m_waiting.front().m_run;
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
