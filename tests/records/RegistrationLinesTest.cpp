#include "records/RegistrationLines.h"

#include "LocalRegisterTestData.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using LocalRegisterTestData::At;
using ::testing::HasSubstr;

Registration Sample()
{
    Registration registration;
    registration.number = QStringLiteral("2013SR0000001");
    registration.details
        = { QStringLiteral("30200-0000"), QStringLiteral("星河仓储管理系统"), QString(), QStringLiteral("V1.0"),
              QStringLiteral("北京星河数据科技有限公司（中国）"), std::nullopt, QStringLiteral("2013-05-27") };
    registration.firstSeen = At("2024-05-01T08:00:00Z");
    registration.lastSeen = At("2024-05-03T16:30:05Z");
    return registration;
}

TEST(RegistrationLines, LineHoldsTheMembersInOrder)
{
    EXPECT_EQ(RegistrationJsonLine(Sample()),
        QByteArray("{\"registrationNumber\":\"2013SR0000001\",\"cell\":null,\"classification\":\"30200-0000\","
                   "\"fullName\":\"星河仓储管理系统\",\"shortName\":\"\",\"version\":\"V1.0\","
                   "\"holderWithNationality\":\"北京星河数据科技有限公司（中国）\",\"firstPublished\":null,"
                   "\"registered\":\"2013-05-27\",\"firstSeen\":\"2024-05-01T08:00:00Z\","
                   "\"lastSeen\":\"2024-05-03T16:30:05Z\"}\n"));
}

// The escapes are those of Qt's JSON writer, which tallimar-cli's other JSON lines come from.
TEST(RegistrationLines, TextsAreEscapedAsQtsJsonWriterDoes)
{
    QString text = QStringLiteral("\"\\/北京\u2028\u00e9\U0001F600");
    for (char16_t code = 0; code < 0x20; ++code)
        text += QChar(code);
    Registration registration = Sample();
    registration.cell = text;
    const QByteArray line = RegistrationJsonLine(registration);
    const QByteArray qtArray = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    EXPECT_THAT(line.toStdString(), HasSubstr("\"cell\":" + qtArray.sliced(1, qtArray.size() - 2).toStdString() + ","));
    EXPECT_EQ(ParseRegistrationJsonLine(line.chopped(1)).cell, text);
}

// Qt's JSON reader drops a U+FEFF that begins a string: written escaped, it reads back, and a
// registration number that begins with one stays the number it was.
TEST(RegistrationLines, LeadingByteOrderMarkReadsBack)
{
    Registration registration = Sample();
    registration.number = QStringLiteral("\uFEFF2011");
    registration.cell = QStringLiteral("\uFEFF");
    DetailOf(registration.details, Detail::Version) = QStringLiteral("V1.0\uFEFF");
    const QByteArray line = RegistrationJsonLine(registration);
    EXPECT_TRUE(line.startsWith("{\"registrationNumber\":\"\\ufeff2011\",\"cell\":\"\\ufeff\",")) << line.toStdString();
    EXPECT_TRUE(line.contains("\"version\":\"V1.0\xEF\xBB\xBF\"")) << line.toStdString();
    EXPECT_EQ(ParseRegistrationJsonLine(line.chopped(1)), registration);
}

TEST(RegistrationLines, LineReadsBackAsTheRegistration)
{
    Registration registration = Sample();
    registration.cell = QStringLiteral("北京星河数据科技有限公司（中国）");
    EXPECT_EQ(ParseRegistrationJsonLine(RegistrationJsonLine(registration)), registration);
}

struct TimeCase {
    const char *name;
    const char *text;
    // The time read, as UTC text; nothing where the text is refused.
    const char *utc;
};

void PrintTo(const TimeCase &row, std::ostream *out)
{
    *out << row.name;
}

class LineTimes : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(LineTimes, AreReadStrictlyAndOnlyWhereTheLinesCanWriteThemBack)
{
    const std::optional<QDateTime> time = ParseUtcTime(QString::fromUtf8(GetParam().text));
    if (!GetParam().utc) {
        EXPECT_EQ(time, std::nullopt);
        return;
    }
    ASSERT_TRUE(time);
    EXPECT_EQ(UtcTimeText(*time), QByteArray(GetParam().utc));
    EXPECT_EQ(ParseUtcTime(QString::fromLatin1(UtcTimeText(*time))), time);
}

