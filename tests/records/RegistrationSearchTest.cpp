#include "records/RegistrationSearch.h"

#include "LocalRegisterTestData.h"
#include "records/LocalRegister.h"
#include "records/Sqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

using namespace LocalRegisterTestData;

struct SearchCase {
    const char *name;
    SearchCriteria criteria;
    QStringList numbers;
};

void PrintTo(const SearchCase &row, std::ostream *out)
{
    *out << row.name;
}

// Registrations recorded out of their number order, pages of both kinds, and texts that look like
// the syntax of LIKE patterns and of full-text queries; and the same registrations in a register
// whose row ids lie in number order, which searches read in the text index's order (and a text of
// one or two characters through the runs it begins, joined in one query of the index).
class RegistrationSearchTest : public ::testing::TestWithParam<SearchCase>
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new LocalRegisterFolder;
        Record(s_folder->Path());
        Record(s_folder->Path(QStringLiteral("ordered.sqlite3")));
        {
            // As an earlier program of this version left it: opened for writing, its row ids are
            // renumbered in number order.
            SqliteDatabase database(s_folder->Path(QStringLiteral("ordered.sqlite3")), SQLITE_OPEN_READWRITE);
            database.Execute("DROP TRIGGER registrations_out_of_number_order; DROP TRIGGER registrations_renumbered; "
                             "DROP TABLE register_layout");
        }
        LocalRegister(s_folder->Path(QStringLiteral("ordered.sqlite3")), LocalRegisterAccess::Record);
        ASSERT_EQ(SqliteDatabase(s_folder->Path(QStringLiteral("ordered.sqlite3")), SQLITE_OPEN_READONLY)
                      .IntegerOf("SELECT ids_in_number_order FROM register_layout"),
            1);
    }

    static void Record(const QString &path)
    {
        LocalRegister localRegister(path, LocalRegisterAccess::Record);
        const auto holderPage = [&](const char *when, std::vector<PageRegistration> registrations) {
            localRegister.Record(
                HolderLookupPage { ServiceBase, At(when), QStringLiteral("any"), 1, std::move(registrations) });
        };
        holderPage("2024-05-03T10:00:00Z",
            { Listed(QStringLiteral("2013SR0000050"), QStringLiteral("Northwind 物流平台"), QStringLiteral("物流"),
                  QStringLiteral("Northwind Software Co., Ltd.（美国）")),
                Listed(QStringLiteral("2013SR0000010"), QStringLiteral("星河仓储管理系统"), std::nullopt,
                    QStringLiteral("北京星河数据科技有限公司（中国）")) });
        holderPage("2024-05-01T10:00:00Z",
            { Listed(QStringLiteral("2013SR0000030"), QStringLiteral("100%Cover test_工具"), QStringLiteral("a\"b"),
                  QStringLiteral("上海云图软件有限公司（中国）")),
                Listed(QStringLiteral("2014SR0000001"), QStringLiteral("华宇财务软件"), QStringLiteral("星河财务"),
                    QStringLiteral("南京华宇网络有限公司（中国）")) });
        holderPage("2024-04-01T10:00:00Z",
            { Listed(QStringLiteral("2015SR0000001"), QStringLiteral("Äpfel 管理"), std::nullopt,
                QStringLiteral("Contoso 株式会社")) });
        // Letters the index folds that Qt's lower case keeps: the micro sign, the final sigma, the long s;
        // and one that Qt folds and the index (its tables older) keeps: the Georgian capital Ა.
        holderPage("2024-04-01T11:00:00Z",
            { Listed(QStringLiteral("2016SR0000001"), QStringLiteral("µVision 调试器"),
                QStringLiteral("λόγος Ა"), QStringLiteral("Meſſe GmbH（德国）")) });
        // Character references as the page gave them.
        holderPage("2024-04-01T12:00:00Z",
            { Listed(QStringLiteral("2017SR0000001"), QStringLiteral("&quot;云图&quot; 平台"), std::nullopt,
                QStringLiteral("A&amp;B 有限公司")) });
        // Cells alone, from number lookups of pages without details.
        localRegister.Record(NumberLookupPage { ServiceBase, At("2024-05-02T10:00:00Z"),
            QStringLiteral("2013SR0000020"), QStringLiteral("北京华宇网络科技有限公司（中国）"), {} });
        localRegister.Record(NumberLookupPage {
            ServiceBase, At("2024-05-02T11:00:00Z"), QStringLiteral("2013SR0000040"), QStringLiteral("星河物流"), {} });
    }

    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }

    static LocalRegisterFolder *s_folder;
};

LocalRegisterFolder *RegistrationSearchTest::s_folder = nullptr;

