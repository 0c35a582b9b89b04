#include "scans/OutputFormats.h"

#include "base/CodePage.h"
#include "store/ResultExport.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace
{

const std::vector<PageRecord> Pages = {
    { 0, QStringLiteral("2013SR0000001"), QStringLiteral("北京甲公司（中国）") },
    { 1, QStringLiteral("2013SR0000002"), std::nullopt },
    { 2, QStringLiteral("2013SR0000003"), QStringLiteral("上海\"乙\", Ltd.（中国）") },
    { 3, QStringLiteral("2013SR0000004"), QString() },
    { 4, QStringLiteral("2013SR0000005"), QStringLiteral("北京甲公司（中国）") },
};

const QByteArray Bom("\xEF\xBB\xBF");

TEST(OutputFormatsTest, RangeTextIsTheExportOfTheKeptOrListedEntries)
{
    const OutputDocument kept = RangeOutput(Pages, false, OutputFormat::Text, CodePage::Gbk);
    EXPECT_EQ(kept.bytes,
        ExportBytes({ QStringLiteral("北京甲公司（中国）"), QStringLiteral("北京甲公司（中国）") }, CodePage::Gbk));
    EXPECT_EQ(kept.text, QStringLiteral("北京甲公司（中国）\n北京甲公司（中国）\n"));
    // A page that listed an empty cell gives an empty line; one that listed nothing gives none.
    EXPECT_EQ(RangeOutput(Pages, true, OutputFormat::Text, CodePage::Gbk).bytes,
        ExportBytes({ QStringLiteral("北京甲公司（中国）"), QStringLiteral("上海\"乙\", Ltd.（中国）"), QString(),
                        QStringLiteral("北京甲公司（中国）") },
            CodePage::Gbk));
    EXPECT_EQ(RangeOutput({}, false, OutputFormat::Text, CodePage::Gbk).bytes, QByteArray());
}

TEST(OutputFormatsTest, RangeCsvAndJsonLines)
{
    EXPECT_EQ(RangeOutput(Pages, true, OutputFormat::Csv, CodePage::Gbk).bytes,
        Bom
            + QStringLiteral("登记号,著作权人（国籍）\r\n"
                             "2013SR0000001,北京甲公司（中国）\r\n"
                             "2013SR0000003,\"上海\"\"乙\"\", Ltd.（中国）\"\r\n"
                             "2013SR0000004,\r\n"
                             "2013SR0000005,北京甲公司（中国）\r\n")
                  .toUtf8());
    EXPECT_EQ(RangeOutput(Pages, false, OutputFormat::Jsonl, CodePage::Gbk).bytes,
        QStringLiteral("{\"registrationNumber\":\"2013SR0000001\",\"cell\":\"北京甲公司（中国）\"}\n"
                       "{\"registrationNumber\":\"2013SR0000005\",\"cell\":\"北京甲公司（中国）\"}\n")
            .toUtf8());
    EXPECT_EQ(RangeOutput({}, false, OutputFormat::Csv, CodePage::Gbk).bytes,
        Bom + QStringLiteral("登记号,著作权人（国籍）\r\n").toUtf8());
}

TEST(OutputFormatsTest, HolderFormats)
{
    const std::vector<HolderRegistration> registrations = {
        { QStringLiteral("2013SR0000233"),
            { "30100-0000", "全称", "", "V2.0", "Northwind Software Co., Ltd.（美国）", "2012-04-24", "2013-01-05" } },
        // Past the report's limit a registration has its number alone.
        { QStringLiteral("2013SR0000257"), {} },
    };
    EXPECT_EQ(HolderOutput(registrations, OutputFormat::Text, CodePage::Gbk).bytes,
        ExportBytes(HolderReportLines(registrations), CodePage::Gbk));
    EXPECT_EQ(HolderOutput(registrations, OutputFormat::Csv, CodePage::Gbk).bytes,
        Bom
            + QStringLiteral("登记号,分类号,软件全称,软件简称,版本号,著作权人（国籍）,首次发表日期,登记日期\r\n"
                             "2013SR0000233,30100-0000,全称,,V2.0,\"Northwind Software Co., Ltd.（美国）\","
                             "2012-04-24,2013-01-05\r\n"
                             "2013SR0000257,,,,,,,\r\n")
                  .toUtf8());
    EXPECT_EQ(HolderOutput(registrations, OutputFormat::Jsonl, CodePage::Gbk).bytes,
        QStringLiteral(
            "{\"registrationNumber\":\"2013SR0000233\",\"classification\":\"30100-0000\",\"fullName\":\"全称\","
            "\"shortName\":\"\",\"version\":\"V2.0\",\"holderWithNationality\":\"Northwind Software Co., "
            "Ltd.（美国）\",\"firstPublished\":\"2012-04-24\",\"registered\":\"2013-01-05\"}\n"
            // One shape in every command: a detail no page has shown is null, as search writes it.
            "{\"registrationNumber\":\"2013SR0000257\",\"classification\":null,\"fullName\":null,"
            "\"shortName\":null,\"version\":null,\"holderWithNationality\":null,\"firstPublished\":null,"
            "\"registered\":null}\n")
            .toUtf8());
}

// A cell that begins as a formula does in a spreadsheet gets a leading "'" in csv, and is then
// quoted as any other field; text and jsonl keep it as the register gave it.
TEST(OutputFormatsTest, CsvFieldsThatBeginLikeAFormulaAreMarkedAsText)
{
    struct Case {
        const char *name;
        QString cell;
        QString csvField;
    };
    const Case cases[] = {
        { "equals, quoted for its quotes and comma", QStringLiteral("=HYPERLINK(\"http://x\",\"北京\")北京甲公司"),
            QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\",\"\"北京\"\")北京甲公司\"") },
        { "at", QStringLiteral("@SUM(1+1)北京"), QStringLiteral("'@SUM(1+1)北京") },
        { "plus", QStringLiteral("+1+1北京"), QStringLiteral("'+1+1北京") },
        { "minus", QStringLiteral("-2+3北京"), QStringLiteral("'-2+3北京") },
        { "tab", QStringLiteral("\t北京"), QStringLiteral("'\t北京") },
        { "carriage return, quoted for it", QStringLiteral("\r北京"), QStringLiteral("\"'\r北京\"") },
        { "inside only", QStringLiteral("北京=+-@"), QStringLiteral("北京=+-@") },
        { "blank first", QStringLiteral(" =1北京"), QStringLiteral(" =1北京") },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const std::vector<PageRecord> pages { { 0, QStringLiteral("2013SR0000001"), row.cell } };
        const QByteArray csv = RangeOutput(pages, false, OutputFormat::Csv, CodePage::Gbk).bytes;
        ASSERT_TRUE(csv.startsWith(Bom));
        EXPECT_EQ(QString::fromUtf8(csv.mid(Bom.size())),
            QStringLiteral("登记号,著作权人（国籍）\r\n2013SR0000001,") + row.csvField + QStringLiteral("\r\n"));

        EXPECT_EQ(RangeOutput(pages, false, OutputFormat::Text, CodePage::Gbk).bytes,
            ExportBytes({ row.cell }, CodePage::Gbk));
        const QByteArray jsonLine = RangeOutput(pages, false, OutputFormat::Jsonl, CodePage::Gbk).bytes;
        EXPECT_EQ(QJsonDocument::fromJson(jsonLine).object().value(QStringLiteral("cell")).toString(), row.cell);
    }

    const std::vector<HolderRegistration> registrations = {
        { QStringLiteral("-2013SR0000233"), { "=1+1", "@SUM(1+1)", "", "+V2.0", "甲（中国）", "-2012", "2013" } },
    };
    EXPECT_EQ(QString::fromUtf8(HolderOutput(registrations, OutputFormat::Csv, CodePage::Gbk).bytes.mid(Bom.size())),
        QStringLiteral("登记号,分类号,软件全称,软件简称,版本号,著作权人（国籍）,首次发表日期,登记日期\r\n"
                       "'-2013SR0000233,'=1+1,'@SUM(1+1),,'+V2.0,甲（中国）,'-2012,2013\r\n"));
    EXPECT_TRUE(HolderOutput(registrations, OutputFormat::Jsonl, CodePage::Gbk)
                    .bytes.contains("\"classification\":\"=1+1\",\"fullName\":\"@SUM(1+1)\""));
}

} // namespace
