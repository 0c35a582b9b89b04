#pragma once

#include "records/RegistrationRow.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

// The rows of a search handed from the thread that steps through them to the thread that writes
// them, copied in batches, so that SQLite's reading and the output's writing run at once. At most
// BatchesAhead batches wait (or as many as given), so that memory stays flat however many rows
// there are. A row may carry the number of its run (RowStripe): a batch holds the rows of one run.
class RowRelay
{
public:
    static constexpr int RowsPerBatch = 256;
    static constexpr size_t BatchesAhead = 4;

    explicit RowRelay(size_t batchesAhead = BatchesAhead)
        : m_batchesAhead(batchesAhead)
    {
    }

    // What Add throws once the writing side has given up (its own failure is on its way up).
    struct Abandoned {
    };

    class Batch
    {
    public:
        qsizetype Size() const { return qsizetype(m_rows.size()); }
        RegistrationRowView Row(qsizetype place) const;
        void Add(const RegistrationRowView &view);
        qint64 Run() const { return m_run; }

    private:
        friend class RowRelay;
        // A text's place in the bytes, its length -1 for nothing.
        struct Text {
            qsizetype start = 0;
            qsizetype length = -1;
        };
        struct StoredRow {
            Text texts[2 + DetailCount];
            qint64 firstSeen = 0;
            qint64 lastSeen = 0;
        };
        QByteArray m_bytes;
        std::vector<StoredRow> m_rows;
        qint64 m_run = 0;
    };

    // The reading side: a row, copied; the end of the rows, or the failure that ended them.
    void Add(const RegistrationRowView &row, qint64 run = 0);
    // Hands the rows added so far on, at the end of a run.
    void Flush();
    void Finish(std::exception_ptr failure = nullptr);

    // The writing side: the next batch, or false after the last one, when the reading's failure
    // (if any) is thrown. Abandon ends the reading at its next row.
    bool Next(Batch &batch);
    void Abandon();
    // The run of the next batch, waiting for it; false after the last one, as Next.
    bool NextRun(qint64 &run);

private:
    void Push(bool last, std::exception_ptr failure);
    // Waits for a batch or the end: whether a batch waits; the reading's failure thrown at the end.
    bool Waited(std::unique_lock<std::mutex> &lock);

    size_t m_batchesAhead;
    Batch m_filling;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_waiting;
    bool m_finished = false;
    bool m_abandoned = false;
    std::exception_ptr m_failure;
};