INSTANTIATE_TEST_SUITE_P(RegistrationLines, LineTimes,
    ::testing::Values(TimeCase { "Utc", "2024-05-01T08:00:00Z", "2024-05-01T08:00:00Z" },
        TimeCase { "OffsetEast", "2024-05-01T08:00:00+08:00", "2024-05-01T00:00:00Z" },
        TimeCase { "OffsetWest", "2024-05-01T20:00:00-05:30", "2024-05-02T01:30:00Z" },
        TimeCase { "FractionDropped", "2024-05-01T08:00:00.750Z", "2024-05-01T08:00:00Z" },
        TimeCase { "LastWritableSecond", "9999-12-31T23:59:59Z", "9999-12-31T23:59:59Z" },
        TimeCase { "FirstWritableSecond", "0001-01-02T00:00:00+14:00", "0001-01-01T10:00:00Z" },
        TimeCase { "PastYear9999InUtc", "9999-12-31T23:59:59-12:00", nullptr },
        TimeCase { "BeforeYear1InUtc", "0001-01-01T00:00:00+00:01", nullptr },
        TimeCase { "NoOffset", "2024-05-01T08:00:00", nullptr }, TimeCase { "DateAlone", "2024-05-01", nullptr },
        TimeCase { "TextAfterTheOffset", "2024-05-01T08:00:00Zxyz", nullptr },
        TimeCase { "TextBeforeTheDate", " 2024-05-01T08:00:00Z", nullptr },
        TimeCase { "NoSeconds", "2024-05-01T08:00Z", nullptr },
        TimeCase { "OffsetWithoutColon", "2024-05-01T08:00:00+0800", nullptr },
        TimeCase { "NoSuchDay", "2024-02-30T08:00:00Z", nullptr },
        TimeCase { "NoSuchHour", "2024-05-01T24:00:00Z", nullptr },
        TimeCase { "NoSuchOffset", "2024-05-01T08:00:00+08:60", nullptr },
        TimeCase { "OtherDigits", "２０２４-05-01T08:00:00Z", nullptr }),
    [](const ::testing::TestParamInfo<TimeCase> &info) { return std::string(info.param.name); });

TEST(RegistrationLines, TimesAreWrittenInUtc)
{
    EXPECT_EQ(UtcTimeText(QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::OffsetFromUTC, 8 * 3600)),
        QByteArray("2024-05-01T00:00:00Z"));
}

struct BadLine {
    const char *name;
    QByteArray line;
    const char *problem;
};

void PrintTo(const BadLine &row, std::ostream *out)
{
    *out << row.name;
}

class BadLineTest : public ::testing::TestWithParam<BadLine>
{
};

TEST_P(BadLineTest, SaysWhatIsWrong)
{
    try {
        ParseRegistrationJsonLine(GetParam().line);
        FAIL() << "read";
    } catch (const TallimarError &error) {
        EXPECT_THAT(error.Message().toStdString(), HasSubstr(GetParam().problem));
    }
}

const QByteArray Seen = R"(,"firstSeen":"2024-05-01T00:00:00Z","lastSeen":"2024-05-02T00:00:00Z"})";

