#include "register/cells/Utf16Search.h"

#include <QString>
#include <gtest/gtest.h>

namespace
{

qsizetype NaiveUnitPair(QStringView text, qsizetype from, char16_t first, char16_t last, qsizetype distance)
{
    for (qsizetype at = from; at + distance < text.size(); ++at)
        if (text[at] == first && text[at + distance] == last)
            return at;
    return -1;
}

qsizetype NaiveCellStop(QStringView text, qsizetype from)
{
    while (from < text.size() && text[from] != u'<' && !IsLineBreak(text[from].unicode()) && !text[from].isSurrogate())
        ++from;
    return from;
}

// Every unit a stop is made at, and the units beside them (which must not stop the search), placed
// at every place of a text long enough for several blocks and a tail, searched from every place.
TEST(Utf16SearchTest, FindCellStopStopsAtEveryStopCharacterAndNoOther)
{
    const char16_t units[] = { u'<', 0x0A, 0x0B, 0x0C, 0x0D, 0x85, 0x2028, 0x2029, 0x09, 0x0E, 0x84, 0x86, 0x2027,
        0x202A, u'>', 0xFFFD, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xD7FF, 0xE000, 0x3C00, 0x0A00, 0x8500 };
    qsizetype stops = 0;
    for (const char16_t unit : units) {
        for (qsizetype place = 0; place < 37; ++place) {
            QString text(37, u'x');
            text[place] = QChar(unit);
            for (qsizetype from = 0; from <= text.size(); ++from) {
                const qsizetype found = FindCellStop(text, from);
                ASSERT_EQ(found, NaiveCellStop(text, from)) << std::hex << int(unit) << " at " << place;
                stops += found < text.size();
            }
        }
    }
    EXPECT_GT(stops, 0);
}

// A pair at every place, with the first unit alone and the last unit alone elsewhere, searched from
// every place; the distance covers pairs within one block and across blocks.
TEST(Utf16SearchTest, FindUnitPairFindsThePairAtEveryPlace)
{
    qsizetype found = 0;
    for (const qsizetype distance : { 1, 7, 8, 14, 35 }) {
        for (qsizetype place = 0; place + distance < 53; ++place) {
            QString text(53, u'x');
            text[place] = u'<';
            text[place + distance] = u'>';
            // A first unit without its last one, which the search passes over.
            if (text[(place + 3) % 53] == u'x')
                text[(place + 3) % 53] = u'<';
            for (qsizetype from = 0; from <= text.size(); ++from) {
                const qsizetype at = FindUnitPair(text, from, u'<', u'>', distance);
                ASSERT_EQ(at, NaiveUnitPair(text, from, u'<', u'>', distance))
                    << "distance " << distance << ", place " << place << ", from " << from;
                found += at >= 0;
            }
        }
    }
    EXPECT_GT(found, 0);
}

TEST(Utf16SearchTest, FindUnitPairNeedsRoomForTheLastUnit)
{
    EXPECT_EQ(FindUnitPair(u"ab", 0, u'a', u'b', 2), -1);
    EXPECT_EQ(FindUnitPair(u"", 0, u'a', u'b', 1), -1);
    EXPECT_EQ(FindCellStop(u"", 0), 0);
}

} // namespace
