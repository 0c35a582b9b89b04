#include "register/charset/CharsetRegistry.h"

#include "CharsetRegistryTestPlatform.h"
#include "base/CodePage.h"
#include "register/charset/PageDecoding.h"
#include "support/QtPrinters.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace
{

struct IanaRecord {
    int mibEnum = 0;
    QStringList names; // the name first, then the aliases
};

// The registry as IANA publishes it. An alias element holds the alias, sometimes followed by a
// note on further lines; the alias is its first word.
QList<IanaRecord> ReadIanaRegistry()
{
    QFile file(TestPaths::PeerDir() + QStringLiteral("/charsets/iana/character-sets.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<IanaRecord> records;
    QXmlStreamReader xml(&file);
    bool inRecord = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"record")
            inRecord = false;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"record") {
            records.append(IanaRecord {});
            inRecord = true;
        } else if (inRecord && xml.name() == u"value") {
            records.last().mibEnum = xml.readElementText().toInt();
        } else if (inRecord && (xml.name() == u"name" || xml.name() == u"alias")) {
            records.last().names.append(xml.readElementText().simplified().section(u' ', 0, 0));
        }
    }
    return xml.hasError() ? QList<IanaRecord>() : records;
}

// The Windows code page each registry record is bound to, by MIBenum. Every other record has no
// code page on the platform, so its names are unknown and read every byte as its own character.
// clang-format off
const QHash<int, int> &BoundCodePages()
{
    static const QHash<int, int> bound {
        {3, 20127},    {4, 28591},    {5, 28592},    {6, 28593},    {7, 28594},    {8, 28595},    {9, 28596},    {10, 28597},
        {11, 28598},   {12, 28599},   {17, 932},     {18, 51932},   {24, 20106},   {25, 20108},   {35, 20107},   {36, 949},
        {37, 50225},   {38, 51949},   {39, 50220},   {57, 936},     {81, 28596},   {82, 28596},   {84, 28598},   {85, 38598},
        {103, 65000},  {104, 50227},  {106, 65001},  {109, 28603},  {111, 28605},  {113, 936},    {114, 54936},  {1000, 1200},
        {1012, 65000}, {1013, 1201},  {1014, 1200},  {1015, 1200},  {1017, 12000}, {1018, 12001}, {1019, 12000}, {2000, 1252},
        {2001, 1252},  {2002, 1250},  {2003, 1254},  {2009, 850},   {2010, 852},   {2011, 437},   {2013, 862},   {2016, 20838},
        {2024, 932},   {2025, 936},   {2026, 950},   {2027, 10000}, {2028, 37},    {2030, 20273}, {2033, 20277}, {2034, 20278},
        {2035, 20280}, {2037, 20284}, {2038, 20285}, {2039, 20290}, {2040, 20297}, {2041, 20420}, {2042, 20423}, {2043, 20424},
        {2044, 500},   {2046, 855},   {2047, 857},   {2048, 860},   {2049, 861},   {2050, 863},   {2051, 864},   {2052, 865},
        {2054, 869},   {2055, 870},   {2056, 20871}, {2057, 20880}, {2061, 20905}, {2063, 1026},  {2084, 20866}, {2085, 52936},
        {2086, 866},   {2087, 775},   {2088, 21866}, {2089, 858},   {2090, 20924}, {2091, 1140},  {2092, 1141},  {2093, 1142},
        {2094, 1143},  {2095, 1144},  {2096, 1145},  {2097, 1146},  {2098, 1147},  {2099, 1148},  {2100, 1149},  {2102, 1047},
        {2108, 51932}, {2109, 874},   {2250, 1250},  {2251, 1251},  {2252, 1252},  {2253, 1253},  {2254, 1254},  {2255, 1255},
        {2256, 1256},  {2257, 1257},  {2258, 1258},  {2259, 874},   {2260, 50220},
    };
    return bound;
}
// clang-format on