INSTANTIATE_TEST_SUITE_P(Lines, BadLineTest,
    ::testing::Values(BadLine { "NoJson", "2013SR0000001\t北京", "no JSON (" },
        BadLine { "CutOff", "{\"registrationNumber\":\"2013SR0000001\"", "no JSON (" },
        BadLine { "Array", "[\"2013SR0000001\"]", "no JSON object" },
        BadLine { "NoNumber", "{\"cell\":\"北京\"" + Seen, "registrationNumber is missing, empty or not a text" },
        BadLine { "BlankNumber", "{\"registrationNumber\":\"  \"" + Seen,
            "registrationNumber is missing, empty or not a text" },
        BadLine { "NumberAsNumber", "{\"registrationNumber\":2013" + Seen,
            "registrationNumber is missing, empty or not a text" },
        BadLine { "HalfACharacterInTheNumber", "{\"registrationNumber\":\"2013SR\\udddd\"" + Seen,
            "registrationNumber holds half of a character (a lone \\u escape)" },
        BadLine { "HalfACharacterInADetail",
            "{\"registrationNumber\":\"2013SR0000001\",\"fullName\":\"\\ud83d星河\"" + Seen,
            "fullName holds half of a character (a lone \\u escape)" },
        BadLine { "DetailAsNumber", "{\"registrationNumber\":\"2013SR0000001\",\"version\":1.0" + Seen,
            "version is neither a text nor null" },
        BadLine { "NoFirstSeen", "{\"registrationNumber\":\"2013SR0000001\",\"lastSeen\":\"2024-05-02T00:00:00Z\"}",
            "firstSeen is missing or not a text" },
        BadLine { "LocalTime",
            "{\"registrationNumber\":\"2013SR0000001\",\"firstSeen\":\"2024-05-01T00:00:00\",\"lastSeen\":\"2024-05-"
            "02T00:00:00Z\"}",
            "firstSeen is not a time in ISO 8601 with its offset from UTC: 2024-05-01T00:00:00" },
        BadLine { "SeenBackwards",
            "{\"registrationNumber\":\"2013SR0000001\",\"firstSeen\":\"2024-05-03T00:00:00Z\",\"lastSeen\":\"2024-05-"
            "02T00:00:00Z\"}",
            "firstSeen is later than lastSeen" }),
    [](const ::testing::TestParamInfo<BadLine> &info) { return std::string(info.param.name); });

QStringList NumbersRead(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QStringList numbers;
    ReadRegistrationLines(buffer, QStringLiteral("lines.jsonl"),
        [&](const Registration &registration) { numbers << registration.number; });
    return numbers;
}

TEST(RegistrationLines, FileMayHaveAByteOrderMarkCrLfAndEmptyLines)
{
    Registration second = Sample();
    second.number = QStringLiteral("2013SR0000002");
    const QByteArray bytes = "\xEF\xBB\xBF" + RegistrationJsonLine(Sample()).chopped(1) + "\r\n\r\n\n"
        + RegistrationJsonLine(second).chopped(1);
    EXPECT_EQ(NumbersRead(bytes), (QStringList { "2013SR0000001", "2013SR0000002" }));
}

TEST(RegistrationLines, BadLineIsNamedByItsNumber)
{
    const QByteArray bytes = RegistrationJsonLine(Sample()) + "\n" + "{\"registrationNumber\":null}\n";
    try {
        NumbersRead(bytes);
        FAIL() << "read";
    } catch (const TallimarError &error) {
        EXPECT_EQ(
            error.Message(), QStringLiteral("lines.jsonl, line 3: registrationNumber is missing, empty or not a text"));
    }
}

// A line of a megabyte or more is no registration: it is refused before it is read whole.
TEST(RegistrationLines, OverlongLineIsRefused)
{
    const QByteArray bytes = RegistrationJsonLine(Sample()) + QByteArray(2 << 20, 'x') + "\n";
    try {
        NumbersRead(bytes);
        FAIL() << "read";
    } catch (const TallimarError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("lines.jsonl, line 2: longer than 1048576 bytes"));
    }
}

// The file's name goes into the message whole, also where it holds "%2".
TEST(RegistrationLines, BadLineNamesAFileWithPercentSigns)
{
    QBuffer buffer;
    buffer.setData("{\"registrationNumber\":null}\n");
    buffer.open(QIODevice::ReadOnly);
    try {
        ReadRegistrationLines(buffer, QStringLiteral("%2 of %3.jsonl"), [](const Registration &) {});
        FAIL() << "read";
    } catch (const TallimarError &error) {
        EXPECT_EQ(error.Message(),
            QStringLiteral("%2 of %3.jsonl, line 1: registrationNumber is missing, empty or not a text"));
    }
}

