#include "register/CodePage.h"

#include "BuildSettings.h"
#include "support/QtPrinters.h"

#include <atomic>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>
#include <vector>

namespace
{

QByteArray Bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

QString Units(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar *>(units.begin()), units.size());
}

struct DecodeCase {
    const char *what;
    int codePage;
    QByteArray bytes;
    QString text;
};

class FromCodePageTest : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(FromCodePageTest, DecodesAsThePlatformCodePage)
{
    EXPECT_EQ(FromCodePage(GetParam().bytes, GetParam().codePage), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(CodePages, FromCodePageTest,
    testing::Values(DecodeCase { "GbkHanzi", 936, Bytes("d6d0cec4"), QString::fromUtf8("中文") },
        DecodeCase { "GbkSecondByteBelow0x80", 936, Bytes("8140"), Units({ 0x4E02 }) },
        DecodeCase { "GbkEuroIsTheSingleByte0x80", 936, Bytes("80"), Units({ 0x20AC }) },
        DecodeCase { "GbkByte0xFFReadsAsThePlatformDoes", 936, Bytes("ff"), Units({ 0xF8F5 }) },
        DecodeCase { "GbkUserDefinedAreaIsPrivateUse", 936, Bytes("aaa1f8a1"), Units({ 0xE000, 0xE234 }) },
        DecodeCase { "GbkLeadByteWithoutTrailByte", 936, Bytes("41d6"), Units({ u'A', 0xFFFD }) },
        DecodeCase { "GbkLeadByteBeforeAnAsciiByte", 936, Bytes("d620"), Units({ 0xFFFD, u' ' }) },
        DecodeCase { "EucCnReadsGbk", 51936, Bytes("d6d08140"), Units({ 0x4E2D, 0x4E02 }) },
        DecodeCase { "Gb18030FourByteCode", 54936, Bytes("81308130"), Units({ 0x0080 }) },
        DecodeCase { "Gb18030SupplementaryPlane", 54936, Bytes("9439fc36"), QString::fromUtf8("😀") },
        DecodeCase { "Big5Hanzi", 950, Bytes("a440"), Units({ 0x4E00 }) },
        DecodeCase { "Big5UserDefinedAreaIsPrivateUse", 950, Bytes("fa40"), Units({ 0xE000 }) },
        DecodeCase { "Utf8KeepsTheByteOrderMark", 65001, Bytes("efbbbf41"), Units({ 0xFEFF, u'A' }) },
        DecodeCase { "Utf8InvalidByte", 65001, Bytes("41c3"), Units({ u'A', 0xFFFD }) },
        DecodeCase { "Latin1EveryByteItsOwnCharacter", 28591, Bytes("41e9ff80"), Units({ u'A', 0xE9, 0xFF, 0x80 }) },
        DecodeCase { "UsAsciiBytesAbove127", 20127, Bytes("41e980"), Units({ u'A', 0xFFFD, 0xFFFD }) },
        DecodeCase { "Windows1252EuroAndUnusedByte", 1252, Bytes("8081"), Units({ 0x20AC, 0x0081 }) },
        DecodeCase { "SingleByteUndefinedByteIsReplacementNotSub", 28593, Bytes("a5"), Units({ 0xFFFD }) },
        DecodeCase { "Utf16LittleEndian", 1200, Bytes("fffe4100"), Units({ 0xFEFF, u'A' }) },
        DecodeCase { "UnknownCodePageReadsBytesAsCharacters", 12345, Bytes("41e9ff"), Units({ u'A', 0xE9, 0xFF }) },
        DecodeCase { "EmptyInput", 936, QByteArray(), QString() }),
    [](const testing::TestParamInfo<DecodeCase> &info) { return info.param.what; });

struct EncodeCase {
    const char *what;
    int codePage;
    QString text;
    QByteArray bytes;
};

class ToCodePageTest : public testing::TestWithParam<EncodeCase>
{
};

TEST_P(ToCodePageTest, EncodesAsWideCharToMultiByteWithoutFlags)
{
    EXPECT_EQ(ToCodePage(GetParam().text, GetParam().codePage).toHex(), GetParam().bytes.toHex());
}

INSTANTIATE_TEST_SUITE_P(CodePages, ToCodePageTest,
    testing::Values(EncodeCase { "GbkHanzi", 936, QString::fromUtf8("北京中文"), Bytes("b1b1bea9d6d0cec4") },
        EncodeCase { "GbkIdeographicSpace", 936, Units({ 0x3000 }), Bytes("a1a1") },
        EncodeCase { "GbkEuroSign", 936, Units({ 0x20AC }), Bytes("80") },
        EncodeCase { "GbkBestFitSuperscriptTwo", 936, Units({ 0x00B2 }), Bytes("32") },
        EncodeCase { "GbkUnmappableIsQuestionMark", 936, Units({ u'a', 0x0E01, u'b' }), Bytes("613f62") },
        EncodeCase { "GbkSupplementaryCharacterIsTwoQuestionMarks", 936, QString::fromUtf8("😀"), Bytes("3f3f") },
        EncodeCase { "GbkLoneSurrogate", 936, Units({ 0xD800, u'x' }), Bytes("3f78") },
        EncodeCase { "Gb18030EncodesEverything", 54936, QString::fromUtf8("😀"), Bytes("9439fc36") },
        EncodeCase { "Utf8LoneSurrogateIsReplacementCharacter", 65001, Units({ u'a', 0xDC00 }), Bytes("61efbfbd") },
        EncodeCase { "Latin1AboveFFIsQuestionMark", 28591, Units({ 0xE9, 0x4E2D }), Bytes("e93f") },
        EncodeCase { "UsAsciiAbove7FIsQuestionMark", 20127, Units({ u'A', 0xE9 }), Bytes("413f") },
        EncodeCase { "Big5Hanzi", 950, Units({ 0x4E00 }), Bytes("a440") },
        EncodeCase { "UnknownCodePageKeepsLatin1Bytes", 12345, Units({ u'a', 0xE9, 0x4E2D }), Bytes("61e93f") },
        EncodeCase { "EmptyText", 936, QString(), QByteArray() }),
    [](const testing::TestParamInfo<EncodeCase> &info) { return info.param.what; });

TEST(CodePageTest, GbkRoundTripsEveryCharacterItDecodes)
{
    // Every two-byte code of 936 that decodes to a character encodes back to the same bytes.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const char pair[] = { static_cast<char>(lead), static_cast<char>(trail) };
            const QByteArray bytes(pair, 2);
            const QString text = FromCodePage(bytes, CodePage::Gbk);
            ASSERT_EQ(text.size(), 1) << bytes.toHex().constData();
            if (text.at(0) != QChar(0xFFFD)) {
                EXPECT_EQ(ToCodePage(text, CodePage::Gbk), bytes) << bytes.toHex().constData();
            }
        }
    }
}