QByteArray EveryByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    return bytes;
}

// Bytes of a code page and their text, as written down from the code page's published table
// rather than from a converter: one or two per family of code pages, and every one the register
// service uses.
struct CodePageProbe {
    int codePage;
    const char *hex;
    const char16_t *text;
};

// clang-format off
const CodePageProbe CodePageProbes[] = {
    { 936, "41d6d0cec4", u"A\u4E2D\u6587" },
    { 950, "41a4a4a4e5", u"A\u4E2D\u6587" },
    { 54936, "813081309439fc36", u"\u0080\U0001F600" },
    { 51936, "d6d0", u"\u4E2D" },
    { 65001, "41e4b8ad", u"A\u4E2D" },
    { 1200, "41002d4e", u"A\u4E2D" },
    { 1201, "00414e2d", u"A\u4E2D" },
    { 12000, "2d4e0000", u"\u4E2D" },
    { 12001, "00004e2d", u"\u4E2D" },
    { 65000, "2b5469302d", u"\u4E2D" },
    { 28591, "41e9ff", u"A\u00E9\u00FF" },
    { 20127, "41e9", u"A\uFFFD" },
    { 1252, "4180e9", u"A\u20AC\u00E9" },
    { 1250, "8ab9", u"\u0160\u0105" },
    { 1251, "c0ff", u"\u0410\u044F" },
    { 1253, "c1f9", u"\u0391\u03C9" },
    { 1255, "e0fa", u"\u05D0\u05EA" },
    { 874, "a1", u"\u0E01" },
    { 932, "9286b1", u"\u4E2D\uFF71" },
    { 949, "c1df", u"\uC911" },
    { 51932, "c3e6", u"\u4E2D" },
    { 51949, "c1df", u"\uC911" },
    { 50220, "1b244243661b2842", u"\u4E2D" },
    { 52936, "7e7b56507e7d", u"\u4E2D" },
    { 20866, "c1e1", u"\u0430\u0410" },
    { 21866, "a4", u"\u0454" },
    { 28592, "a1", u"\u0104" },
    { 28595, "b0", u"\u0410" },
    { 28597, "c1", u"\u0391" },
    { 28605, "a4", u"\u20AC" },
    { 437, "80e1", u"\u00C7\u00DF" },
    { 866, "80", u"\u0410" },
    { 37, "c1f1", u"A1" },
    { 10000, "80", u"\u00C4" },
};
// clang-format on

const CodePageProbe *ProbeFor(int codePage)
{
    for (const CodePageProbe &probe : CodePageProbes)
        if (probe.codePage == codePage)
            return &probe;
    return nullptr;
}

class CharsetRegistryTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_records = ReadIanaRegistry(); }
    static QList<IanaRecord> s_records;
};

QList<IanaRecord> CharsetRegistryTest::s_records;

TEST_F(CharsetRegistryTest, RegistryCopyIsComplete)
{
    // The copy beside the repository: 258 records with 888 names and aliases (2022-07-14).
    qsizetype names = 0;
    for (const IanaRecord &record : s_records)
        names += record.names.size();
    EXPECT_EQ(s_records.size(), 258);
    EXPECT_EQ(names, 888);
}

