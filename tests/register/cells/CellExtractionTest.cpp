#include "register/cells/CellExtraction.h"

#include "base/Utf16.h"
#include "register/cells/CellPattern.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <atomic>
#include <gtest/gtest.h>
#include <pcre2.h>
#include <random>
#include <thread>
#include <vector>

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

TEST_P(MatchValuesTest, InterpreterGivesTheSameList)
{
    EXPECT_EQ(MatchValuesByInterpreter(GetParam().page, GetParam().pattern), GetParam().expected);
}

CellKind KindOf(const QString &pattern)
{
    if (pattern == HolderNumberPattern)
        return CellKind::HolderNumber;
    return pattern == HolderDetailPattern ? CellKind::HolderDetail : CellKind::Number;
}

TEST_P(MatchValuesTest, ScannerGivesTheSameList)
{
    EXPECT_EQ(MatchValues(GetParam().page, KindOf(GetParam().pattern)), GetParam().expected);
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

uint32_t MatchLimit()
{
    uint32_t limit = 0;
    pcre2_config(PCRE2_CONFIG_MATCHLIMIT, &limit);
    return limit;
}

// The JIT-compiled search counts towards the match limit otherwise than the interpreter: a cell a
// few characters shorter than the limit still matches through the JIT, not through the
// interpreter. The lists are the interpreter's on both sides of the limit. The parameter is the
// cell's length less the limit.
class MatchLimitTest : public testing::TestWithParam<int>
{
};

TEST_P(MatchLimitTest, ListsAreTheInterpretersAroundTheLimit)
{
    const QString page = NumberCell("A") + NumberCell(QString(qsizetype(MatchLimit()) + GetParam(), QLatin1Char('x')))
        + NumberCell("B");
    const QStringList values = MatchValues(page, CellKind::Number);
    const QStringList interpreted = MatchValuesByInterpreter(page, NumberCellPattern);
    // The cell before the long one is found on every side of the limit: two empty lists would
    // agree as well.
    ASSERT_FALSE(values.isEmpty());
    EXPECT_EQ(values.first(), NumberCell("A"));
    ASSERT_EQ(values.size(), interpreted.size());
    EXPECT_TRUE(values == interpreted);
}

INSTANTIATE_TEST_SUITE_P(CellLengths, MatchLimitTest, testing::Values(-4, -3, -1, 2'000'000),
    [](const auto &info) { return (info.param < 0 ? "Minus" : "Plus") + std::to_string(std::abs(info.param)); });

// Pages put together at random from what the three patterns react to: their heads and near
// misses, closing tags, every line break, characters outside the Basic Plane and lone surrogates.
// Heads and closing tags come up more often than the rest, so that most pages hold matches.
QString GeneratedPage(std::mt19937 &random)
{
    static const QString pieces[] = { NumberHead, NumberHead, QStringLiteral("</td>"), QStringLiteral("</td>"),
        QStringLiteral(R"(class="datacell)"), QStringLiteral(R"(<td align="center")"),
        QStringLiteral(R"(<td align="center" height="22">)"), QStringLiteral(R"(class="datacell)"),
        QStringLiteral(R"(class="datacell2" align="left">)"), QStringLiteral(R"(<td class="datacell" align="center")"),
        QStringLiteral(R"(<td class="datacell"  align="center">)"), QStringLiteral("</td>"), QStringLiteral("</TD>"),
        QStringLiteral("</td"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(R"(">)"), QStringLiteral("x"),
        QStringLiteral("北京"), QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("\r\n"), QStringLiteral("\r"),
        QStringLiteral("\n"), QString(QChar(0x0B)), QString(QChar(0x0C)), QString(QChar(0x85)), QString(QChar(0x2028)),
        QString(QChar(0x2029)), QStringLiteral("\U00020000"), QString(QChar(0xD800)), QString(QChar(0xDC00)) };
    std::uniform_int_distribution<int> length(0, 60);
    std::uniform_int_distribution<int> piece(0, int(std::size(pieces)) - 1);
    QString page;
    for (int n = length(random); n > 0; --n)
        page += pieces[piece(random)];
    return page;
}

TEST(MatchValuesCorpusTest, JitAndInterpreterGiveTheSameListsOnGeneratedPages)
{
    std::mt19937 random(2013);
    qsizetype matches = 0;
    for (int i = 0; i < 3000; ++i) {
        const QString page = GeneratedPage(random);
        const std::pair<CellKind, QString> cells[] = { { CellKind::Number, NumberCellPattern },
            { CellKind::HolderNumber, HolderNumberPattern }, { CellKind::HolderDetail, HolderDetailPattern } };
        for (const auto &[cell, pattern] : cells) {
            const QStringList values = MatchValues(page, cell);
            ASSERT_EQ(values, MatchValuesByInterpreter(page, pattern)) << "page " << i;
            // A lone surrogate, wherever it stands, is matched as U+FFFD.
            for (const QString &value : values)
                ASSERT_TRUE(QStringView(value).isValidUtf16()) << "page " << i;
            matches += values.size();
        }
    }
    // The corpus is worth as much as the matches in it.
    EXPECT_GT(matches, 3000);
}

// The scanner against PCRE2, each pattern compiled once, on many more pages than the JIT is held to
// the interpreter on: every head a page can bring (and most near misses) meets every line break
// before, inside and after a cell, at every distance the pages reach.
TEST(CellScannerCorpusTest, ScannerGivesPcre2sListsOnGeneratedPages)
{
    struct Oracle {
        CellKind cell;
        CellPattern engine;
    };
    const Oracle oracles[] = { { CellKind::Number, CellPattern(NumberCellPattern, CellPattern::Engine::Jit) },
        { CellKind::HolderNumber, CellPattern(HolderNumberPattern, CellPattern::Engine::Jit) },
        { CellKind::HolderDetail, CellPattern(HolderDetailPattern, CellPattern::Engine::Jit) } };
    std::mt19937 random(936);
    qsizetype matches = 0;
    qsizetype emptyLists = 0;
    for (int i = 0; i < 200'000; ++i) {
        const QString page = GeneratedPage(random);
        for (const Oracle &oracle : oracles) {
            const QStringList values = MatchValues(page, oracle.cell);
            ASSERT_EQ(values, oracle.engine.MatchAll(WithoutLoneSurrogates(page)))
                << "page " << i << ": " << page.toStdString();
            matches += values.size();
            emptyLists += values.isEmpty();
        }
    }
    // Both matches and pages without any: a scanner that finds nothing, or everything, shows.
    EXPECT_GT(matches, 300'000);
    EXPECT_GT(emptyLists, 50'000);
}

// The engine runs without its own check of the text, on what the surrogate pre-check hands it: a
// lone surrogate anywhere on the page (in a tag, in a cell, between cells; in any block of the
// pre-check or after the last) is matched as U+FFFD would be, and no match carries it. Qt's own
// regular expressions over the page with U+FFFD in its place give the expected list.
TEST(MatchValuesSurrogateTest, LoneSurrogateAtEveryOffsetMatchesAsReplacement)
{
    const QString cells = NumberCell(QStringLiteral("北京")) + NumberCell(QStringLiteral("A\U00020000B"))
        + NumberCell(QStringLiteral("2013SR0060565"));
    const QRegularExpression reference(NumberCellPattern);
    qsizetype matches = 0;
    qsizetype replacedInMatches = 0;
    for (qsizetype length = 0; length <= cells.size(); ++length) {
        const QString page = cells.left(length);
        if (length > 0 && page.back().isHighSurrogate())
            continue;
        for (qsizetype offset = 0; offset < length; ++offset) {
            // The pair's own units stay: this is about lone ones.
            if (page.at(offset).isSurrogate())
                continue;
            QString replaced = page;
            replaced[offset] = QChar(QChar::ReplacementCharacter);
            QStringList expected;
            for (auto match = reference.globalMatch(replaced); match.hasNext();)
                expected.append(match.next().captured());
            for (const char16_t surrogate : { char16_t(0xD800), char16_t(0xDC00) }) {
                SCOPED_TRACE(testing::Message()
                    << "length " << length << ", offset " << offset << ", unit " << std::hex << int(surrogate));
                QString lone = page;
                lone[offset] = QChar(surrogate);
                const QStringList values = MatchValues(lone, CellKind::Number);
                for (const QString &value : values)
                    ASSERT_TRUE(QStringView(value).isValidUtf16());
                ASSERT_EQ(values, expected);
                matches += values.size();
                replacedInMatches += values.join(QString()).count(QChar(QChar::ReplacementCharacter));
            }
        }
    }
    // The pages hold cells, and in some of them the lone surrogate stood inside a matched cell.
    EXPECT_GT(matches, 1000);
    EXPECT_GT(replacedInMatches, 100);
}

// The compiled patterns are shared by every thread; what a search writes is each thread's own.
TEST(MatchValuesThreadTest, SeveralThreadsMatchAtOnce)
{
    QString page;
    for (int row = 0; row < 40; ++row)
        page += NumberCell(QString::number(row)) + NumberCell(QStringLiteral("北京%1").arg(row))
            + QStringLiteral("\r\n");
    const QStringList expected = MatchValuesByInterpreter(page, NumberCellPattern);
    std::atomic<int> differing { 0 };
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 300; ++i)
                if (MatchValues(page, CellKind::Number) != expected)
                    ++differing;
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(expected.size(), 80);
    EXPECT_EQ(differing, 0);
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