TEST_P(RegistrationSearchTest, FindsInNumberOrder)
{
    LocalRegister localRegister(s_folder->Path(), LocalRegisterAccess::Search);
    QStringList numbers;
    const qint64 found = localRegister.Search(
        GetParam().criteria, [&](const Registration &registration) { numbers << registration.number; });
    EXPECT_EQ(numbers, GetParam().numbers);
    EXPECT_EQ(found, numbers.size());
}

TEST_P(RegistrationSearchTest, FindsTheSameWhereTheRowIdsLieInNumberOrder)
{
    LocalRegister localRegister(s_folder->Path(QStringLiteral("ordered.sqlite3")), LocalRegisterAccess::Search);
    QStringList numbers;
    const qint64 found = localRegister.SearchRows(
        GetParam().criteria, [&](const RegistrationRowView &row) { numbers << QString::fromUtf8(row.number); });
    EXPECT_EQ(numbers, GetParam().numbers);
    EXPECT_EQ(found, numbers.size());
}

const QString Sr13 = QStringLiteral("2013SR00000");

INSTANTIATE_TEST_SUITE_P(Criteria, RegistrationSearchTest,
    ::testing::Values(SearchCase { "Everything", {},
                          { Sr13 + "10", Sr13 + "20", Sr13 + "30", Sr13 + "40", Sr13 + "50", "2014SR0000001",
                              "2015SR0000001", "2016SR0000001", "2017SR0000001" } },
        SearchCase { "TextInHolder", { .text = QStringLiteral("星河数据") }, { Sr13 + "10" } },
        SearchCase { "TextInEveryKindOfText", { .text = QStringLiteral("星河") },
            { Sr13 + "10", Sr13 + "40", "2014SR0000001" } },
        SearchCase { "TextOfTwoCharacters", { .text = QStringLiteral("北京") }, { Sr13 + "10", Sr13 + "20" } },
        SearchCase { "TextOfOneCharacter", { .text = QStringLiteral("%") }, { Sr13 + "30" } },
        SearchCase { "OneCharacterAtTheEndOfTheLastText", { .text = QStringLiteral("社") }, { "2015SR0000001" } },
        SearchCase { "TwoCharactersAtTheEndOfTheLastText", { .text = QStringLiteral("会社") }, { "2015SR0000001" } },
        SearchCase { "TwoCharactersBeforeAQuotationMark", { .text = QStringLiteral("a\"") }, { Sr13 + "30" } },
        SearchCase { "TwoLatinLettersInEitherCase", { .text = QStringLiteral("TW") }, { Sr13 + "50" } },
        SearchCase { "OtherLetterWithCaseIsFound", { .text = QStringLiteral("Ä") }, { "2015SR0000001" } },
        SearchCase { "OtherLetterKeepsItsCase", { .text = QStringLiteral("ä") }, {} },
        SearchCase { "MicroSignOfOneCharacter", { .text = QStringLiteral("µ") }, { "2016SR0000001" } },
        SearchCase { "MicroSignOfThreeCharacters", { .text = QStringLiteral("µVi") }, { "2016SR0000001" } },
        SearchCase { "FinalSigmaOfOneCharacter", { .text = QStringLiteral("ς") }, { "2016SR0000001" } },
        SearchCase { "LongSOfTwoCharacters", { .text = QStringLiteral("ſſ") }, { "2016SR0000001" } },
        SearchCase { "LongSInTheHolder", { .holder = QStringLiteral("eſ") }, { "2016SR0000001" } },
        SearchCase { "LetterTheIndexDoesNotFold", { .text = QStringLiteral("Ა") }, { "2016SR0000001" } },
        SearchCase { "GreekMuIsNotTheMicroSign", { .text = QStringLiteral("μ") }, {} },
        SearchCase {
            "TextIgnoresTheCaseOfLatinLetters", { .text = QStringLiteral("NORTHWIND software") }, { Sr13 + "50" } },
        SearchCase { "TextKeepsTheCaseOfOtherLetters", { .text = QStringLiteral("ＮＯＲ") }, {} },
        SearchCase { "TextWithLikeSyntaxIsPlain", { .text = QStringLiteral("100%cover") }, { Sr13 + "30" } },
        SearchCase { "PercentSignIsPlain", { .text = QStringLiteral("%c") }, { Sr13 + "30" } },
        SearchCase { "UnderscoreIsPlain", { .text = QStringLiteral("t_") }, { Sr13 + "30" } },
        SearchCase { "QuotationMarkIsPlain", { .text = QStringLiteral("a\"b") }, { Sr13 + "30" } },
        SearchCase { "QuotationMarkAsRead", { .text = QStringLiteral("\"") }, { Sr13 + "30", "2017SR0000001" } },
        SearchCase { "QuotedNameAsRead", { .software = QStringLiteral("\"云图\"") }, { "2017SR0000001" } },
        SearchCase { "AmpersandAsRead", { .holder = QStringLiteral("A&B") }, { "2017SR0000001" } },
        SearchCase { "ReferenceIsNotWhatAReaderSees", { .text = QStringLiteral("&quot;") }, {} },
        SearchCase { "ShortTextInNoTextMatchesNothing", { .text = QStringLiteral("鑫") }, {} },
        SearchCase { "TextAcrossTwoTextsMatchesNothing", { .text = QStringLiteral("物流Northwind") }, {} },
        SearchCase { "TextNotInNumbers", { .text = QStringLiteral("2013SR") }, {} },
        SearchCase { "HolderDetail", { .holder = QStringLiteral("华宇") }, { Sr13 + "20", "2014SR0000001" } },
        SearchCase { "HolderIsNotTheSoftware", { .holder = QStringLiteral("财务") }, {} },
        SearchCase {
            "HolderFromTheCellWhereNoDetailIs", { .holder = QStringLiteral("星河") }, { Sr13 + "10", Sr13 + "40" } },
        SearchCase { "SoftwareFullName", { .software = QStringLiteral("仓储管理") }, { Sr13 + "10" } },
        SearchCase {
            "SoftwareFullOrShortName", { .software = QStringLiteral("星河") }, { Sr13 + "10", "2014SR0000001" } },
        SearchCase { "SoftwareIsNotTheCell", { .software = QStringLiteral("物流") }, { Sr13 + "50" } },
        SearchCase { "NumberPrefix", { .numberPrefix = QStringLiteral("2014") }, { "2014SR0000001" } },
        SearchCase { "WholeNumber", { .numberPrefix = Sr13 + "20" }, { Sr13 + "20" } },
        SearchCase { "NumberPrefixIsNotAPart", { .numberPrefix = QStringLiteral("SR") }, {} },
        SearchCase { "NumberPrefixInEitherCase", { .numberPrefix = QStringLiteral("2013sR00000") },
            { Sr13 + "10", Sr13 + "20", Sr13 + "30", Sr13 + "40", Sr13 + "50" } },
        SearchCase { "NumberPrefixWithLikeSyntaxIsPlain", { .numberPrefix = QStringLiteral("2013_R") }, {} },
        SearchCase { "SeenSince", { .seenSince = At("2024-05-02T10:00:00Z") },
            { Sr13 + "10", Sr13 + "20", Sr13 + "40", Sr13 + "50" } },
        SearchCase { "EveryCriterionMustHold",
            { .text = QStringLiteral("星河"),
                .numberPrefix = QStringLiteral("2013"),
                .seenSince = At("2024-05-02T11:00:00Z") },
            { Sr13 + "10", Sr13 + "40" } },
        SearchCase { "HolderAndSoftware", { .holder = QStringLiteral("华宇网络"), .software = QStringLiteral("财务") },
            { "2014SR0000001" } }),
    [](const ::testing::TestParamInfo<SearchCase> &info) { return std::string(info.param.name); });