// Rule: every name and alias of a record, in any letter case, gives the record's code page; a
// record without a code page, or one the system cannot convert, reads every byte as the
// character with the same number. A name bound to a code page that converts reads the code page's
// probe as written down, and reads bytes otherwise than byte by byte where there is no probe.
TEST_F(CharsetRegistryTest, EveryNameResolvesToItsRecordsCodePage)
{
    const QByteArray bytes = EveryByte();
    QSet<int> probed;
    for (const IanaRecord &record : s_records) {
        const int expected = BoundCodePages().value(record.mibEnum, 0);
        for (const QString &name : record.names) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(CodePageForCharset(name), expected);
            EXPECT_EQ(CodePageForCharset(name.toUpper()), expected);
            EXPECT_EQ(CodePageForCharset(name.toLower()), expected);
            if (expected == 0 || !IsConvertibleCodePage(expected)) {
                EXPECT_EQ(DecodeWithCharset(name, bytes), QString::fromLatin1(bytes));
            } else if (const CodePageProbe *probe = ProbeFor(expected)) {
                EXPECT_EQ(DecodeWithCharset(name, QByteArray::fromHex(probe->hex)), QString::fromUtf16(probe->text));
                EXPECT_EQ(DecodeWithCharset(name.toLower(), QByteArray::fromHex(probe->hex)),
                    QString::fromUtf16(probe->text));
                probed.insert(expected);
            } else {
                EXPECT_NE(DecodeWithCharset(name, bytes), QString::fromLatin1(bytes));
            }
        }
    }
    // Every probe of a code page that a record is bound to was read through the record's names,
    // where the code page converts.
    const QList<int> bound = BoundCodePages().values();
    for (const CodePageProbe &probe : CodePageProbes) {
        if (bound.contains(probe.codePage) && IsConvertibleCodePage(probe.codePage)) {
            EXPECT_TRUE(probed.contains(probe.codePage)) << probe.codePage;
        }
    }
}

TEST_F(CharsetRegistryTest, RowsTheRegisterServiceUses)
{
    const struct {
        const char *name;
        int codePage;
    } rows[] = { { "GBK", 936 }, { "CP936", 936 }, { "MS936", 936 }, { "windows-936", 936 }, { "GB2312", 936 },
        { "csGB2312", 936 }, { "GB18030", 54936 }, { "EUC-CN", 51936 }, { "UTF-8", 65001 }, { "ISO-8859-1", 28591 },
        { "Big5", 950 }, { "windows-1252", 1252 }, { "US-ASCII", 20127 } };
    // The system's own conversions may lack some that others have (Wine has none for 54936 and
    // 51936): the names are bound all the same, but there is no conversion to check.
    QStringList lacking;
    for (const auto &row : rows) {
        EXPECT_EQ(CodePageForCharset(QString::fromLatin1(row.name)), row.codePage) << row.name;
        if (!IsConvertibleCodePage(row.codePage)) {
            EXPECT_TRUE(ConversionsAreTheSystems()) << row.name;
            lacking.append(QString::number(row.codePage));
            continue;
        }
        const CodePageProbe *probe = ProbeFor(row.codePage);
        ASSERT_TRUE(probe) << row.name;
        EXPECT_EQ(DecodeWithCharset(QString::fromLatin1(row.name), QByteArray::fromHex(probe->hex)),
            QString::fromUtf16(probe->text))
            << row.name;
    }
    if (!lacking.isEmpty())
        GTEST_SKIP() << "this system cannot convert code pages " << lacking.join(u' ').toStdString();
}

TEST_F(CharsetRegistryTest, NamesOutsideTheRegistryAreUnknown)
{
    // Common labels that the registry does not hold.
    for (const char *name : { "ascii", "utf8", "x-gbk", "gb_2312", "", " ", "UTF-8 x", "ＵTF-8" })
        EXPECT_EQ(CodePageForCharset(QString::fromUtf8(name)), 0) << name;
    EXPECT_EQ(CodePageForCharset(QStringLiteral(" gbk\t")), 936);
}

// Text in many scripts; each character set carries the part of it that it can.
const QString SampleText = QString::fromUtf8("Register 2013SR0060565 àéîõüßÆØÅ ĀčęłőŠŽ ΑΒΓαβγ АБВабв אבג ابت กขค "
                                             "北京著作权中心 軟體著作權 ｶﾀｶﾅカタカナひらがな 한국어 €£¥©®°±µ¶·×÷");

