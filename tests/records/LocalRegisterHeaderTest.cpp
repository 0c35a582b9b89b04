#include "records/LocalRegisterHeader.h"

#include "records/LocalRegisterSchema.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace
{

struct HeaderFields {
    qint32 applicationId = LocalRegisterApplicationId;
    qint32 userVersion = LocalRegisterVersion;
    quint16 pageSize = 4096;
    quint32 pageCount = 10;
    quint32 changeCounter = 7;
    quint32 versionValidFor = 7;
};

QByteArray Header(const HeaderFields &fields)
{
    QByteArray header(100, '\0');
    header.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    char *bytes = header.data();
    qToBigEndian(fields.pageSize, bytes + 16);
    bytes[18] = bytes[19] = 2;
    qToBigEndian(fields.changeCounter, bytes + 24);
    qToBigEndian(fields.pageCount, bytes + 28);
    qToBigEndian(fields.userVersion, bytes + 60);
    qToBigEndian(fields.applicationId, bytes + 68);
    qToBigEndian(fields.versionValidFor, bytes + 92);
    return header;
}

struct HeaderCase {
    const char *name;
    QByteArray bytes;
    qint64 fileSize;
    bool journalBeside;
    HeaderVerdict verdict;
};

void PrintTo(const HeaderCase &row, std::ostream *out)
{
    *out << row.name;
}

class LocalRegisterHeaderTest : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(LocalRegisterHeaderTest, Verdict)
{
    const HeaderCase &row = GetParam();
    EXPECT_EQ(ReadLocalRegisterHeader(row.bytes, row.fileSize, row.journalBeside).verdict, row.verdict);
}

const qint64 TenPages = 10 * 4096;

INSTANTIATE_TEST_SUITE_P(Files, LocalRegisterHeaderTest,
    ::testing::Values(HeaderCase { "Ours", Header({}), TenPages, false, HeaderVerdict::Register },
        HeaderCase { "EmptyFile", {}, 0, false, HeaderVerdict::Empty },
        HeaderCase { "Text", QByteArray("2013SR0000001\t北京星河数据科技有限公司\n").repeated(5), 300, false,
            HeaderVerdict::NotSqlite },
        HeaderCase { "CutInsideTheHeader", Header({}).first(60), 60, false, HeaderVerdict::NotSqlite },
        HeaderCase { "OtherProgram", Header({ .applicationId = 0 }), TenPages, false, HeaderVerdict::OtherProgram },
        HeaderCase { "OtherProgramOfVersionOne", Header({ .applicationId = 0x0F055112 }), TenPages, false,
            HeaderVerdict::OtherProgram },
        HeaderCase { "Newer", Header({ .userVersion = LocalRegisterVersion + 1 }), TenPages, false, HeaderVerdict::Newer },
        HeaderCase { "VersionZero", Header({ .userVersion = 0 }), TenPages, false, HeaderVerdict::Damaged },
        HeaderCase { "PageSizeNotAPowerOfTwo", Header({ .pageSize = 4000 }), TenPages, false, HeaderVerdict::Damaged },
        HeaderCase { "PageSize65536WrittenAsOne", Header({ .pageSize = 1, .pageCount = 2 }), 2 * 65536, false,
            HeaderVerdict::Register },
        HeaderCase { "Truncated", Header({}), TenPages - 4096, false, HeaderVerdict::Damaged },
        // The size is compared only while the header's count is current and no journal is to replay.
        HeaderCase { "TruncatedWithAJournalToReplay", Header({}), TenPages - 4096, true, HeaderVerdict::Register },
        HeaderCase {
            "StalePageCount", Header({ .versionValidFor = 6 }), TenPages - 4096, false, HeaderVerdict::Register }),
    [](const ::testing::TestParamInfo<HeaderCase> &info) { return std::string(info.param.name); });

TEST(LocalRegisterHeaderVersion, NewerVersionIsNamed)
{
    EXPECT_EQ(ReadLocalRegisterHeader(Header({ .userVersion = 7 }), TenPages, false).version, 7);
}

} // namespace
