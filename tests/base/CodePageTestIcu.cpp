#include "BuildSettings.h"
#include "base/CodePage.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// Where the system has no code pages of its own: ICU's tables, the ANSI code page a build setting.

namespace
{

TEST(CodePageTest, SingleByteUndefinedByteIsReplacementNotSub)
{
    EXPECT_EQ(FromCodePage(QByteArray::fromHex("a5"), 28593), QString(QChar(0xFFFD)));
}

TEST(CodePageTest, UsAsciiAbove7FIsQuestionMark)
{
    EXPECT_EQ(ToCodePage(QString::fromUtf8("Aé"), CodePage::UsAscii).toHex(), QByteArray("413f"));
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

} // namespace