// Names the platform reads otherwise than ICU does: UTF-16, UTF-32 and UCS-2 as little-endian
// without looking for a byte-order mark, and GB_2312-80 (which ICU reads as the bare 7-bit set) as
// the GBK code page 936, in which pages so labelled are written.
const QSet<QString> ReadByPlatformRules { QStringLiteral("UTF-16"), QStringLiteral("csUTF16"), QStringLiteral("UTF-32"),
    QStringLiteral("csUTF32"), QStringLiteral("ISO-10646-UCS-2"), QStringLiteral("csUnicode"),
    QStringLiteral("GB_2312-80"), QStringLiteral("iso-ir-58"), QStringLiteral("chinese"),
    QStringLiteral("csISO58GB231280") };

// Cross-check of the bindings against ICU's reading of the same names: text that a character set
// carries reads back the same through the code page bound to the name.
TEST_F(CharsetRegistryTest, BoundNamesReadTextWrittenInThatCharacterSet)
{
    if (!HasConverterByName())
        GTEST_SKIP() << "this platform has no converter by character-set name besides its code pages";
    QSet<QString> compared;
    for (const IanaRecord &record : s_records) {
        const int codePage = BoundCodePages().value(record.mibEnum, 0);
        if (codePage == 0 || !IsConvertibleCodePage(codePage))
            continue;
        for (const QString &name : record.names) {
            const QByteArray bytes = WrittenByName(name, SampleText);
            if (bytes.isEmpty() || ReadByPlatformRules.contains(name))
                continue;
            EXPECT_EQ(DecodeWithCharset(name, bytes), ReadByName(name, bytes)) << name.toStdString();
            compared.insert(name);
        }
    }
    for (const char *name : { "GBK", "GB2312", "GB18030", "Big5", "Shift_JIS", "EUC-KR", "KOI8-R", "IBM037",
             "windows-1251", "ISO-8859-7", "UTF-16BE", "ISO-2022-JP" })
        EXPECT_TRUE(compared.contains(QString::fromLatin1(name))) << name;
}

// Where the platform's code page, as converted here, reads a two-byte code otherwise than the
// WHATWG index behind the vectors, and what it reads instead.
struct VectorDifference {
    int first; // codes as lead byte * 256 + trail byte, inclusive
    int last;
    char16_t reads; // 0: a user-defined character in the Private Use Area
};

constexpr char16_t PrivateUse = 0;

struct VectorFile {
    const char *input;
    const char *reference;
    const char *charset;
    QList<VectorDifference> differences;
};

// GB18030-2005 and the WHATWG index give these codes standard characters (vertical forms, CJK
// radicals, ideographic description characters, U+3000 at A3A0, the euro at A2E3); code page 936
// keeps the platform's user-defined Private Use Area characters for them. The same rows differ
// with ICU's table of 936 and with the system's own on Windows, and likewise for 950.
const QList<VectorDifference> GbkDifferences { { 0xA2E3, 0xA2E3, PrivateUse }, { 0xA3A0, 0xA3A0, PrivateUse },
    { 0xA6D9, 0xA6DF, PrivateUse }, { 0xA6EC, 0xA6ED, PrivateUse }, { 0xA6F3, 0xA6F3, PrivateUse },
    { 0xA8BC, 0xA8BC, PrivateUse }, { 0xA8BF, 0xA8BF, PrivateUse }, { 0xA989, 0xA995, PrivateUse },
    { 0xFE50, 0xFE50, PrivateUse }, { 0xFE54, 0xFE6B, PrivateUse }, { 0xFE6D, 0xFE75, PrivateUse },
    { 0xFE77, 0xFE90, PrivateUse }, { 0xFE92, 0xFEA0, PrivateUse } };