struct TrigramChoiceCase {
    const char *name;
    SearchCriteria criteria;
    TrigramPages pages;
    QString indexQuery;
};

void PrintTo(const TrigramChoiceCase &row, std::ostream *out)
{
    *out << row.name;
}

class TrigramChoiceTest : public ::testing::TestWithParam<TrigramChoiceCase>
{
};

// The index is asked for the runs chosen by their pages; its query is the search's first value.
TEST_P(TrigramChoiceTest, AsksTheIndexForTheChosenRuns)
{
    const SearchQuery query = RegistrationSearchQuery(
        GetParam().criteria, {}, RowIdOrder::Number, false, IndexRuns { GetParam().pages, std::nullopt });
    ASSERT_FALSE(query.values.empty());
    EXPECT_EQ(std::get<QString>(query.values.front()), GetParam().indexQuery);
}

const SearchCriteria FullName { .software = QStringLiteral("星河考勤管理系统") };

INSTANTIATE_TEST_SUITE_P(Runs, TrigramChoiceTest,
    ::testing::Values(TrigramChoiceCase { "EveryRunWithoutPages", FullName, {},
                          QStringLiteral(R"("星河考" AND "考勤管" AND "理系统")") },
        TrigramChoiceCase { "DearRunLeftOut", FullName,
            { { QStringLiteral("星河考"), 8 }, { QStringLiteral("考勤管"), 9 }, { QStringLiteral("理系统"), 38 } },
            QStringLiteral(R"("星河考" AND "考勤管")") },
        TrigramChoiceCase { "CheapestTwoKeptWhereverTheyStand", FullName,
            { { QStringLiteral("星河考"), 40 }, { QStringLiteral("考勤管"), 9 }, { QStringLiteral("理系统"), 8 } },
            QStringLiteral(R"("考勤管" AND "理系统")") },
        TrigramChoiceCase { "RunUpToTwiceTheDearerOfTheTwoKept", FullName,
            { { QStringLiteral("星河考"), 8 }, { QStringLiteral("考勤管"), 9 }, { QStringLiteral("理系统"), 18 } },
            QStringLiteral(R"("星河考" AND "考勤管" AND "理系统")") },
        TrigramChoiceCase { "EveryRunWhereOneHasNoPages", FullName,
            { { QStringLiteral("星河考"), 8 }, { QStringLiteral("考勤管"), 9 } },
            QStringLiteral(R"("星河考" AND "考勤管" AND "理系统")") },
        TrigramChoiceCase { "TwoRunsKeptHoweverDear", { .holder = QStringLiteral("河数据软") },
            { { QStringLiteral("河数据"), 8 }, { QStringLiteral("数据软"), 500 } },
            QStringLiteral(R"("河数据" AND "数据软")") },
        TrigramChoiceCase { "PagesOfTheRunAsTheIndexKeepsIt", { .text = QStringLiteral("ABCDEFGH") },
            { { QStringLiteral("abc"), 8 }, { QStringLiteral("cde"), 8 }, { QStringLiteral("fgh"), 40 } },
            QStringLiteral(R"("ABC" AND "CDE")") },
        TrigramChoiceCase { "RunsOfEveryCriterionChosenTogether",
            { .holder = QStringLiteral("河数据"), .software = QStringLiteral("考勤管理系") },
            { { QStringLiteral("河数据"), 8 }, { QStringLiteral("考勤管"), 9 }, { QStringLiteral("管理系"), 38 } },
            QStringLiteral(R"("河数据" AND "考勤管")") }),
    [](const ::testing::TestParamInfo<TrigramChoiceCase> &info) { return std::string(info.param.name); });

