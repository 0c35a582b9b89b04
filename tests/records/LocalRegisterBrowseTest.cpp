#include "LocalRegisterTestData.h"
#include "records/LocalRegister.h"
#include "records/RegistrationLines.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <thread>

namespace
{

using namespace LocalRegisterTestData;

QStringList Numbers(const std::vector<Registration> &registrations)
{
    QStringList numbers;
    for (const Registration &registration : registrations)
        numbers << registration.number;
    return numbers;
}

// Five registrations whose names, holders and sightings sort differently from their numbers, and
// one whose short name no page has shown.
class LocalRegisterBrowseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LocalRegister local(m_folder.Path(), LocalRegisterAccess::Record);
        const auto page = [&](const char *when, const QString &number, const QString &name,
                              const std::optional<QString> &shortName, const QString &holder) {
            local.Record(HolderLookupPage {
                ServiceBase, At(when), QStringLiteral("any"), 1, { Listed(number, name, shortName, holder) } });
        };
        page("2024-05-03T10:00:00Z", QStringLiteral("2013SR0000050"), QStringLiteral("北京 Alpha"), QStringLiteral("b"),
            QStringLiteral("北京丙公司"));
        page("2024-05-01T10:00:00Z", QStringLiteral("2013SR0000010"), QStringLiteral("北京 Delta"), QStringLiteral("a"),
            QStringLiteral("北京甲公司"));
        page("2024-05-02T10:00:00Z", QStringLiteral("2013SR0000030"), QStringLiteral("北京 Charlie"), std::nullopt,
            QStringLiteral("北京乙公司"));
        page("2024-05-04T10:00:00Z", QStringLiteral("2014SR0000001"), QStringLiteral("北京 Bravo"), QStringLiteral("c"),
            QStringLiteral("北京甲公司"));
        page("2024-05-05T10:00:00Z", QStringLiteral("2015SR0000001"), QStringLiteral("上海 Echo"), QStringLiteral("d"),
            QStringLiteral("上海丁公司"));
    }

    QStringList SearchNumbers(const SearchCriteria &criteria)
    {
        LocalRegister local(m_folder.Path(), LocalRegisterAccess::Search);
        QStringList numbers;
        local.Search(criteria, [&](const Registration &registration) { numbers << registration.number; });
        return numbers;
    }

    LocalRegisterFolder m_folder;
};

// Pages of every size, laid end to end, are the command line's search in its order, and the count
// is its count, for criteria that read the index, its runs and every row.
TEST_F(LocalRegisterBrowseTest, PagesInNumberOrderAreTheSearch)
{
    for (const SearchCriteria &criteria :
        { SearchCriteria {}, SearchCriteria { QStringLiteral("北京") }, SearchCriteria { {}, QStringLiteral("甲公司") },
            SearchCriteria { {}, {}, {}, QStringLiteral("2013sr") } }) {
        const QStringList expected = SearchNumbers(criteria);
        LocalRegister local(m_folder.Path(), LocalRegisterAccess::Search);
        EXPECT_EQ(local.Count(criteria), expected.size());
        for (const int limit : { 1, 2, 3, 100 }) {
            QStringList paged;
            for (qint64 offset = 0; offset < 7; offset += limit)
                paged << Numbers(local.Page(criteria, {}, offset, limit));
            EXPECT_EQ(paged, expected) << "pages of " << limit;
        }
    }
}

struct OrderCase {
    const char *name;
    SearchOrder order;
    QStringList numbers;
};

TEST_F(LocalRegisterBrowseTest, PagesFollowTheOrderNumbersBreakingTies)
{
    const OrderCase cases[] = {
        { "numbers descending", { SearchOrderColumn::Number, true },
            { "2015SR0000001", "2014SR0000001", "2013SR0000050", "2013SR0000030", "2013SR0000010" } },
        { "full name", { SearchOrderColumn::FullName, false },
            { "2015SR0000001", "2013SR0000050", "2014SR0000001", "2013SR0000030", "2013SR0000010" } },
        { "short name, none first", { SearchOrderColumn::ShortName, false },
            { "2013SR0000030", "2013SR0000010", "2013SR0000050", "2014SR0000001", "2015SR0000001" } },
        { "holder ties by number", { SearchOrderColumn::Holder, false },
            { "2015SR0000001", "2013SR0000050", "2013SR0000030", "2013SR0000010", "2014SR0000001" } },
        { "first seen, latest first", { SearchOrderColumn::FirstSeen, true },
            { "2015SR0000001", "2014SR0000001", "2013SR0000050", "2013SR0000030", "2013SR0000010" } },
    };
    LocalRegister local(m_folder.Path(), LocalRegisterAccess::Search);
    for (const OrderCase &row : cases) {
        EXPECT_EQ(Numbers(local.Page({}, row.order, 0, 10)), row.numbers) << row.name;
        EXPECT_EQ(Numbers(local.Page({}, row.order, 1, 2)), row.numbers.mid(1, 2)) << row.name;
    }
}