// Code page 54936 follows GB18030-2005: the rows GB18030-2022 moved out of the Private Use Area.
const QList<VectorDifference> Gb18030Differences { { 0xA3A0, 0xA3A0, PrivateUse }, { 0xA6D9, 0xA6DF, PrivateUse },
    { 0xA6EC, 0xA6ED, PrivateUse }, { 0xA6F3, 0xA6F3, PrivateUse }, { 0xFE59, 0xFE59, PrivateUse },
    { 0xFE61, 0xFE61, PrivateUse }, { 0xFE66, 0xFE67, PrivateUse }, { 0xFE6D, 0xFE6D, PrivateUse },
    { 0xFE7E, 0xFE7E, PrivateUse }, { 0xFE90, 0xFE90, PrivateUse }, { 0xFEA0, 0xFEA0, PrivateUse } };

// Code page 950 is Big5 with the platform's extensions, without HKSCS: its user-defined areas
// (leads 81-A0, C6A1-C8FE, FA-FE) are Private Use where the index has HKSCS and ETEN characters,
// it has no control pictures at A3C0-A3E0, and F9FE is U+2593 rather than U+FFED.
const QList<VectorDifference> Big5Differences { { 0x8140, 0xA0FE, PrivateUse }, { 0xA3C0, 0xA3E0, u'\uFFFD' },
    { 0xC6A1, 0xC8FE, PrivateUse }, { 0xF9FE, 0xF9FE, u'\u2593' }, { 0xFA40, 0xFEFE, PrivateUse } };

class VectorTest : public testing::TestWithParam<VectorFile>
{
};

QList<QByteArray> VectorLines(const char *fileName)
{
    QFile file(TestPaths::PeerDir() + QStringLiteral("/charsets/encoding_rs/") + QString::fromLatin1(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One code per line after a header of four lines.
    return file.readAll().split('\n').mid(4);
}

const VectorDifference *FindDifference(const QList<VectorDifference> &differences, int code)
{
    for (const VectorDifference &difference : differences)
        if (code >= difference.first && code <= difference.last)
            return &difference;
    return nullptr;
}

TEST_P(VectorTest, ReadsTheVectorsExceptWhereThePlatformCodePageDiffers)
{
    const int codePage = CodePageForCharset(QString::fromLatin1(GetParam().charset));
    if (!IsConvertibleCodePage(codePage)) {
        ASSERT_TRUE(ConversionsAreTheSystems()) << codePage;
        GTEST_SKIP() << "this system cannot convert code page " << codePage;
    }
    const QList<QByteArray> input = VectorLines(GetParam().input);
    const QList<QByteArray> reference = VectorLines(GetParam().reference);
    ASSERT_GT(input.size(), 19000);
    ASSERT_EQ(input.size(), reference.size());
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QByteArray &bytes = input[i];
        if (bytes.isEmpty())
            continue;
        ASSERT_EQ(bytes.size(), 2) << "line " << i;
        const int code = (static_cast<uchar>(bytes[0]) << 8) | static_cast<uchar>(bytes[1]);
        const QString text = DecodeWithCharset(QString::fromLatin1(GetParam().charset), bytes);
        const QString expected = QString::fromUtf8(reference[i]);
        SCOPED_TRACE(bytes.toHex().toStdString());
        const VectorDifference *difference = FindDifference(GetParam().differences, code);
        if (!difference) {
            EXPECT_EQ(text, expected);
            continue;
        }
        EXPECT_NE(text, expected);
        ASSERT_EQ(text.size(), 1);
        if (difference->reads == PrivateUse)
            EXPECT_TRUE(text[0].unicode() >= 0xE000 && text[0].unicode() <= 0xF8FF);
        else
            EXPECT_EQ(text[0].unicode(), difference->reads);
    }
}

INSTANTIATE_TEST_SUITE_P(EncodingRs, VectorTest,
    testing::Values(VectorFile { "gb18030_in.txt", "gb18030_in_ref.txt", "GBK", GbkDifferences },
        VectorFile { "gb18030_in.txt", "gb18030_in_ref.txt", "GB18030", Gb18030Differences },
        VectorFile { "big5_in.txt", "big5_in_ref.txt", "Big5", Big5Differences }),
    [](const testing::TestParamInfo<VectorFile> &info) { return std::string(info.param.charset); });

} // namespace
