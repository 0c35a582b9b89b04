#include "base/CodePage.h"

#include "CodePageTestPlatform.h"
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
    return QString(reinterpret_cast<const QChar *>(units.begin()), qsizetype(units.size()));
}

constexpr int NoSuchCodePage = 12345;

// Some systems lack conversions for code pages that others have (Wine has none for 54936 and
// 51936); a case in such a code page cannot run there.
bool SystemLacks(int codePage)
{
    return codePage != NoSuchCodePage && !IsConvertibleCodePage(codePage);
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
    if (SystemLacks(GetParam().codePage))
        GTEST_SKIP() << "this system cannot convert code page " << GetParam().codePage;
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
        DecodeCase { "SingleByteUndefinedByteAsThePlatformReadsIt", 28593, Bytes("41a5"),
            PlatformCodePages::UnusedLatin3Byte() },
        // A pair of a lead byte and a byte that can stand second, with no character: one U+FFFD.
        DecodeCase { "Big5PairWithoutCharacter", 950, Bytes("a3c041"), Units({ 0xFFFD, u'A' }) },
        // A lead byte before a byte that cannot stand second: that byte starts the next code.
        DecodeCase {
            "Big5LeadByteBeforeAByteThatCannotFollow", 950, Bytes("a3204142"), Units({ 0xFFFD, u' ', u'A', u'B' }) },
        // 0xFF cannot stand second in 936; on its own it is the platform's Private Use character.
        DecodeCase { "GbkLeadByteBefore0xFF", 936, Bytes("d6ff41"), Units({ 0xFFFD, 0xF8F5, u'A' }) },
        DecodeCase { "Latin1EveryByteItsOwnCharacter", 28591, Bytes("41e9ff80"), Units({ u'A', 0xE9, 0xFF, 0x80 }) },
        DecodeCase { "UsAsciiBytesAbove127", 20127, Bytes("41e980"), Units({ u'A', 0xFFFD, 0xFFFD }) },
        DecodeCase { "Windows1252EuroAndUnusedByte", 1252, Bytes("8081"), Units({ 0x20AC, 0x0081 }) },
        DecodeCase { "Utf16LittleEndian", 1200, Bytes("fffe4100"), Units({ 0xFEFF, u'A' }) },
        DecodeCase { "Utf16BigEndianSurrogatePair", 1201, Bytes("0041d83dde00"), Units({ u'A', 0xD83D, 0xDE00 }) },
        DecodeCase { "Utf16LoneSurrogate", 1200, Bytes("00d84100"), Units({ 0xFFFD, u'A' }) },
        DecodeCase { "Utf16OddByteAtTheEnd", 1200, Bytes("410042"), Units({ u'A', 0xFFFD }) },
        DecodeCase { "Utf32LittleEndian", 12000, Bytes("00f6010041000000"), Units({ 0xD83D, 0xDE00, u'A' }) },
        DecodeCase { "Utf32BigEndianBeyondUnicode", 12001, Bytes("0011000000000041"), Units({ 0xFFFD, u'A' }) },
        DecodeCase {
            "UnknownCodePageReadsBytesAsCharacters", NoSuchCodePage, Bytes("41e9ff"), Units({ u'A', 0xE9, 0xFF }) },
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
    if (SystemLacks(GetParam().codePage))
        GTEST_SKIP() << "this system cannot convert code page " << GetParam().codePage;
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
        EncodeCase { "Utf16BigEndian", 1201, Units({ u'A', 0xD83D, 0xDE00 }), Bytes("0041d83dde00") },
        EncodeCase { "Utf16LoneSurrogateIsReplacementCharacter", 1200, Units({ 0xD800, u'A' }), Bytes("fdff4100") },
        EncodeCase { "Utf32LittleEndian", 12000, Units({ 0xD83D, 0xDE00 }), Bytes("00f60100") },
        EncodeCase { "Utf32BigEndianLoneSurrogate", 12001, Units({ 0xDC00 }), Bytes("0000fffd") },
        EncodeCase { "Latin1AboveFFIsQuestionMark", 28591, Units({ 0xE9, 0x4E2D }), Bytes("e93f") },
        EncodeCase { "Big5Hanzi", 950, Units({ 0x4E00 }), Bytes("a440") },
        EncodeCase { "UsAsciiBeyondAsciiAsThePlatformWritesIt", 20127, Units({ u'A', 0xE9, 0x4E2D }),
            PlatformCodePages::UsAsciiBeyondAscii() },
        EncodeCase {
            "UnknownCodePageKeepsLatin1Bytes", NoSuchCodePage, Units({ u'a', 0xE9, 0x4E2D }), Bytes("61e93f") },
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
    for (const int codePage : PlatformCodePages::Convertible())
        EXPECT_TRUE(IsConvertibleCodePage(codePage)) << codePage;
    for (const int codePage : PlatformCodePages::NotConvertible())
        EXPECT_FALSE(IsConvertibleCodePage(codePage)) << codePage;
}

TEST(CodePageTest, AnsiCodePageIsThePlatforms)
{
    EXPECT_EQ(AnsiCodePage(), PlatformCodePages::AnsiCodePage());
    EXPECT_TRUE(IsConvertibleCodePage(AnsiCodePage()));
}

// Converters keep state between calls; each thread converts with its own.
TEST(CodePageTest, ThreadsConvertAtOnce)
{
    const QString text = QStringLiteral("北京数安信息技术有限公司 2013SR0060565 香港華訊網絡科技有限公司").repeated(20);
    const QByteArray bytes = ToCodePage(text, CodePage::Gbk);
    std::atomic<int> differing { 0 };
    std::vector<std::thread> threads;
    threads.reserve(4);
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