// The registrations of a search by the year and by the month of their registration date; a
// registration without one (a listed cell alone) is counted in no period.
TEST_F(LocalRegisterBrowseTest, CountsByPeriodOfTheRegistrationDate)
{
    {
        LocalRegister local(m_folder.Path(), LocalRegisterAccess::Record);
        PageRegistration later = Listed(QStringLiteral("2016SR0000001"), QStringLiteral("北京 Foxtrot"), std::nullopt,
            QStringLiteral("北京甲公司"));
        DetailOf(later.details, Detail::Registered) = QStringLiteral("2014-01-02");
        local.Record(HolderLookupPage { ServiceBase, At("2024-05-06T10:00:00Z"), QStringLiteral("any"), 1, { later } });
        local.Record(NumberLookupPage { ServiceBase, At("2024-05-06T10:00:00Z"), QStringLiteral("2017SR0000001"),
            QStringLiteral("北京乙公司"), {} });
    }
    LocalRegister local(m_folder.Path(), LocalRegisterAccess::Search);
    EXPECT_EQ(local.CountByPeriod({ QStringLiteral("北京") }, 4),
        (std::vector<PeriodCount> { { QStringLiteral("2013"), 4 }, { QStringLiteral("2014"), 1 } }));
    EXPECT_EQ(local.CountByPeriod({ QStringLiteral("北京") }, 7),
        (std::vector<PeriodCount> { { QStringLiteral("2013-05"), 4 }, { QStringLiteral("2014-01"), 1 } }));
    EXPECT_EQ(local.CountByPeriod({ {}, QStringLiteral("乙公司") }, 4),
        (std::vector<PeriodCount> { { QStringLiteral("2013"), 1 } }));
    EXPECT_EQ(local.Count({ {}, QStringLiteral("乙公司") }), 2);
}

TEST_F(LocalRegisterBrowseTest, LookupsOfANumberComeLatestFirst)
{
    {
        LocalRegister local(m_folder.Path(), LocalRegisterAccess::Record);
        local.Record(NumberLookupPage { ServiceBase, At("2024-06-01T10:00:00Z"), QStringLiteral("2013SR0000010"),
            QStringLiteral("北京甲公司（中国）"), {} });
        local.Record(NumberLookupPage {
            OtherServiceBase, At("2024-07-01T10:00:00Z"), QStringLiteral(" 2013SR0000010 "), std::nullopt, {} });
        local.Record(NumberLookupPage {
            ServiceBase, At("2024-08-01T10:00:00Z"), QStringLiteral("2013SR0000030"), std::nullopt, {} });
    }
    LocalRegister local(m_folder.Path(), LocalRegisterAccess::Search);
    const std::vector<RegistrationLookup> lookups = local.LookupsOf(QStringLiteral("2013SR0000010"));
    ASSERT_EQ(lookups.size(), 2U);
    EXPECT_EQ(lookups[0].when, At("2024-07-01T10:00:00Z"));
    EXPECT_EQ(lookups[0].serviceBase, OtherServiceBase);
    EXPECT_EQ(lookups[0].listedCell, std::nullopt);
    EXPECT_EQ(lookups[1].serviceBase, ServiceBase);
    EXPECT_EQ(lookups[1].listedCell, QStringLiteral("北京甲公司（中国）"));
    EXPECT_EQ(lookups[1].registrationNumber, QStringLiteral("2013SR0000010"));
}

// A count that runs without end on another thread until it is interrupted: one interruption ends
// it (whether it falls on a statement or between two), and every read after it, until reads resume.
TEST_F(LocalRegisterBrowseTest, InterruptEndsReadsUntilTheyResume)
{
    LocalRegister local(m_folder.Path(), LocalRegisterAccess::Search);
    std::atomic<bool> counting = false;
    std::atomic<bool> interrupted = false;
    std::thread reader([&] {
        try {
            for (;;) {
                local.Count({ QStringLiteral("北京") });
                counting = true;
            }
        } catch (const SearchInterrupted &) {
            interrupted = true;
        }
    });
    while (!counting)
        std::this_thread::yield();
    local.Interrupt();
    reader.join();
    EXPECT_TRUE(interrupted);
    EXPECT_THROW(local.Page({}, {}, 0, 10), SearchInterrupted);
    EXPECT_THROW(local.LookupsOf(QStringLiteral("2013SR0000010")), SearchInterrupted);
    local.ResumeReads();
    EXPECT_EQ(local.Count({ QStringLiteral("北京") }), 4);
}

TEST_F(LocalRegisterBrowseTest, ImportTellsAddedUpdatedAndUnchanged)
{
    QByteArray lines;
    {
        LocalRegister local(m_folder.Path(), LocalRegisterAccess::Search);
        for (const Registration &kept : local.Page({}, {}, 0, 2)) {
            Registration registration = kept;
            lines += RegistrationJsonLine(registration);
            if (lines.count('\n') == 1)
                continue;
            registration.lastSeen = registration.lastSeen.addDays(1);
            DetailOf(registration.details, Detail::Version) = QStringLiteral("V9.0");
            lines += RegistrationJsonLine(registration);
        }
    }
    Registration added { QStringLiteral("2020SR0000001"), std::nullopt, {}, At("2024-01-01T00:00:00Z"),
        At("2024-01-01T00:00:00Z") };
    lines += RegistrationJsonLine(added) + RegistrationJsonLine(added);
    QBuffer file(&lines);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    LocalRegister local(m_folder.Path(), LocalRegisterAccess::Record);
    const ImportTally tally = local.ImportTallied(file, QStringLiteral("lines"));
    EXPECT_EQ(tally.added, 1);
    EXPECT_EQ(tally.updated, 1);
    EXPECT_EQ(tally.unchanged, 3);
    EXPECT_EQ(local.Count({}), 6);
}

} // namespace
