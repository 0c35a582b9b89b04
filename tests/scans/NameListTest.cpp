#include "scans/NameList.h"

#include "base/CodePage.h"
#include "support/QtPrinters.h"

#include <QStringEncoder>
#include <QStringList>
#include <gtest/gtest.h>

namespace
{

QStringList NamesOf(const NameList &list)
{
    QStringList names;
    for (const ListedName &listed : list.names)
        names << listed.name;
    return names;
}

QByteArray Utf16(const QString &text, QStringConverter::Encoding encoding)
{
    return QStringEncoder(encoding, QStringConverter::Flag::WriteBom)(text);
}

// The same three names, as the programs that users make their lists with write them.
TEST(NameListTest, EveryEncodingOfAListReadsAlike)
{
    const QStringList expected { "北京星河教育技术有限公司", "Northwind Software Co., Ltd.",
        "香港華訊網絡科技有限公司" };
    const QString lines = expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // Excel's "Unicode text": UTF-16 with its mark, a sheet's columns tab-separated.
    const QString sheet = QStringLiteral("北京星河教育技术有限公司\t12\r\nNorthwind Software Co., Ltd.\t\t3\r\n"
                                         "香港華訊網絡科技有限公司\tx\r\n");
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "UTF-8", lines.toUtf8() },
        { "UTF-8 with its mark", "\xEF\xBB\xBF" + lines.toUtf8() },
        { "UTF-16 LE with its mark, tab-separated", Utf16(sheet, QStringConverter::Utf16LE) },
        { "UTF-16 BE with its mark, tab-separated", Utf16(sheet, QStringConverter::Utf16BE) },
        { "UTF-8, LF line ends, no end at the last", expected.join(u'\n').toUtf8() },
        { "UTF-8, CR line ends (Excel for the Mac)", expected.join(u'\r').toUtf8() },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NamesOf(ReadNameList(row.bytes, NameListForm::Lines, CodePage::Gbk)), expected);
    }
}

// Bytes that are not valid UTF-8 and carry no mark are the ANSI code page's: GBK 北京 is B1 B1 BE A9,
// and in 1252 the same bytes are four Latin letters.
TEST(NameListTest, ListThatIsNotUtf8IsReadInTheAnsiCodePage)
{
    const QByteArray bytes("\xB1\xB1\xBE\xA9\r\nAcme\r\n");
    EXPECT_EQ(NamesOf(ReadNameList(bytes, NameListForm::Lines, CodePage::Gbk)), QStringList({ "北京", "Acme" }));
    EXPECT_EQ(NamesOf(ReadNameList(bytes, NameListForm::Lines, 1252)), QStringList({ "±±¾©", "Acme" }));
    // A UTF-8 character cut off at the end is no UTF-8: GBK reads E5 8C as 鍖.
    EXPECT_EQ(NamesOf(ReadNameList("\xE5\x8C", NameListForm::Lines, CodePage::Gbk)), QStringList({ "鍖" }));
    // Valid UTF-8 is UTF-8 whatever the code page.
    EXPECT_EQ(
        NamesOf(ReadNameList(QStringLiteral("北京").toUtf8(), NameListForm::Lines, 1252)), QStringList({ "北京" }));
}

// A name the lookup would send as nothing is a blank line; one it would send as an earlier name's
// request is a repeat, its line and the first one's kept for the message. A name keeps its blanks.
TEST(NameListTest, BlankLinesAndRepeatsAreSkipped)
{
    const QByteArray bytes
        = QStringLiteral("北京\r\n\r\n  \t\r\nAcme\r\n北京\r\n \tx\r\n Acme \r\n上海\r\n\r\n").toUtf8();
    const NameList list = ReadNameList(bytes, NameListForm::Lines, CodePage::Gbk);
    EXPECT_EQ(NamesOf(list), QStringList({ "北京", "Acme", "上海" }));
    EXPECT_EQ(list.names.at(2).line, 8);
    EXPECT_EQ(list.blankLines, 4);
    ASSERT_EQ(list.repeats.size(), 2U);
    EXPECT_EQ(list.repeats.at(0).repeat.name, "北京");
    EXPECT_EQ(list.repeats.at(0).repeat.line, 5);
    EXPECT_EQ(list.repeats.at(0).firstLine, 1);
    EXPECT_EQ(list.repeats.at(1).repeat.name, " Acme ");
    EXPECT_EQ(list.repeats.at(1).firstLine, 4);
}

// RFC 4180: the first field of each record, a quoted one holding commas, doubled quotes and line
// breaks; a header row is a name as any other.
TEST(NameListTest, CsvGivesTheFirstFieldOfEachRecord)
{
    const QByteArray bytes = QStringLiteral("著作权人,备注\r\n"
                                            "\"Northwind Software Co., Ltd.\",\"a, b\"\r\n"
                                            "\"Say \"\"Hi\"\" Ltd\",1\r\n"
                                            "\"Two\r\nLines Ltd\",\"x\r\ny\"\r\n"
                                            "北京,\"\"\r\n"
                                            ",empty first field\n"
                                            "Acme\n")
                                 .toUtf8();
    const NameList list = ReadNameList("\xEF\xBB\xBF" + bytes, NameListForm::Csv, CodePage::Gbk);
    EXPECT_EQ(NamesOf(list),
        QStringList(
            { "著作权人", "Northwind Software Co., Ltd.", "Say \"Hi\" Ltd", "Two\r\nLines Ltd", "北京", "Acme" }));
    // Lines are the file's: a record after a quoted line break begins a line further on.
    EXPECT_EQ(list.names.at(4).line, 7);
    EXPECT_EQ(list.names.at(5).line, 9);
    EXPECT_EQ(list.blankLines, 1);
    // The same bytes as lines keep the quotes and take the whole line, commas and all.
    EXPECT_EQ(ReadNameList(bytes, NameListForm::Lines, CodePage::Gbk).names.at(1).name,
        "\"Northwind Software Co., Ltd.\",\"a, b\"");
}

TEST(NameListTest, UnreadableListsAreRefused)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        NameListForm form;
        QString message;
    };
    const Case cases[] = {
        { "a quote that never ends", "Acme\r\n\"Northwind, Ltd.\r\nMore\r\n", NameListForm::Csv,
            "the quoted field that begins on line 2 has no closing quote." },
        { "text after a closing quote", "\"Acme\" Ltd,1\r\n", NameListForm::Csv,
            "the quoted field that begins on line 1 is followed by text before its comma." },
        { "UTF-8's mark before bytes that are not UTF-8", "\xEF\xBB\xBF\xB1\xB1\r\n", NameListForm::Lines,
            "it begins with the byte-order mark of UTF-8 but is not valid UTF-8." },
        { "UTF-16's mark before half a character", "\xFF\xFE\x41", NameListForm::Lines,
            "it begins with the byte-order mark of UTF-16LE but is not valid UTF-16LE." },
        { "UTF-8's mark before a character cut off at the end", "\xEF\xBB\xBF\xE5\x8C", NameListForm::Lines,
            "it begins with the byte-order mark of UTF-8 but is not valid UTF-8." },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        try {
            ReadNameList(row.bytes, row.form, CodePage::Gbk);
            ADD_FAILURE() << "read";
        } catch (const NameListError &error) {
            EXPECT_EQ(error.Message(), row.message);
        }
    }
}

} // namespace
