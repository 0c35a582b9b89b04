#pragma once

#include "records/RowFormatter.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

// The rows of a search handed from the thread that steps through them to the thread that writes
// them, in batches that the reading thread makes ready with a RowFormatter, so that SQLite's reading
// and the rows' formatting run beside the output's writing. At most BatchesAhead batches wait (or
// as many as given), so that memory stays flat however many rows there are. A row may carry the
// number of its run (RunReading): a batch holds the rows of one run.
class RowRelay
{
public:
    static constexpr int RowsPerBatch = 256;
    static constexpr size_t BatchesAhead = 4;

    explicit RowRelay(const RowFormatter &formatter, size_t batchesAhead = BatchesAhead)
        : m_formatter(formatter)
        , m_batchesAhead(batchesAhead)
    {
    }

    // What Add throws once the writing side has given up (its own failure is on its way up).
    struct Abandoned {
    };

    // The reading side: a row, formatted; the end of the rows, or the failure that ended them. A row
    // that cannot be formatted throws, the rows before it kept for Finish; a batch that cannot be
    // completed is dropped, and its failure thrown.
    void Add(const RegistrationRowView &row, qint64 run = 0);
    // Hands the rows added so far on, at the end of a run.
    void Flush();
    // The rows added so far go first, unless completing them fails: then that failure ends the
    // rows where none was given.
    void Finish(const std::exception_ptr &failure = nullptr);

    // The writing side: the next batch, or false after the last one, when the reading's failure
    // (if any) is thrown. Abandon ends the reading at its next row.
    bool Next(FormattedRows &rows);
    void Abandon();
    // The run of the next batch, waiting for it; false after the last one, as Next.
    bool NextRun(qint64 &run);

private:
    struct Batch {
        FormattedRows rows;
        qint64 run = 0;
    };

    // The filling batch, completed, and then waiting (last: the rows' end, after it).
    void Push(bool last, std::exception_ptr failure);
    // Waits for a batch or the end: whether a batch waits; the reading's failure thrown at the end.
    bool Waited(std::unique_lock<std::mutex> &lock);

    const RowFormatter &m_formatter;
    size_t m_batchesAhead;
    Batch m_filling;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_waiting;
    bool m_finished = false;
    bool m_abandoned = false;
    std::exception_ptr m_failure;
};
