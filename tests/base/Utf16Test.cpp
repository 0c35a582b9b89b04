#include "base/Utf16.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <ostream>

// HoldsSurrogates looks at 32 units at a time where the processor has AVX2, then 16 at a time
// (SSE2), then one by one; WithoutLoneSurrogates trusts it. Texts of every length from 0 to 100
// put a surrogate into every kind of block, at every place in it, and into the tail after the
// blocks.

namespace
{

constexpr qsizetype LongestText = 100;

QString Units(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar *>(units.begin()), qsizetype(units.size()));
}

// Text without a surrogate, of the given length, from units on both sides of the surrogate range
// and units that share some of its bits (0xD000, 0x5800, 0xF800..), so that a check looking at
// too few bits shows.
QString SurrogateFree(qsizetype length)
{
    static const char16_t units[] = { u'a', 0x4E2D, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF, 0x0000, 0xD000, 0x5800, 0xF8FF,
        0xF800, 0xD7FE, 0x9800, 0x00D8 };
    QString text;
    for (qsizetype i = 0; i < length; ++i)
        text.append(QChar(units[i % qsizetype(std::size(units))]));
    return text;
}

QString Placed(QString text, qsizetype offset, const QString &units)
{
    return text.replace(offset, units.size(), units);
}

TEST(HoldsSurrogatesTest, TextWithoutSurrogatesHoldsNoneAtEveryLength)
{
    for (qsizetype length = 0; length <= LongestText; ++length) {
        const QString text = SurrogateFree(length);
        ASSERT_FALSE(HoldsSurrogates(text)) << "length " << length;
        ASSERT_EQ(WithoutLoneSurrogates(text), text) << "length " << length;
    }
}

// Units put into surrogate-free text, and what WithoutLoneSurrogates leaves of them.
struct SurrogateRun {
    const char *name;
    QString units;
    QString kept;
};

std::ostream &operator<<(std::ostream &out, const SurrogateRun &row)
{
    return out << row.name;
}

constexpr char16_t Replacement = 0xFFFD;

const SurrogateRun SurrogateRuns[] = {
    { "LoneHigh", Units({ 0xD800 }), Units({ Replacement }) },
    { "LoneLastHigh", Units({ 0xDBFF }), Units({ Replacement }) },
    { "LoneLow", Units({ 0xDC00 }), Units({ Replacement }) },
    { "LoneLastLow", Units({ 0xDFFF }), Units({ Replacement }) },
    { "Pair", Units({ 0xD83D, 0xDE00 }), Units({ 0xD83D, 0xDE00 }) },
    { "HighBeforePair", Units({ 0xD800, 0xD83D, 0xDE00 }), Units({ Replacement, 0xD83D, 0xDE00 }) },
    { "LowAfterPair", Units({ 0xD83D, 0xDE00, 0xDC00 }), Units({ 0xD83D, 0xDE00, Replacement }) },
    { "LowBeforeHigh", Units({ 0xDC00, 0xD800 }), Units({ Replacement, Replacement }) },
    { "TwoHighs", Units({ 0xD800, 0xDBFF }), Units({ Replacement, Replacement }) },
    { "TwoPairs", Units({ 0xD800, 0xDC00, 0xDBFF, 0xDFFF }), Units({ 0xD800, 0xDC00, 0xDBFF, 0xDFFF }) },
};

class SurrogateRunTest : public testing::TestWithParam<SurrogateRun>
{
};

// Every length up to 100, the units at every offset: found, and U+FFFD exactly where a lone
// surrogate stood, every other unit (pairs too) where it was.
TEST_P(SurrogateRunTest, IsFoundAndOnlyLoneSurrogatesReplacedAtEveryOffset)
{
    const SurrogateRun &row = GetParam();
    for (qsizetype length = row.units.size(); length <= LongestText; ++length) {
        const QString free = SurrogateFree(length);
        for (qsizetype offset = 0; offset + row.units.size() <= length; ++offset) {
            SCOPED_TRACE(testing::Message() << "length " << length << ", offset " << offset);
            const QString text = Placed(free, offset, row.units);
            ASSERT_TRUE(HoldsSurrogates(text));
            ASSERT_EQ(WithoutLoneSurrogates(text), Placed(free, offset, row.kept));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, SurrogateRunTest, testing::ValuesIn(SurrogateRuns),
    [](const auto &info) { return std::string(info.param.name); });

// The text comes back whole when it has nothing to replace, and a replacement leaves the
// original alone.
TEST(WithoutLoneSurrogatesTest, LeavesTheGivenTextAsItIs)
{
    const QString free = SurrogateFree(40);
    EXPECT_TRUE(WithoutLoneSurrogates(free).isSharedWith(free));

    const QString lone = Placed(SurrogateFree(40), 31, Units({ 0xD800 }));
    const QString copy(lone.constData(), lone.size());
    EXPECT_EQ(WithoutLoneSurrogates(lone).at(31), QChar(Replacement));
    EXPECT_EQ(lone, copy);
}

} // namespace
