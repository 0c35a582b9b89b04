#include "records/TextIndexPages.h"

#include "LocalRegisterTestData.h"
#include "records/LocalRegister.h"
#include "records/RegistrationRow.h"
#include "records/Sqlite.h"

#include <QBuffer>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

using namespace LocalRegisterTestData;

constexpr int Count = 32000;

QString NumberOf(int running)
{
    return QStringLiteral("2012SR0%1").arg(running, 6, 10, QChar(u'0'));
}

// One registration in ten is the name searched for; one in ten has its two rarer runs (星河考,
// 考勤管) and not the common one (理系统); every other one has only the common run.
QByteArray NameOf(int running)
{
    switch (running % 10) {
    case 0:
        return "星河考勤管理系统";
    case 1:
        return "星河考勤管家";
    default:
        return "通用管理系统";
    }
}

// Registrations in number order (so that a large search is read by several connections), imported
// as the import writes them.
class TextIndexPagesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new LocalRegisterFolder;
        QByteArray lines;
        for (int running = 1; running <= Count; ++running)
            lines += R"({"registrationNumber":")" + NumberOf(running).toLatin1()
                + R"(","cell":null,"classification":null,)" + R"("fullName":")" + NameOf(running)
                + R"(","shortName":null,"version":"V1.0",)"
                + R"("holderWithNationality":"北京星河数据科技有限公司（中国）","firstPublished":null,"registered":null,)"
                + R"("firstSeen":"2024-05-01T00:00:00Z","lastSeen":"2024-05-01T00:00:00Z"})" + "\n";
        QBuffer buffer(&lines);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        LocalRegister(s_folder->Path(), LocalRegisterAccess::Record).Import(buffer, QStringLiteral("lines"));
    }

    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }

    static TrigramPages Pages(const QStringList &trigrams)
    {
        SqliteDatabase database(s_folder->Path(), SQLITE_OPEN_READONLY);
        return TextIndexPages(database, trigrams);
    }

    static LocalRegisterFolder *s_folder;
};

LocalRegisterFolder *TextIndexPagesTest::s_folder = nullptr;

const SearchCriteria FullName { .software = QStringLiteral("星河考勤管理系统") };

TEST_F(TextIndexPagesTest, ARunOfManyRowsTakesManyMorePagesThanRareOnes)
{
    SqliteDatabase database(s_folder->Path(), SQLITE_OPEN_READONLY);
    const TrigramPages pages = TextIndexPages(database, SearchTrigrams(FullName));
    ASSERT_EQ(pages.size(), 3);
    const qint64 first = pages.value(QStringLiteral("星河考"));
    const qint64 second = pages.value(QStringLiteral("考勤管"));
    EXPECT_GE(std::min(first, second), 1);
    // So the search below leaves it out (RegistrationSearch.h).
    EXPECT_GT(pages.value(QStringLiteral("理系统")), 2 * std::max(first, second));
    EXPECT_EQ(SearchTrigramPages(database, FullName), pages);
}

// A search of two runs or fewer keeps them all: their pages are not read.
TEST_F(TextIndexPagesTest, SearchOfTwoRunsReadsNoPages)
{
    SqliteDatabase database(s_folder->Path(), SQLITE_OPEN_READONLY);
    for (const SearchCriteria &criteria :
        { SearchCriteria { .holder = QStringLiteral("河数据软") }, SearchCriteria { .text = QStringLiteral("星河") },
            SearchCriteria { .numberPrefix = QStringLiteral("2012") } })
        EXPECT_EQ(SearchTrigramPages(database, criteria), TrigramPages {});
}

TEST(TextIndexPages, EmptyIndexTakesNoPages)
{
    LocalRegisterFolder folder;
    LocalRegister(folder.Path(), LocalRegisterAccess::Record);
    SqliteDatabase database(folder.Path(), SQLITE_OPEN_READONLY);
    EXPECT_EQ(
        TextIndexPages(database, { QStringLiteral("理系统") }), (TrigramPages { { QStringLiteral("理系统"), 0 } }));
}

// Rows that hold the runs the index is asked for but not the whole name are not found, on one
// connection and where several read the runs of a large search.
TEST_F(TextIndexPagesTest, SearchWithoutTheDearRunFindsTheNameAlone)
{
    QStringList expected;
    for (int running = 10; running <= Count; running += 10)
        expected << NumberOf(running);
    LocalRegister localRegister(s_folder->Path(), LocalRegisterAccess::Search);
    QStringList numbers;
    EXPECT_EQ(localRegister.Search(FullName, [&](const Registration &row) { numbers << row.number; }), expected.size());
    EXPECT_EQ(numbers, expected);
    numbers.clear();
    EXPECT_EQ(localRegister.SearchRows(
                  FullName, [&](const RegistrationRowView &row) { numbers << QString::fromUtf8(row.number); }),
        expected.size());
    EXPECT_EQ(numbers, expected);
}

} // namespace
