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
    RowRelay relay;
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
        RowRelay::Batch batch;
        while (relay.Next(batch)) {
            EXPECT_LE(batch.Size(), RowRelay::RowsPerBatch);
            for (qsizetype row = 0; row < batch.Size(); ++row, ++place) {
                const RegistrationRowView view = batch.Row(row);
                EXPECT_EQ(view.number, NumberOf(place));
                EXPECT_EQ(view.cell.has_value(), place % 3 != 0);
                if (view.cell) {
                    EXPECT_EQ(*view.cell, QByteArray(place % 3 == 1 ? "北京" : ""));
                }
                EXPECT_FALSE(view.details[0]);
                EXPECT_EQ(view.details[6].value_or(QByteArrayView()), QByteArray("2013-05-27"));
                EXPECT_EQ(view.firstSeen, place);
                EXPECT_EQ(view.lastSeen, -place);
            }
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
    RowRelay relay;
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
    RowRelay::Batch batch;
    ASSERT_TRUE(relay.Next(batch));
    relay.Abandon();
    reading.join();
    EXPECT_TRUE(ended);
}

} // namespace
