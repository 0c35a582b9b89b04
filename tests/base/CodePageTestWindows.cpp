#include "base/CodePage.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <windows.h>

// The system's own code pages: its tables, its best fit, its ANSI code page.

namespace
{

QString Units(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar *>(units.begin()), units.size());
}

// A byte that ISO-8859-3 leaves unused is a Private Use Area character in the system's table.
TEST(CodePageTest, SingleByteUndefinedByteReadsAsTheSystemsTableHasIt)
{
    EXPECT_EQ(FromCodePage(QByteArray::fromHex("41a5"), 28593), Units({ u'A', 0xF7F5 }));
}

// The system's best fit for US-ASCII writes a letter with a diacritic as the bare letter.
TEST(CodePageTest, UsAsciiTakesTheSystemsBestFit)
{
    EXPECT_EQ(ToCodePage(Units({ u'A', 0xE9, 0x4E2D }), CodePage::UsAscii).toHex(), QByteArray("41653f"));
}

// Byte sequences that are no code of a double-byte code page read as U+FFFD, where the system
// would give its default character and take the next byte along.
TEST(CodePageTest, DoubleByteSequencesTheSystemCannotRead)
{
    const struct {
        int codePage;
        const char *bytes;
        QString text;
    } cases[] = {
        // A pair of a lead byte and a byte that can stand second, with no character: one U+FFFD.
        { 950, "a3c041", Units({ 0xFFFD, u'A' }) },
        // A lead byte before a byte that cannot stand second: that byte starts the next code.
        { 950, "a3204142", Units({ 0xFFFD, u' ', u'A', u'B' }) },
        // 0xFF cannot stand second in 936; on its own it is the system's Private Use character.
        { 936, "d6ff41", Units({ 0xFFFD, 0xF8F5, u'A' }) },
    };
    for (const auto &row : cases)
        EXPECT_EQ(FromCodePage(QByteArray::fromHex(row.bytes), row.codePage), row.text) << row.bytes;
}

TEST(CodePageTest, ConvertibleCodePages)
{
    // UTF-16 and UTF-32 are converted by the tool itself, the others by the system.
    for (int codePage : { 1200, 1201, 12000, 12001, 936, 950, 65001, 28591, 20127, 1252, 932, 949, 437, 866 })
        EXPECT_TRUE(IsConvertibleCodePage(codePage)) << codePage;
    // CP_ACP, CP_OEMCP, CP_MACCP and CP_THREAD_ACP stand for a code page of the system's choice.
    for (int codePage : { 0, 1, 2, 3, -1, 12345 })
        EXPECT_FALSE(IsConvertibleCodePage(codePage)) << codePage;
}

TEST(CodePageTest, AnsiCodePageIsTheSystems)
{
    EXPECT_EQ(AnsiCodePage(), static_cast<int>(GetACP()));
    EXPECT_TRUE(IsConvertibleCodePage(AnsiCodePage()));
}

} // namespace
