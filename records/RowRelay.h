#pragma once

#include "records/RegistrationRow.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

// The rows of a search handed from the thread that steps through them to the thread that writes
// them, copied in batches, so that SQLite's reading and the output's writing run at once. At most
// BatchesAhead batches wait, so that memory stays flat however many rows there are.
class RowRelay
{
public:
    static constexpr int RowsPerBatch = 256;
    static constexpr size_t BatchesAhead = 4;

    // What Add throws once the writing side has given up (its own failure is on its way up).
    struct Abandoned {
    };

    class Batch
    {
    public:
        qsizetype Size() const { return qsizetype(m_rows.size()); }
        RegistrationRowView Row(qsizetype place) const;
        void Add(const RegistrationRowView &view);

    private:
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
    };

    // The reading side: a row, copied; the end of the rows, or the failure that ended them.
    void Add(const RegistrationRowView &row);
    void Finish(std::exception_ptr failure = nullptr);

    // The writing side: the next batch, or false after the last one, when the reading's failure
    // (if any) is thrown. Abandon ends the reading at its next row.
    bool Next(Batch &batch);
    void Abandon();

private:
    void Push(bool last, std::exception_ptr failure);

    Batch m_filling;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_waiting;
    bool m_finished = false;
    bool m_abandoned = false;
    std::exception_ptr m_failure;
};
