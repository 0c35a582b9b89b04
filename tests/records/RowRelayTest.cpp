#include "records/RowRelay.h"

#include "base/TallimarError.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{

QByteArray NumberOf(int place)
{
    return QByteArray("2013SR") + QByteArray::number(place).rightJustified(7, '0');
}

// What the reading side hands on comes out on the other, row by row in its order, texts and
// nothing as they were, in batches of which few wait at a time; a failure after some rows comes
// after those rows.
TEST(RowRelay, RowsComeOutInOrderAndAFailureAfterThem)
{
    constexpr int Rows = 3 * RowRelay::RowsPerBatch + 7;
    const RowCopies copies;
    RowRelay relay(copies);
    std::thread reading([&] {
        for (int place = 0; place < Rows; ++place) {
            const QByteArray number = NumberOf(place);
            RegistrationRowView row;
            row.number = number;
            if (place % 3 != 0)
                row.cell = QByteArrayView(place % 3 == 1 ? "北京" : "");
            row.details[6] = QByteArrayView("2013-05-27");
            row.firstSeen = place;
            row.lastSeen = -place;
            relay.Add(row);
        }
        relay.Finish(std::make_exception_ptr(TallimarError(QStringLiteral("damaged"))));
    });
    int place = 0;
    try {
        FormattedRows batch;
        while (relay.Next(batch)) {
            EXPECT_LE(batch.rows, RowRelay::RowsPerBatch);
            RowCopies::Read(batch, [&](const RegistrationRowView &view) {
                EXPECT_EQ(view.number, NumberOf(place));
                EXPECT_EQ(view.cell.has_value(), place % 3 != 0);
                if (view.cell) {
                    EXPECT_EQ(*view.cell, QByteArray(place % 3 == 1 ? "北京" : ""));
                }
                EXPECT_FALSE(view.details[0]);
                EXPECT_EQ(view.details[6].value_or(QByteArrayView()), QByteArray("2013-05-27"));
                EXPECT_EQ(view.firstSeen, place);
                EXPECT_EQ(view.lastSeen, -place);
                ++place;
            });
        }
        ADD_FAILURE() << "no failure";
    } catch (const TallimarError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("damaged"));
    }
    reading.join();
    EXPECT_EQ(place, Rows);
}

// The writing side gives up (its output failed): the reading side, waiting for room or adding its
// next row, is ended by Abandoned rather than left waiting.
TEST(RowRelay, AbandonedWritingEndsTheReading)
{
    const RowCopies copies;
    RowRelay relay(copies);
    bool ended = false;
    std::thread reading([&] {
        try {
            const QByteArray number = NumberOf(1);
            RegistrationRowView row;
            row.number = number;
            for (;;)
                relay.Add(row);
        } catch (const RowRelay::Abandoned &) {
            ended = true;
        }
        relay.Finish();
    });
    FormattedRows batch;
    ASSERT_TRUE(relay.Next(batch));
    relay.Abandon();
    reading.join();
    EXPECT_TRUE(ended);
}

// Writes each row's number and a line break, and completes a batch by closing it with "|"; fails on
// the row whose number it is given (its number half written first), or completing a batch that
// holds it.
class FailingFormatter final : public RowFormatter
{
public:
    FailingFormatter(QByteArray failingRow, bool failsToComplete)
        : m_failingRow(std::move(failingRow))
        , m_failsToComplete(failsToComplete)
    {
    }

    void Complete(FormattedRows &rows) const override
    {
        if (m_failsToComplete && rows.bytes.contains(m_failingRow))
            throw TallimarError(QStringLiteral("not converted"));
        rows.bytes += '|';
    }

protected:
    void Format(FormattedRows &rows, const RegistrationRowView &row) const override
    {
        rows.bytes += row.number.first(row.number.size() / 2);
        if (!m_failsToComplete && row.number == m_failingRow)
            throw TallimarError(QStringLiteral("not formatted"));
        rows.bytes += row.number.sliced(row.number.size() / 2);
        rows.bytes += '\n';
    }

private:
    QByteArray m_failingRow;
    bool m_failsToComplete;
};

// The reading thread formats and completes each batch before it is handed over, runs apart. A row
// that cannot be formatted leaves nothing of itself: the whole rows before it come out, completed,
// then its failure. A batch that cannot be completed comes out not at all, and its failure ends the
// rows, also where the reading then ends as if all were well.
TEST(RowRelay, BatchesAreFormattedWholeOnTheReadingSide)
{
    struct Case {
        const char *name;
        bool failsToComplete;
        int failingRow;
        QByteArray expected;
        QString failure;
    };
    constexpr int Rows = RowRelay::RowsPerBatch + 10;
    QByteArray all;
    for (int place = 0; place < Rows; ++place) {
        all += NumberOf(place) + '\n';
        // A batch of a run ends where the run does, and one of RowsPerBatch rows where it is full.
        if (place == 4 || place == RowRelay::RowsPerBatch + 4 || place == Rows - 1)
            all += '|';
    }
    const qsizetype secondBatch = all.indexOf('|') + 1;
    const qsizetype thirdBatch = all.indexOf('|', secondBatch) + 1;
    const Case cases[] = {
        { "every row", false, -1, all, QString() },
        { "a row not formatted", false, RowRelay::RowsPerBatch + 7,
            all.first(all.indexOf(NumberOf(RowRelay::RowsPerBatch + 7))) + '|', QStringLiteral("not formatted") },
        { "the first row not formatted", false, 0, QByteArray(), QStringLiteral("not formatted") },
        { "a batch not completed", true, 100, all.first(secondBatch), QStringLiteral("not converted") },
        { "the last batch not completed", true, Rows - 1, all.first(thirdBatch), QStringLiteral("not converted") },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const FailingFormatter formatter(
            test.failingRow < 0 ? QByteArray() : NumberOf(test.failingRow), test.failsToComplete);
        RowRelay relay(formatter);
        std::thread reading([&] {
            try {
                for (int place = 0; place < Rows; ++place) {
                    const QByteArray number = NumberOf(place);
                    RegistrationRowView row;
                    row.number = number;
                    relay.Add(row, place < 5 ? 0 : 1);
                }
                relay.Finish();
            } catch (...) {
                relay.Finish(std::current_exception());
            }
        });
        QByteArray written;
        qsizetype rows = 0;
        QString failure;
        try {
            FormattedRows batch;
            while (relay.Next(batch)) {
                written += batch.bytes;
                rows += batch.rows;
            }
        } catch (const TallimarError &error) {
            failure = error.Message();
        }
        reading.join();
        EXPECT_EQ(written, test.expected);
        EXPECT_EQ(rows, test.expected.count('\n'));
        EXPECT_EQ(failure, test.failure);
    }
}

} // namespace
