#include "queries/IntegerParse.h"

#include "base/TallimarError.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{

struct ValidCase {
    const char16_t *text;
    qint32 value;
};

const ValidCase ValidCases[] = {
    { u"0", 0 },
    { u"60565", 60565 },
    { u"007", 7 },
    { u"   60565", 60565 },
    { u"+7", 7 },
    { u"-5", -5 },
    { u"  -5", -5 },
    { u"2147483647", std::numeric_limits<qint32>::max() },
    { u"-2147483648", std::numeric_limits<qint32>::min() },
    { u"00000000002147483647", std::numeric_limits<qint32>::max() },
    { u"$10", 16 },
    { u"x10", 16 },
    { u"X10", 16 },
    { u"0x10", 16 },
    { u"0X10", 16 },
    { u"$fF", 255 },
    { u"-0x10", -16 },
    { u"+$10", 16 },
    { u"$7FFFFFFF", std::numeric_limits<qint32>::max() },
    { u"$80000000", std::numeric_limits<qint32>::min() },
    { u"$FFFFFFFF", -1 },
    { u"-$FFFFFFFF", 1 },
    { u"-$80000000", std::numeric_limits<qint32>::min() },
    // Leading zeros are not significant digits.
    { u"$0000000010", 16 },
    { u"$00000000FFFFFFFF", -1 },
};

TEST(IntegerParseTest, ReadsDecimalAndHexadecimalTexts)
{
    for (const ValidCase &c : ValidCases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(StrToInt(text), c.value);
    }
}

const char16_t *const InvalidTexts[] = {
    u"", u" ", u"-", u"+", u"$", u"0x", u"x", u"60565 ", u"\t5",
    u"\u30005", // an ideographic space is not a blank here
    u"- 5", u"--5", u"+-5", u"2147483648", u"+2147483648", u"-2147483649", u"99999999999999999999999", u"$100000000",
    u"$-5", u"0x 5", u"12a", u"0x1g", u"1.5", u"1e3", u"0$10",
    u"\uff11", // a full-width digit
    u"\u0663", // an Arabic-Indic digit
};

TEST(IntegerParseTest, RejectsOtherTextsNamingTheWholeText)
{
    for (const char16_t *invalid : InvalidTexts) {
        const QString text = QString::fromUtf16(invalid);
        SCOPED_TRACE(text.toStdString());
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted";
        } catch (const TallimarError &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }
}

} // namespace
