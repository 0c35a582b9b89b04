#include "register/charset/XmlEncoding.h"

#include <gtest/gtest.h>

namespace
{

struct XmlCase {
    const char *what;
    QByteArray body;
    QString encoding;
};

class XmlEncodingTest : public testing::TestWithParam<XmlCase>
{
};

TEST_P(XmlEncodingTest, DetectsAsXmlAppendixFDescribes)
{
    EXPECT_EQ(XmlEncodingName(GetParam().body), GetParam().encoding);
}

INSTANTIATE_TEST_SUITE_P(Bodies, XmlEncodingTest,
    testing::Values(
        XmlCase { "Utf8ByteOrderMarkOutranksDeclaration", "\xEF\xBB\xBF<?xml version='1.0' encoding='gbk'?>", "UTF-8" },
        XmlCase { "Utf16BigEndianMark", QByteArray("\xFE\xFF\0<", 4), "UTF-16BE" },
        XmlCase { "Utf16LittleEndianMark", QByteArray("\xFF\xFE<\0", 4), "UTF-16LE" },
        XmlCase { "Utf32LittleEndianMark", QByteArray("\xFF\xFE\0\0<\0\0\0", 8), "UTF-32LE" },
        XmlCase { "Utf32BigEndianMark", QByteArray("\0\0\xFE\xFF\0\0\0<", 8), "UTF-32BE" },
        XmlCase { "Utf16WithoutMark", QByteArray("<\0?\0x\0m\0l\0", 10), "UTF-16LE" },
        XmlCase {
            "DoubleQuotedDeclaration", "<?xml version=\"1.0\" encoding=\"GB18030\" standalone=\"yes\"?>", "GB18030" },
        XmlCase { "SingleQuotedDeclarationWithSpaces", "<?xml version='1.0'\n  encoding = 'big5' ?><a/>", "big5" },
        XmlCase { "DeclarationWithoutEncoding", "<?xml version='1.0'?><a encoding='gbk'/>", "UTF-8" },
        XmlCase { "EncodingAfterDeclarationIgnored", "<?xml version='1.0'?>\n<?xml encoding='gbk'?>", "UTF-8" },
        XmlCase { "EbcdicDeclaration",
            QByteArray::fromHex(
                "4c6fa7949340a58599a2899695 7e7d f14bf0 7d 40 8595839684899587 7e7d c9c2d4f0f3f7 7d 6f6e"),
            "IBM037" },
        XmlCase { "NoDeclaration", "<html/>", "UTF-8" }, XmlCase { "EmptyBody", "", "UTF-8" }),
    [](const testing::TestParamInfo<XmlCase> &info) { return info.param.what; });

} // namespace
