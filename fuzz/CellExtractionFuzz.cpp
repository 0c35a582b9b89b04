// Cell extraction over arbitrary list pages. The first input byte chooses how the rest becomes page
// text: GBK as the register sends it, UTF-8, or UTF-16 code units as stored (lone surrogates too).
// For each of the three patterns the match list must be the one a plain scan for the pattern's head
// and the next "</td>" on the same line gives, each match the text of the page at its place; the
// cell text of a match is the text between its cut point and the next "<".
#include "base/CodePage.h"
#include "register/cells/CellExtraction.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

// Kept out of line, so that a crash's stack names the line of the property that failed.
[[gnu::noinline]] void Require(bool condition)
{
    if (!condition)
        std::abort();
}

QString PageText(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    switch (data[0] % 3) {
    case 0:
        return FromCodePage(bytes, CodePage::Gbk);
    case 1:
        return QString::fromUtf8(bytes);
    default:
        QString text(bytes.size() / 2, Qt::Uninitialized);
        std::memcpy(text.data(), bytes.constData(), text.size() * sizeof(QChar));
        return text;
    }
}

// The page as the matching engine sees it: a lone surrogate stands for U+FFFD, as in the page's
// UTF-8 form, at the same place.
QString AsMatched(QString page)
{
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (page.at(i).isHighSurrogate() && i + 1 < page.size() && page.at(i + 1).isLowSurrogate())
            ++i;
        else if (page.at(i).isSurrogate())
            page[i] = QChar::ReplacementCharacter;
    }
    return page;
}

// The characters "." does not match under the ANY newline convention.
bool IsLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

qsizetype NextLineBreak(const QString &page, qsizetype from)
{
    while (from < page.size() && !IsLineBreak(page.at(from)))
        ++from;
    return from;
}

// Every pattern is a literal head, a lazy "(.*?)" and "</td>": a head matches when the first
// "</td>" after it comes before any line break. The next search starts where a match ended.
QStringList ExpectedMatches(const QString &page, const QString &pattern)
{
    const QString head = pattern.first(pattern.indexOf(QLatin1String("(.*?)")));
    const QLatin1String closing("</td>");
    QStringList matches;
    // The first "</td>" and the first line break at or after the latest head; both only move on.
    qsizetype closingAt = -1;
    qsizetype breakAt = -1;
    qsizetype at = page.indexOf(head);
    while (at >= 0) {
        const qsizetype content = at + head.size();
        if (closingAt < content)
            closingAt = page.indexOf(closing, content);
        if (closingAt < 0)
            break;
        if (breakAt < content)
            breakAt = NextLineBreak(page, content);
        if (breakAt < closingAt) {
            at = page.indexOf(head, at + 1);
            continue;
        }
        const qsizetype end = closingAt + closing.size();
        matches.append(page.sliced(at, end - at));
        at = page.indexOf(head, end);
    }
    return matches;
}

// The cut of CellText: after the first "\">", or else after the first character.
void CheckCellText(const QString &match)
{
    const QString cell = CellText(match);
    Require(!cell.contains(u'<'));
    const qsizetype tagEnd = match.indexOf(QLatin1String("\">"));
    const qsizetype cut = tagEnd >= 0 ? tagEnd + 2 : std::min<qsizetype>(1, match.size());
    const QStringView rest = QStringView(match).sliced(cut);
    Require(cell.isEmpty() ? !rest.contains(u'<') || rest.startsWith(u'<') : rest.startsWith(cell + u'<'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString page = PageText(data, size);
    const QString matched = AsMatched(page);
    for (const QString &pattern : { NumberCellPattern, HolderNumberPattern, HolderDetailPattern }) {
        const QStringList matches = MatchValues(page, pattern);
        const QStringList expected = ExpectedMatches(matched, pattern);
        // A long page may reach the engine's match limit, which ends the list early.
        if (page.size() <= 8192)
            Require(matches == expected);
        else
            Require(matches.size() <= expected.size() && matches == expected.first(matches.size()));
        for (const QString &match : matches)
            CheckCellText(match);
    }
    CheckCellText(page);
    return 0;
}
