#include "records/ConsistentRead.h"

#include "LocalRegisterTestData.h"
#include "records/Sqlite.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

namespace
{

using LocalRegisterTestData::LocalRegisterFolder;

// One attempt of a read: how many rows it hands over, whether another program's commit reaches the
// -wal meanwhile, and whether it then meets damage.
struct Attempt {
    qint64 rows;
    bool writerCommits;
    bool damaged;
};

struct RaceCase {
    const char *name;
    std::vector<Attempt> attempts;
    // The rows the read returns, or the start of the message it fails with.
    qint64 rows;
    const char *message;
};

void PrintTo(const RaceCase &row, std::ostream *out)
{
    *out << row.name;
}

class ConsistentReadTest : public ::testing::TestWithParam<RaceCase>
{
};

TEST_P(ConsistentReadTest, DamageIsOnlyWhatAReadOfAnUnchangedFileMeets)
{
    LocalRegisterFolder folder;
    ASSERT_TRUE(TestFiles::Write(folder.Path(), "register"));
    ASSERT_TRUE(TestFiles::Write(folder.Path() + QStringLiteral("-wal"), "frames"));
    std::size_t made = 0;
    QString message;
    qint64 rows = -1;
    try {
        rows = ReadConsistently(folder.Path(), [&](qint64 &handedOver) {
            const Attempt &attempt = GetParam().attempts.at(made++);
            handedOver = attempt.rows;
            if (attempt.writerCommits) {
                QFile wal(folder.Path() + QStringLiteral("-wal"));
                EXPECT_TRUE(wal.open(QIODevice::Append));
                wal.write("one more frame");
            }
            if (attempt.damaged)
                throw SqliteError(SQLITE_CORRUPT, QStringLiteral("database disk image is malformed"));
            return attempt.rows;
        });
    } catch (const TallimarError &error) {
        message = error.Message();
    }
    EXPECT_EQ(made, GetParam().attempts.size());
    if (GetParam().message)
        EXPECT_TRUE(message.startsWith(QLatin1String(GetParam().message).arg(QDir::toNativeSeparators(folder.Path()))))
            << message.toStdString();
    else
        EXPECT_EQ(rows, GetParam().rows) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Reads, ConsistentReadTest,
    ::testing::Values(RaceCase { "WholeRead", { { 7, false, false } }, 7, nullptr },
        RaceCase { "DamageOfAnUnchangedFile", { { 0, false, true } }, 0, "The local register %1 is damaged" },
        RaceCase {
            "RaceWithAWriterIsReadAgain", { { 0, true, true }, { 0, true, true }, { 7, false, false } }, 7, nullptr },
        RaceCase { "DamageFoundOnceTheWriterStopped", { { 0, true, true }, { 0, false, true } }, 0,
            "The local register %1 is damaged" },
        RaceCase { "RaceAfterRowsWereHandedOver", { { 3, true, true } }, 0,
            "The local register %1 was being written by another program while it was read; try again." }),
    [](const ::testing::TestParamInfo<RaceCase> &info) { return std::string(info.param.name); });

} // namespace
