#include "register/MetaScan.h"

#include <gtest/gtest.h>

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

} // namespace
