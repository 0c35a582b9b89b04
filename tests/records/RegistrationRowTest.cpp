#include "records/RegistrationRow.h"

#include "records/Sqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

// The bytes of a row's texts are SQLite's where they are UTF-8; where another program wrote
// other bytes, they are what the registration read from the row holds, its bad bytes replaced,
// as the output had them before it was written from the bytes.
TEST(RegistrationRow, ViewHoldsTheTextsAsTheRegistrationReadsThem)
{
    SqliteDatabase database(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
    // The number, the cell and the seven details, then first and last seen.
    const char *const texts[] = { "CAST(x'61FF62' AS TEXT)", "'北京星河（中国）, longer than eight bytes'", "''",
        "NULL", "CAST(x'E4B8' AS TEXT)", "CAST(x'C080' AS TEXT)", "CAST(x'EDA080' AS TEXT)",
        "CAST(x'F4908080' AS TEXT)", "CAST(x'F09F9880' AS TEXT)" };
    static_assert(std::size(texts) == 2 + DetailCount);
    QByteArray sql = "SELECT ";
    for (const char *text : texts)
        sql += QByteArray(text) + ", ";
    SqliteStatement row(database, QString::fromUtf8(sql + "0, 86400"));
    ASSERT_TRUE(row.Step());
    std::array<QByteArray, 2 + DetailCount> repaired;
    const RegistrationRowView view = RowView(row, repaired);
    const Registration registration = RowRegistration(row);
    EXPECT_EQ(view.number, registration.number.toUtf8());
    EXPECT_NE(view.number,
        QByteArray("a\xFF"
                   "b"));
    ASSERT_TRUE(view.cell);
    EXPECT_EQ(*view.cell, registration.cell->toUtf8());
    for (int place = 0; place < DetailCount; ++place) {
        SCOPED_TRACE(texts[2 + place]);
        ASSERT_EQ(view.details[place].has_value(), registration.details[place].has_value());
        if (view.details[place]) {
            EXPECT_EQ(*view.details[place], registration.details[place]->toUtf8());
        }
    }
    ASSERT_TRUE(view.details[0]);
    EXPECT_TRUE(view.details[0]->isEmpty());
    EXPECT_FALSE(view.details[1]);
    EXPECT_EQ(*view.details[6], QByteArray("\xF0\x9F\x98\x80"));
    EXPECT_EQ(view.firstSeen, 0);
    EXPECT_EQ(view.lastSeen, 86400);
    EXPECT_EQ(RegistrationBytes(registration).View().number, view.number);
}

// Qt's decoder and the check agree on what UTF-8 is.
TEST(RegistrationRow, Utf8IsWhatQtReadsAndWritesBack)
{
    const QByteArray samples[] = { "", "abc", "北京", "\xF0\x9F\x98\x80", "\xE4\xB8", "\xC0\x80", "\xC1\xBF",
        "\xC2\x80", "\xED\x9F\xBF", "\xED\xA0\x80", "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF", "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", "\xE0\x9F\xBF", "\xE0\xA0\x80", "\xF0\x8F\xBF\xBF", "\x80", "abcdefgh\xFF", "\xFE" };
    for (const QByteArray &sample : samples)
        EXPECT_EQ(IsValidUtf8(sample), QString::fromUtf8(sample).toUtf8() == sample) << sample.toHex().toStdString();
}

} // namespace