TEST(CodePageTest, ConvertibleCodePages)
{
    for (int codePage : { 936, 950, 54936, 51936, 65001, 28591, 20127, 1252, 1250, 1251, 1253, 1254, 1255, 1256, 1257,
             1258, 874, 932, 949, 437, 866, 20866, 21866, 1200, 1201, 52936, 50220, 51949 })
        EXPECT_TRUE(IsConvertibleCodePage(codePage)) << codePage;
    for (int codePage : { 0, -1, 12345, 20106, 1361 })
        EXPECT_FALSE(IsConvertibleCodePage(codePage)) << codePage;
}

TEST(CodePageTest, AnsiCodePageIsTheBuildSetting)
{
    EXPECT_EQ(AnsiCodePage(), BuildSettings::AnsiCodePage);
    EXPECT_TRUE(IsConvertibleCodePage(AnsiCodePage()));
}

// Converters keep state between calls; each thread converts with its own.
TEST(CodePageTest, ThreadsConvertAtOnce)
{
    const QString text = QStringLiteral("北京数安信息技术有限公司 2013SR0060565 香港華訊網絡科技有限公司").repeated(20);
    const QByteArray bytes = ToCodePage(text, CodePage::Gbk);
    std::atomic<int> differing { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 300; ++i)
                if (ToCodePage(text, CodePage::Gbk) != bytes || FromCodePage(bytes, CodePage::Gbk) != text)
                    ++differing;
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(differing, 0);
}

} // namespace