// A time written from its seconds is the text UtcTimeText writes: from the first second of year 1
// to the last of 9999 (leap days, centuries and the epoch among them), and beyond those years.
TEST(RegistrationLines, TimeOfSecondsIsTheTextOfItsDateTime)
{
    std::vector<qint64> seconds { 0, -1, 1, 951782400, 951868799, 4107542400, -62135596800, -62135596801, 253402300799,
        253402300800, -5000000000000, 5000000000000 };
    for (qint64 second = -62135596800; second < 253402300799; second += 86'399'977)
        seconds.push_back(second);
    for (const qint64 second : seconds) {
        QByteArray text;
        AppendUtcTimeText(text, second);
        EXPECT_EQ(text, UtcTimeText(QDateTime::fromSecsSinceEpoch(second, Qt::UTC))) << second;
    }
}

// A line as this program writes it is read without the JSON reader, to the registration the
// reader gives; any other line is left to the reader, which reads it or refuses it as before.
TEST(RegistrationLines, WrittenLineIsReadAsTheJsonReaderReadsIt)
{
    std::vector<Registration> written { Sample() };
    Registration everyText = Sample();
    everyText.cell = QStringLiteral("😀 Ünïcode（中国）\u00e9 ");
    for (std::optional<QString> &detail : everyText.details)
        detail = QString();
    everyText.firstSeen = At("0001-01-01T00:00:00Z");
    everyText.lastSeen = At("9999-12-31T23:59:59Z");
    written.push_back(everyText);
    Registration leapDay = Sample();
    leapDay.number = QStringLiteral("a");
    leapDay.firstSeen = leapDay.lastSeen = At("2000-02-29T23:59:59Z");
    written.push_back(leapDay);
    for (const Registration &registration : written) {
        const QByteArray line = RegistrationJsonLine(registration).chopped(1);
        const std::optional<RegistrationRowView> row = ReadWrittenLine(line);
        ASSERT_TRUE(row) << line.toStdString();
        QByteArray again;
        AppendRegistrationJsonLine(again, *row);
        EXPECT_EQ(again, line + '\n');
        EXPECT_EQ(ParseRegistrationJsonLine(line), registration);
    }
    const QByteArray sample = RegistrationJsonLine(Sample()).chopped(1);
    const auto replaced
        = [&](const char *before, const char *after) { return QByteArray(sample).replace(before, after); };
    // Each of these is JSON the reader takes, or refuses, but not a line as written.
    for (const QByteArray &other : { QByteArray(sample).replace(":", ": "), replaced("\"V1.0\"", R"("V\u0031.0")"),
             replaced("星河仓储", R"(星河\n仓储)"), replaced("08:00:00Z", "16:00:00+08:00"),
             replaced("08:00:00Z", "08:00:00.5Z"), replaced("\"2013SR0000001\"", "\" 2013SR0000001\""),
             replaced("\"cell\":null,", ""), replaced("\"cell\":null", R"("cell":null,"more":1)"),
             replaced("\"2024-05-03T16:30:05Z\"", "\"2024-04-03T16:30:05Z\""),
             replaced("2024-05-01T08", "2023-02-29T08"), replaced("2024-05-01T08", "0000-05-01T08"),
             replaced("\"V1.0\"", "\"V1.0\xC0\x80\""), replaced("\"V1.0\"", "17"), sample + " ",
             replaced("\"2013SR0000001\"", "\"\"") }) {
        EXPECT_EQ(ReadWrittenLine(other), std::nullopt) << other.toStdString();
        std::optional<Registration> read;
        try {
            read = ParseRegistrationJsonLine(other);
        } catch (const TallimarError &) {
        }
        QBuffer buffer;
        buffer.setData(other + "\n" + sample + "\n");
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        std::vector<QByteArray> rows;
        try {
            ReadRegistrationRows(buffer, QStringLiteral("lines.jsonl"), [&](const RegistrationRowView &row) {
                QByteArray line;
                AppendRegistrationJsonLine(line, row);
                rows.push_back(line);
            });
            ASSERT_TRUE(read) << other.toStdString();
            EXPECT_EQ(rows, (std::vector<QByteArray> { RegistrationJsonLine(*read), sample + '\n' }));
        } catch (const TallimarError &error) {
            EXPECT_FALSE(read) << other.toStdString();
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("lines.jsonl, line 1: ")))
                << error.Message().toStdString();
            EXPECT_TRUE(rows.empty());
        }
    }
}

} // namespace
