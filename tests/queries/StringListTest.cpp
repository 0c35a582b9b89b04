#include "queries/StringList.h"

#include "base/TallimarError.h"

#include <gtest/gtest.h>

namespace
{

TEST(StringListTest, ReadsElementsByIndexFromZero)
{
    const QStringList list { QStringLiteral("a"), QStringLiteral("b") };
    EXPECT_EQ(ListItem(list, 0), QStringLiteral("a"));
    EXPECT_EQ(ListItem(list, 1), QStringLiteral("b"));
}

TEST(StringListTest, IndexOutsideTheListNamesTheIndex)
{
    const QStringList list { QStringLiteral("a"), QStringLiteral("b") };
    const struct {
        qsizetype index;
        const char *message;
    } cases[] = {
        { 2, "List index out of bounds (2)" },
        { 7, "List index out of bounds (7)" },
        { -1, "List index out of bounds (-1)" },
    };
    for (const auto &c : cases) {
        try {
            ListItem(list, c.index);
            ADD_FAILURE() << "index " << c.index << " accepted";
        } catch (const TallimarError &error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
        }
    }
    EXPECT_THROW(ListItem(QStringList(), 0), TallimarError);
}

} // namespace
