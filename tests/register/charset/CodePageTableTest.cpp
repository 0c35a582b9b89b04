#include "register/charset/CodePageTable.h"

#include "base/CodePage.h"
#include "support/QtPrinters.h"

#include <atomic>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

// Every byte sequence reads through the table as the converter reads it. The parameter is the
// code page. A system without a conversion for the code page (Wine has none for 54936) reads it
// byte by byte, and there is nothing to compare.
class CodePageTableTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (!IsConvertibleCodePage(GetParam()))
            GTEST_SKIP() << "this system cannot convert code page " << GetParam();
    }
};

TEST_P(CodePageTableTest, IsBuilt)
{
    EXPECT_TRUE(HasCodePageTable(GetParam()));
}

TEST_P(CodePageTableTest, ReadsEverySingleByte)
{
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray bytes = Bytes({ byte });
        ASSERT_EQ(FromCodePageByTable(bytes, GetParam()), FromCodePage(bytes, GetParam())) << byte;
    }
}

TEST_P(CodePageTableTest, ReadsEveryLeadAndTrailByte)
{
    for (int lead = 0; lead < 256; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            const QByteArray bytes = Bytes({ lead, trail });
            ASSERT_EQ(FromCodePageByTable(bytes, GetParam()), FromCodePage(bytes, GetParam()))
                << bytes.toHex().constData();
        }
    }
}

// The pairs once more one after the other, and each between ASCII letters: a pair that the table
// ends too early or too late shows in what follows it.
TEST_P(CodePageTableTest, ReadsEveryPairAmongOthers)
{
    for (int lead = 0; lead < 256; ++lead) {
        QByteArray run;
        QByteArray spaced;
        for (int trail = 0; trail < 256; ++trail) {
            run += Bytes({ lead, trail });
            spaced += Bytes({ 'A', lead, trail, 'B' });
        }
        ASSERT_EQ(FromCodePageByTable(run, GetParam()), FromCodePage(run, GetParam())) << lead;
        ASSERT_EQ(FromCodePageByTable(spaced, GetParam()), FromCodePage(spaced, GetParam())) << lead;
    }
}

// Text as pages hold it: runs of ASCII of every length (the table copies long ones sixteen bytes
// at a time) between double-byte text and stray bytes of every value.
TEST_P(CodePageTableTest, ReadsGeneratedText)
{
    std::mt19937 random(936);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> runLength(0, 40);
    std::uniform_int_distribution<int> ascii(0, 0x7F);
    std::uniform_int_distribution<int> high(0x80, 0xFF);
    std::uniform_int_distribution<int> any(0, 0xFF);
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes;
        while (bytes.size() < 300) {
            switch (kind(random)) {
            case 0:
                for (int n = runLength(random); n > 0; --n)
                    bytes += char(ascii(random));
                break;
            case 1:
                bytes += Bytes({ high(random), any(random) });
                break;
            case 2:
                bytes += char(high(random));
                break;
            default:
                bytes += char(any(random));
            }
        }
        ASSERT_EQ(FromCodePageByTable(bytes, GetParam()), FromCodePage(bytes, GetParam())) << bytes.toHex().constData();
    }
}

// The pairs of a lead byte are read at its first use, which several threads may reach at once:
// every thread's text reads as the converter reads it. (Each test runs in a process of its own,
// so these are the first uses.)
TEST_P(CodePageTableTest, ThreadsMeetingNewLeadBytesReadTheSame)
{
    QByteArray bytes;
    for (int lead = 0x80; lead < 256; ++lead)
        for (int trail = 0x40; trail < 256; trail += 7)
            bytes += Bytes({ lead, trail, 'A' });
    const QString expected = FromCodePage(bytes, GetParam());
    std::atomic<int> differing { 0 };
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            if (FromCodePageByTable(bytes, GetParam()) != expected)
                ++differing;
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(FromCodePageByTable(bytes, GetParam()), expected);
}

INSTANTIATE_TEST_SUITE_P(DoubleByteCodePages, CodePageTableTest, testing::Values(936, 950, 54936),
    [](const auto &info) { return "CodePage" + std::to_string(info.param); });

// The four-byte codes of 54936 are left to the converter, from the first one on, after text that
// the table reads.
TEST(CodePageTableTest, ReadsEveryFourByteCodeOf54936)
{
    if (!IsConvertibleCodePage(54936))
        GTEST_SKIP() << "this system cannot convert code page 54936";
    for (int first = 0x81; first <= 0xFE; ++first) {
        for (int second = 0x30; second <= 0x39; ++second) {
            QByteArray run = Bytes({ 'A', 0xD6, 0xD0 });
            for (int third = 0x81; third <= 0xFE; ++third)
                for (int fourth = 0x30; fourth <= 0x39; ++fourth)
                    run += Bytes({ first, second, third, fourth });
            ASSERT_EQ(FromCodePageByTable(run, 54936), FromCodePage(run, 54936)) << first << " " << second;
        }
    }
}

TEST(CodePageTableTest, OtherCodePagesReadByTheConverter)
{
    const QByteArray bytes = Bytes({ 'A', 0xC3, 0xA9, 0xE9, 0x80 });
    for (int codePage : { 65001, 28591, 20127, 1252, 932, 12345 }) {
        EXPECT_FALSE(HasCodePageTable(codePage)) << codePage;
        EXPECT_EQ(FromCodePageByTable(bytes, codePage), FromCodePage(bytes, codePage)) << codePage;
    }
}

} // namespace
