#include "register/CellExtraction.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

const QString NumberHead = QStringLiteral(R"(<td class="datacell" align="center">)");

QString NumberCell(const QString &content)
{
    return NumberHead + content + QStringLiteral("</td>");
}

struct MatchCase {
    const char *name;
    QString page;
    QString pattern;
    QStringList expected;
};

std::ostream &operator<<(std::ostream &out, const MatchCase &row)
{
    return out << row.name;
}

// A number cell broken by the line break, then an intact one on the next line.
MatchCase BrokenCell(const char *name, QChar lineBreak)
{
    return { name, NumberCell(QStringLiteral("北京") + lineBreak + QStringLiteral("星河")) + NumberCell("B"),
        NumberCellPattern, { NumberCell("B") } };
}

const MatchCase MatchCases[] = {
    { "EmptyPage", QString(), NumberCellPattern, {} },
    { "PageWithoutHead", QStringLiteral("<html><body><table><tr><td>1</td></tr></table></body></html>"),
        HolderDetailPattern, {} },
    { "SeveralCellsOnOneLine",
        QStringLiteral("<tr>") + NumberCell("2013SR0060565") + NumberCell("星河") + NumberCell("北京")
            + QStringLiteral("</tr>"),
        NumberCellPattern, { NumberCell("2013SR0060565"), NumberCell("星河"), NumberCell("北京") } },
    { "MatchEndsAtFirstClosingTag", NumberCell("A") + QStringLiteral("x</td>"), NumberCellPattern,
        { NumberCell("A") } },
    { "CellsOnSeveralLines", NumberCell("A") + QStringLiteral("\r\n<tr>") + NumberCell("B"), NumberCellPattern,
        { NumberCell("A"), NumberCell("B") } },
    BrokenCell("BrokenByCarriageReturn", QChar(0x0D)),
    BrokenCell("BrokenByLineFeed", QChar(0x0A)),
    BrokenCell("BrokenByVerticalTab", QChar(0x0B)),
    BrokenCell("BrokenByFormFeed", QChar(0x0C)),
    BrokenCell("BrokenByNextLine", QChar(0x85)),
    BrokenCell("BrokenByLineSeparator", QChar(0x2028)),
    BrokenCell("BrokenByParagraphSeparator", QChar(0x2029)),
    { "TabAndNoBreakSpaceAreNoLineBreaks", NumberCell(QStringLiteral("A\tB\u00A0C")), NumberCellPattern,
        { NumberCell(QStringLiteral("A\tB\u00A0C")) } },
    { "UpperCaseTag", QStringLiteral(R"(<TD class="datacell" align="center">A</td>)"), NumberCellPattern, {} },
    { "UpperCaseClosingTag", QStringLiteral(R"(<td class="datacell" align="center">A</TD>)"), NumberCellPattern, {} },
    { "SwappedAttributes", QStringLiteral(R"(<td align="center" class="datacell">A</td>)"), NumberCellPattern, {} },
    { "ExtraSpaceBetweenAttributes", QStringLiteral(R"(<td class="datacell"  align="center">A</td>)"),
        NumberCellPattern, {} },
    { "ExtraSpaceBeforeTagEnd", QStringLiteral(R"(<td class="datacell" align="center" >A</td>)"), NumberCellPattern,
        {} },
    { "HolderNumberCellWithFurtherAttributes",
        QStringLiteral(R"(<td align="center" height="22">2013SR0060565</td><td align="left">x</td>)"),
        HolderNumberPattern, { QStringLiteral(R"(<td align="center" height="22">2013SR0060565</td>)") } },
    { "DetailInAnyElement", QStringLiteral(R"(<span class="datacellNote">x</span></td>)"), HolderDetailPattern,
        { QStringLiteral(R"(class="datacellNote">x</span></td>)") } },
    { "DetailPatternMatchesNumberCells", NumberCell("A"), HolderDetailPattern,
        { QStringLiteral(R"(class="datacell" align="center">A</td>)") } },
    { "CellInBothHolderListsAsNumber", QStringLiteral(R"(<td align="center" class="datacell2">2013SR1</td>)"),
        HolderNumberPattern, { QStringLiteral(R"(<td align="center" class="datacell2">2013SR1</td>)") } },
    { "CellInBothHolderListsAsDetail", QStringLiteral(R"(<td align="center" class="datacell2">2013SR1</td>)"),
        HolderDetailPattern, { QStringLiteral(R"(class="datacell2">2013SR1</td>)") } },
    { "CharactersOutsideTheBasicPlane", NumberCell(QStringLiteral("\U00020000软件\U0001F600")) + NumberCell("B"),
        NumberCellPattern, { NumberCell(QStringLiteral("\U00020000软件\U0001F600")), NumberCell("B") } },
    // The page's UTF-8 form carries U+FFFD for a lone surrogate; the cell is matched with it.
    { "LoneSurrogateReadsAsReplacement", NumberCell(QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B")),
        NumberCellPattern, { NumberCell(QStringLiteral("A\uFFFDB")) } },
};

class MatchValuesTest : public testing::TestWithParam<MatchCase>
{
};

TEST_P(MatchValuesTest, GivesTheWholeMatchesInPageOrder)
{
    EXPECT_EQ(MatchValues(GetParam().page, GetParam().pattern), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Pages, MatchValuesTest, testing::ValuesIn(MatchCases),
    [](const auto &info) { return std::string(info.param.name); });

// PCRE2's default match limit (10,000,000) is reached by one search whose lazy group has to
// grow over more characters than that. The scan ends there: the cell before it is kept, and the
// cell after it is not searched for.
TEST(MatchValuesLimitTest, MatchLimitEndsTheListWithTheMatchesFound)
{
    const QString page = NumberCell("A") + NumberCell(QString(12'000'000, QLatin1Char('x'))) + NumberCell("B");
    EXPECT_EQ(MatchValues(page, NumberCellPattern), QStringList { NumberCell("A") });
}

struct CellTextCase {
    const char *name;
    QString match;
    QString expected;
};

std::ostream &operator<<(std::ostream &out, const CellTextCase &row)
{
    return out << row.name;
}

const CellTextCase CellTextCases[] = {
    { "RegistrationNumber", NumberCell("2013SR0060565"), QStringLiteral("2013SR0060565") },
    { "SpacesAroundAreKept", NumberCell(" 2013SR0060565 "), QStringLiteral(" 2013SR0060565 ") },
    { "EntitiesAreNotDecoded", NumberCell("A&amp;B"), QStringLiteral("A&amp;B") },
    { "ContentBeginningWithTag", NumberCell(R"(<a href="/x">北京</a>)"), QString() },
    { "EmptyContent", NumberCell(""), QString() },
    { "DetailMatch", QStringLiteral(R"(class="datacell">北京星河（中国）</td>)"), QStringLiteral("北京星河（中国）") },
    { "CutAtFirstQuoteBracketInContent", QStringLiteral(R"(<td align="center" nowrap>say "hi">ok</td>)"),
        QStringLiteral("ok") },
    { "WithoutQuoteBracketDropsFirstCharacter", QStringLiteral(R"(<td align="center" nowrap>2013SR1</td>)"),
        QStringLiteral(R"(td align="center" nowrap>2013SR1)") },
    { "CharactersOutsideTheBasicPlane", NumberCell(QStringLiteral("\U00020000\U0001F600")),
        QStringLiteral("\U00020000\U0001F600") },
    { "TextWithoutAngleBracket", QStringLiteral(R"(a">bcd)"), QString() },
    { "SingleAngleBracket", QStringLiteral("<"), QString() },
    { "EmptyText", QString(), QString() },
};

class CellTextTest : public testing::TestWithParam<CellTextCase>
{
};

TEST_P(CellTextTest, CutsTheCell)
{
    EXPECT_EQ(CellText(GetParam().match), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Matches, CellTextTest, testing::ValuesIn(CellTextCases),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
