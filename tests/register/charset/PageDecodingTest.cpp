#include "register/charset/PageDecoding.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <ostream>

namespace
{

const char NoContentType[] = "\x01";

struct CharsetCase {
    const char *what;
    const char *contentType; // NoContentType: the reply has none
    QByteArray body;
    QString charset;
};

HeaderList ReplyHeaders(const char *contentType)
{
    HeaderList headers;
    headers.Add(QStringLiteral("Server"), QStringLiteral("register"));
    if (QByteArrayView(contentType) != QByteArrayView(NoContentType))
        headers.Add(QStringLiteral("Content-Type"), QString::fromLatin1(contentType));
    return headers;
}

QByteArray Page(const char *head, const char *rest = "<body>x</body></html>")
{
    return QByteArray("<!DOCTYPE html>\n<html>") + head + rest;
}

class ChooseCharsetTest : public testing::TestWithParam<CharsetCase>
{
};

std::string CaseName(const testing::TestParamInfo<CharsetCase> &info)
{
    return info.param.what;
}

TEST_P(ChooseCharsetTest, ChoosesTheCharsetOfTheReply)
{
    HeaderList headers = ReplyHeaders(GetParam().contentType);
    EXPECT_EQ(ChooseCharset(headers, GetParam().body), GetParam().charset);
}

const char GbMeta[] = R"(<head><meta http-equiv="Content-Type" content="text/html; charset=gb2312"></head>)";

INSTANTIATE_TEST_SUITE_P(Headers, ChooseCharsetTest,
    testing::Values(CharsetCase { "HtmlWithoutCharsetIsLatin1", "text/html", Page("<head></head>"), "ISO-8859-1" },
        CharsetCase { "CharsetParameterQuotesRemoved", "TEXT/HTML; Charset=\"UTF-8\"", Page(""), "UTF-8" },
        CharsetCase { "OtherTextIsLatin1", "text/plain", Page(GbMeta), "ISO-8859-1" },
        CharsetCase { "XmlTextIsUsAscii", "text/xml", "<?xml version='1.0' encoding='gbk'?>", "us-ascii" },
        CharsetCase { "XmlSuffixTextIsUsAscii", "text/vnd.register+xml", "", "us-ascii" },
        CharsetCase { "ExternalEntityIsUsAscii", "text/xml-external-parsed-entity", "", "us-ascii" },
        CharsetCase { "NoContentTypeNoCharset", NoContentType, Page(GbMeta), "" },
        CharsetCase { "NonTextWithoutCharset", "application/octet-stream", Page(GbMeta), "" },
        CharsetCase { "UnknownCharsetKept", "text/html; charset=x-unknown", Page(""), "x-unknown" }),
    CaseName);

INSTANTIATE_TEST_SUITE_P(MetaDeclarations, ChooseCharsetTest,
    testing::Values(CharsetCase { "HttpEquivInHead", "text/html", Page(GbMeta), "gb2312" },
        CharsetCase { "PageOverridesReplyCharset", "text/html; charset=UTF-8",
            Page("<head><META HTTP-EQUIV=content-type CONTENT='text/html; charset=gbk'></head>"), "gbk" },
        CharsetCase { "ContentBeforeHttpEquivIgnored", "text/html; charset=UTF-8",
            Page("<head><meta content=\"text/html; charset=gbk\" http-equiv=\"Content-Type\"></head>"), "UTF-8" },
        CharsetCase { "NameAttributeFirstIgnored", "text/html; charset=UTF-8",
            Page("<head><meta name=x http-equiv=Content-Type content=\"text/html; charset=gbk\"></head>"), "UTF-8" },
        CharsetCase { "CharsetAttribute", "text/html", Page("<head><meta charset='big5'></head>"), "big5" },
        CharsetCase { "BareCharsetAttribute", "text/html", Page("<head><meta charset=GBK></head>"), "GBK" },
        CharsetCase { "PageContentTypeWithoutCharsetIsLatin1", "text/html; charset=UTF-8",
            Page("<head><meta http-equiv=Content-Type content=text/html></head>"), "ISO-8859-1" },
        CharsetCase { "PageMediaTypeComparesWithoutCase", "text/html; charset=UTF-8",
            Page("<head><meta http-equiv=Content-Type content=TEXT/XML></head>"), "us-ascii" },
        CharsetCase { "OtherDeclarationsLeaveTheReplyCharset", "text/html; charset=UTF-8",
            Page("<head><meta http-equiv=Content-Language content=zh><meta http-equiv=Content-Typo content=x>"
                 "</head>"),
            "UTF-8" },
        CharsetCase { "LastDeclarationWins", "text/html",
            Page("<head><meta charset=big5><meta http-equiv='Content-Type' content='text/html; charset=gbk'>"
                 "</head>"),
            "gbk" },
        CharsetCase { "MetaAfterBodyCountsWhenHeadCameFirst", "text/html",
            Page("<head><title>t</title></head>", "<body><p>x</p><meta charset=gbk></body></html>"), "gbk" },
        CharsetCase { "BodyBeforeHeadNothingCounts", "text/html", Page("<body></body><head><meta charset=gbk></head>"),
            "ISO-8859-1" },
        CharsetCase { "TitleBeforeHeadNothingCounts", "text/html",
            Page("<title>t</title><head><meta charset=gbk></head>"), "ISO-8859-1" },
        CharsetCase { "MetaBeforeHeadIgnored", "text/html", Page("<meta charset=gbk><head></head>"), "ISO-8859-1" },
        CharsetCase { "TagsBeforeHtmlPassedOver", "text/html",
            "<head><meta charset=gbk></head><html><body></body></html>", "ISO-8859-1" },
        CharsetCase {
            "PageWithoutHtmlTagDeclaresNothing", "text/html", "<head><meta charset=gbk></head>", "ISO-8859-1" },
        CharsetCase { "CommentedDeclarationIgnored", "text/html",
            Page("<head><!-- <meta charset=gbk> --><meta charset=big5></head>"), "big5" },
        CharsetCase { "CommentedHeadIgnored", "text/html",
            "<html><!-- <head> --><body><meta charset=gbk></body></html>", "ISO-8859-1" },
        CharsetCase { "TitleContentsSkipped", "text/html",
            Page("<head><title><meta charset=gbk></TITLE><meta charset=big5></head>"), "big5" },
        CharsetCase { "ScriptContentsSkipped", "text/html",
            Page("<head><script>document.write('<meta charset=gbk>');</script></head>"), "ISO-8859-1" },
        CharsetCase { "QuotedGreaterThanInsideAttribute", "text/html",
            Page("<head><link title=\"a>b\"><meta charset=\"gbk\"></head>"), "gbk" },
        CharsetCase { "XhtmlPageContentTypeReplacesXml", "application/xhtml+xml",
            Page("<head><meta charset=gbk></head>"), "gbk" },
        CharsetCase { "XhtmlWithoutDeclarationIsXml", "application/xhtml+xml; charset=gbk",
            "<?xml version='1.0' encoding='big5'?>" + Page("<head></head>"), "big5" },
        CharsetCase { "SandboxedHtmlScanned", "text/html-sandboxed", Page(GbMeta), "gb2312" }),
    CaseName);

INSTANTIATE_TEST_SUITE_P(XmlBodies, ChooseCharsetTest,
    testing::Values(CharsetCase { "DeclarationNamesEncoding", "application/xml; charset=UTF-8",
                        "<?xml version=\"1.0\" encoding=\"GB2312\"?><r/>", "GB2312" },
        CharsetCase { "NoDeclarationIsUtf8", "application/xml", "<r/>", "UTF-8" },
        CharsetCase { "Utf16ByteOrderMark", "application/xml", QByteArray("\xFF\xFE<\0r\0/\0>\0", 10), "UTF-16LE" },
        CharsetCase { "NonTextXmlSuffix", "application/rss+xml", "<?xml version='1.0' encoding='big5'?>", "big5" },
        CharsetCase { "Dtd", "application/xml-dtd", "<?xml version='1.0' encoding='gbk'?>", "gbk" }),
    CaseName);

INSTANTIATE_TEST_SUITE_P(ContentTypeValues, ChooseCharsetTest,
    testing::Values(CharsetCase { "LastCharsetParameterWins", "text/html; charset=gbk; charset=big5", "", "big5" },
        CharsetCase { "SpacesAndCaseAroundTheParameter", "Text/Plain ;  CHARSET = ' gbk ' ", "", "gbk" },
        CharsetCase { "ParameterWithoutValue", "text/plain; charset", "", "ISO-8859-1" },
        CharsetCase { "EmptyCharsetParameter", "text/plain; charset=\"\"", "", "" },
        CharsetCase { "EmptyContentType", "", Page(GbMeta), "" },
        CharsetCase { "SubtypeRunsToTheEnd", "text/vnd.a/b+xml", "", "us-ascii" },
        CharsetCase { "TypeWithoutSubtype", "text", "", "ISO-8859-1" }),
    CaseName);

TEST(WithDeclaredHeadersTest, DeclaredHeadersReplaceReplyHeadersOfTheSameName)
{
    HeaderList reply = ReplyHeaders("text/html; charset=UTF-8");
    reply.Add(QStringLiteral("Refresh"), QStringLiteral("5"));
    const HeaderList headers = WithDeclaredHeaders(reply,
        Page("<head><meta http-equiv=refresh content=\"0; url=/a\"><meta charset=gbk>"
             "<meta http-equiv=X-Register content=one><meta http-equiv=x-register content=two></head>"));
    EXPECT_EQ(headers.Value(QStringLiteral("Content-Type")), QStringLiteral("text/html; charset=\"gbk\""));
    EXPECT_EQ(headers.Values(QStringLiteral("Refresh")), QStringList { QStringLiteral("0; url=/a") });
    EXPECT_EQ(headers.Values(QStringLiteral("X-Register")), QStringList { QStringLiteral("two") });
    EXPECT_EQ(headers.Value(QStringLiteral("Server")), QStringLiteral("register"));
    // The reply's own headers are left as they came.
    EXPECT_EQ(reply.Values(QStringLiteral("Refresh")), QStringList { QStringLiteral("5") });
}

struct DecodeCase {
    const char *what;
    const char *contentType;
    QByteArray body;
    QString text;
};

class BodyToTextTest : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(BodyToTextTest, DecodesTheWholeBody)
{
    HeaderList headers = ReplyHeaders(GetParam().contentType);
    EXPECT_EQ(BodyToText(headers, GetParam().body), GetParam().text);
}

const QByteArray GbkBody = Page(GbMeta, "<body>\xB1\xB1\xBE\xA9</body></html>");

INSTANTIATE_TEST_SUITE_P(Bodies, BodyToTextTest,
    testing::Values(DecodeCase { "NoCharsetEveryByteItsCharacter", "text/html", "<p>\xB1\xB1\x80</p>",
                        QString::fromLatin1("<p>\xB1\xB1\x80</p>") },
        DecodeCase { "MetaGb2312DecodesWith936", "text/html", GbkBody,
            QString::fromLatin1(Page(GbMeta, "")) + QStringLiteral("<body>北京</body></html>") },
        DecodeCase { "UnknownCharsetEveryByteItsCharacter", "text/html; charset=x-unknown", "\xB1\xB1",
            QString::fromLatin1("\xB1\xB1") },
        DecodeCase { "UnconvertibleCodePageEveryByteItsCharacter", "text/html; charset=ISO646-DE", "\xB1[",
            QString::fromLatin1("\xB1[") },
        DecodeCase { "UsAsciiBytesAbove127AreReplaced", "text/html; charset=US-ASCII", "a\xE9",
            QString::fromUtf8("a\xEF\xBF\xBD") },
        DecodeCase { "ByteOrderMarkKept", "text/plain; charset=utf-8", "\xEF\xBB\xBFok", QStringLiteral(u"\uFEFFok") },
        DecodeCase { "Utf16XmlWithByteOrderMark", "application/xml", QByteArray("\xFE\xFF\0<\0a\0>", 8),
            QStringLiteral(u"\uFEFF<a>") }),
    [](const testing::TestParamInfo<DecodeCase> &info) { return info.param.what; });

TEST(DecodeWithCharsetTest, NamesCompareWithoutCase)
{
    const QByteArray bytes("\xD6\xD0");
    EXPECT_EQ(DecodeWithCharset(QStringLiteral("gB2312"), bytes), QString::fromUtf8("中"));
    EXPECT_EQ(DecodeWithCharset(QStringLiteral("CSGB2312"), bytes), QString::fromUtf8("中"));
    EXPECT_EQ(DecodeWithCharset(QString(), bytes), QString::fromLatin1(bytes));
}

} // namespace
