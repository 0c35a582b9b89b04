#include "records/CharacterReferences.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

struct ReadingCase {
    const char *name;
    const char *stored;
    // The text as read; nothing where it reads as it stands.
    const char *read;
};

void PrintTo(const ReadingCase &row, std::ostream *out)
{
    *out << row.name;
}

class CharacterReferencesTest : public ::testing::TestWithParam<ReadingCase>
{
};

TEST_P(CharacterReferencesTest, TextIsReadAsItsPageShowsIt)
{
    const std::optional<QString> read = TextAsRead(QString::fromUtf8(GetParam().stored));
    EXPECT_EQ(read, GetParam().read ? std::optional(QString::fromUtf8(GetParam().read)) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(References, CharacterReferencesTest,
    ::testing::Values(ReadingCase { "NoReference", "北京星河 A&B", nullptr },
        ReadingCase { "QuotationMarks", "&quot;星河&quot;", "\"星河\"" },
        ReadingCase { "Ampersand", "A&amp;B 有限公司", "A&B 有限公司" },
        ReadingCase { "AmpersandReferenceIsReadOnce", "&amp;quot;", "&quot;" },
        ReadingCase { "Decimal", "it&#39;s", "it's" }, ReadingCase { "Hexadecimal", "&#x5317;&#X4EAC;", "北京" },
        ReadingCase { "BeyondTheBasicPlane", "&#128512;", "\U0001F600" },
        ReadingCase { "Named", "&lt;V1.0&gt;&nbsp;&copy;", "<V1.0>\u00a0©" },
        ReadingCase { "UnknownNameStays", "&foo; &amp;", "&foo; &" },
        ReadingCase { "NoCharacterStays", "&#0;&#xD800;&#x110000;&#-5;&#+5;&#;&#x;", nullptr },
        ReadingCase { "UnendedStays", "&quot 北京 &amp", nullptr }),
    [](const ::testing::TestParamInfo<ReadingCase> &info) { return std::string(info.param.name); });

TEST(CharacterReferences, NothingIsNothing)
{
    EXPECT_EQ(TextAsRead(std::nullopt), std::nullopt);
}

} // namespace
