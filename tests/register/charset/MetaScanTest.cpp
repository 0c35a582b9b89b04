#include "register/charset/MetaScan.h"

#include <gtest/gtest.h>
#include <random>

namespace
{

using Fields = QList<std::pair<QString, QString>>;

Fields Scan(const QByteArray &page)
{
    Fields fields;
    for (const HeaderList::Field &field : ScanMetaHeaders(page))
        fields.append({ field.name, field.value });
    return fields;
}

struct ScanCase {
    const char *what;
    QByteArray page;
    Fields fields;
};

class MetaScanTest : public testing::TestWithParam<ScanCase>
{
};

TEST_P(MetaScanTest, FindsTheDeclaredHeaders)
{
    EXPECT_EQ(Scan(GetParam().page), GetParam().fields);
}

const QString ContentType = QStringLiteral("Content-Type");

INSTANTIATE_TEST_SUITE_P(Pages, MetaScanTest,
    testing::Values(
        ScanCase { "AllValueFormsInPageOrder",
            "<html><head><meta http-equiv=\"A\" content=\"1 2\"><meta http-equiv='B' content='3>4'>"
            "<meta http-equiv=C content=5/><meta charset=gbk></head></html>",
            { { "A", "1 2" }, { "B", "3>4" }, { "C", "5/" }, { ContentType, "text/html; charset=\"gbk\"" } } },
        ScanCase { "NamesWithoutCaseAndSpacesAroundEquals",
            "<HTML><Head><mEtA HtTp-EqUiV = \"Expires\" CoNtEnT = \"0\" ></hEAD>", { { "Expires", "0" } } },
        ScanCase { "ContentAnywhereAfterHttpEquiv", "<html><head><meta http-equiv=Refresh name=r lang=zh content=9>",
            { { "Refresh", "9" } } },
        ScanCase { "HttpEquivWithoutContentOrValue",
            "<html><head><meta http-equiv=Refresh><meta http-equiv content=1><meta http-equiv=X content>", {} },
        ScanCase { "SelfClosingScriptSkipsNothing", "<html><head><script src=a.js /><meta charset=gbk></head>",
            { { ContentType, "text/html; charset=\"gbk\"" } } },
        ScanCase { "UnclosedScriptHidesTheRest", "<html><head><script>var a = '<meta charset=gbk>';", {} },
        ScanCase { "UnclosedCommentHidesTheRest", "<html><head><!-- <meta charset=gbk>", {} },
        ScanCase { "TagCutOffByEndOfPage", "<html><head><meta charset=gbk", {} },
        ScanCase { "LessThanSignInText", "<html><head><style>a < b</style><meta charset=big5 >",
            { { ContentType, "text/html; charset=\"big5\"" } } },
        ScanCase {
            "EndTagsAndDeclarationsAreNoHeadTag", "<html></head><!doctype x><?pi?><body><meta charset=gbk>", {} },
        ScanCase { "EmptyPage", "", {} }),
    [](const testing::TestParamInfo<ScanCase> &info) { return info.param.what; });

// The scan passes over the part of the page after the last place where "<meta" (in any case)
// stands; these pages put that place where a walk over every tag reads no META tag.
INSTANTIATE_TEST_SUITE_P(LastMetaOpening, MetaScanTest,
    testing::Values(ScanCase { "InAttributeValueAfterTheLastMeta",
                        "<html><head><meta charset=gbk><a title=\"<meta charset=big5>\">x</a></body>",
                        { { ContentType, "text/html; charset=\"gbk\"" } } },
        ScanCase { "InCommentAfterTheLastMeta", "<html><head><meta charset=gbk></head><!-- <meta charset=big5> -->",
            { { ContentType, "text/html; charset=\"gbk\"" } } },
        ScanCase { "UpperCaseMetaLast", "<html><head></head><body><p>x</p><META CHARSET=big5></body>",
            { { ContentType, "text/html; charset=\"big5\"" } } },
        ScanCase { "LongerNameLast", "<html><head><meta charset=gbk><metadata charset=big5>",
            { { ContentType, "text/html; charset=\"gbk\"" } } },
        ScanCase { "PageEndingInMetaName", "<html><head><meta charset=gbk><meta",
            { { ContentType, "text/html; charset=\"gbk\"" } } }),
    [](const testing::TestParamInfo<ScanCase> &info) { return info.param.what; });

// The part after the head is searched sixty-four places at a time from the end of the page: a
// META tag counts at every place relative to those blocks.
TEST(MetaScanBlocksTest, MetaAtEveryPlaceOfTheBody)
{
    const Fields expected = { { "X-Head", "1" }, { "X-Body", "2" } };
    for (int before = 0; before < 140; ++before) {
        for (int after = 0; after < 70; after += 3) {
            const QByteArray page = "<html><head><meta http-equiv=X-Head content=1></head><body>"
                + QByteArray(before, 'x') + "<meta http-equiv=X-Body content=2>" + QByteArray(after, '<') + "</body>";
            ASSERT_EQ(Scan(page), expected) << before << " " << after;
        }
    }
}

// Pages put together at random from tags, comments, quotes and text, most of them after an HTML
// and a HEAD tag: passing over the part after the last "<meta" gives what the walk over every tag
// gives.
QByteArray GeneratedPage(std::mt19937 &random)
{
    static const char *const openings[] = { "", "<html>", "<html><head>", "<html><head>", "<html><head>" };
    static const char *const pieces[] = { "<html>", "<HTML>", "<head>", "<Head >", "<body>", "<title>", "</title>",
        "<script>", "</script>", "<script/>", "<!--", "-->", "<meta charset=gbk>", "<meta http-equiv=X-A content=1>",
        "<META HTTP-EQUIV='X-B' CONTENT='2'>", "<meta content=3 http-equiv=X-C>", "<meta", " charset=big5",
        "<a title=\"", "<a title='", "\"", "'", "\">", "<", ">", "/>", "=", " ", "x", "</", "<!doctype html>", "<?x?>",
        "\r\n" };
    std::uniform_int_distribution<int> opening(0, int(std::size(openings)) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> piece(0, int(std::size(pieces)) - 1);
    QByteArray page = openings[opening(random)];
    for (int n = length(random); n > 0; --n)
        page += pieces[piece(random)];
    return page;
}

TEST(MetaScanCorpusTest, SameHeadersAsTheWalkOverEveryTag)
{
    std::mt19937 random(2013);
    qsizetype declared = 0;
    for (int i = 0; i < 5000; ++i) {
        const QByteArray page = GeneratedPage(random);
        const Fields fields = Scan(page);
        Fields everyTag;
        for (const HeaderList::Field &field : ScanMetaHeadersOfEveryTag(page))
            everyTag.append({ field.name, field.value });
        ASSERT_EQ(fields, everyTag) << page.constData();
        declared += fields.size();
    }
    // The corpus is worth as much as the declarations in it.
    EXPECT_GT(declared, 1000);
}

} // namespace