// The runs a search asks the index for, as the index keeps them: their letters folded, each once.
TEST(SearchTrigrams, RunsOfEveryCriterionFoldedEachOnce)
{
    EXPECT_EQ(SearchTrigrams({ .text = QStringLiteral("ABCDEFGH"), .holder = QStringLiteral("abc") }),
        (QStringList { QStringLiteral("abc"), QStringLiteral("cde"), QStringLiteral("fgh") }));
    EXPECT_EQ(
        SearchTrigrams({ .software = QStringLiteral("星河考勤管理系统"), .numberPrefix = QStringLiteral("2013") }),
        (QStringList { QStringLiteral("星河考"), QStringLiteral("考勤管"), QStringLiteral("理系统") }));
    EXPECT_EQ(SearchTrigrams({ .text = QStringLiteral("µV") }), QStringList {});
}

// The reading tallimar-cli's --seen-since uses: a date alone is the local day's start; a time is
// read with its offset, exactly as the JSON lines read theirs.
TEST(SeenSince, DateIsTheStartOfTheLocalDayAndATimeKeepsItsOffset)
{
    EXPECT_EQ(SeenSinceTime(QStringLiteral("2024-05-01")), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    EXPECT_EQ(SeenSinceTime(QStringLiteral("2027-01-01T23:59:00Z")), At("2027-01-01T23:59:00Z"));
    EXPECT_EQ(SeenSinceTime(QStringLiteral("2024-05-01T08:30:00+08:00")), At("2024-05-01T00:30:00Z"));
    for (const char *text : { "", "yesterday", "2024-13-01", "01.05.2024", "2027-01-01xyz", "2027-01-01 ",
             "2024-05-01T08:30:00", "2024-5-1", "20240501" })
        EXPECT_EQ(SeenSinceTime(QString::fromLatin1(text)), std::nullopt) << text;
}

// The search hands over one registration at a time: what the receiver throws ends it there.
TEST(RegistrationSearchStream, ReceiversFailureEndsTheSearch)
{
    LocalRegisterFolder folder;
    LocalRegister localRegister(folder.Path(), LocalRegisterAccess::Record);
    for (const char *number : { "2013SR0000001", "2013SR0000002", "2013SR0000003" })
        localRegister.Record(NumberLookupPage {
            ServiceBase, At("2024-05-01T00:00:00Z"), QString::fromLatin1(number), QStringLiteral("北京"), {} });
    int received = 0;
    EXPECT_THROW(localRegister.Search({},
                     [&](const Registration &) {
                         if (++received == 2)
                             throw TallimarError(QStringLiteral("Standard output was closed."));
                     }),
        TallimarError);
    EXPECT_EQ(received, 2);
    EXPECT_EQ(localRegister.Search({}, [](const Registration &) {}), 3);
}

} // namespace
