#include "register/cells/CellScanner.h"

#include "register/cells/Utf16Search.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace
{

constexpr QStringView LazyContent = u"(.*?)";
constexpr QStringView ClosingTag = u"</td>";

bool HoldsAt(QStringView page, qsizetype at, QStringView text)
{
    return at + text.size() <= page.size()
        && std::memcmp(page.utf16() + at, text.utf16(), size_t(text.size()) * sizeof(char16_t)) == 0;
}

// The head is matched as text: it holds no character that means more than itself to PCRE2.
bool IsLiteralHead(QStringView head)
{
    constexpr QStringView special = u"\\^$.|?*+()[]{}";
    return !head.isEmpty() && std::none_of(head.begin(), head.end(), [special](QChar c) {
        return special.contains(c) || IsLineBreak(c.unicode());
    });
}

QString HeadOf(const QString &pattern)
{
    const qsizetype content = pattern.indexOf(LazyContent);
    const QStringView head = QStringView(pattern).first(std::max<qsizetype>(content, 0));
    if (!IsLiteralHead(head) || QStringView(pattern).sliced(content + LazyContent.size()) != ClosingTag)
        throw std::invalid_argument("not a cell pattern: " + pattern.toStdString());
    return head.toString();
}

} // namespace

CellScanner::CellScanner(const QString &pattern)
    : m_head(HeadOf(pattern))
{
}

// Candidates are the places with the head's first and last character at the right distance: few
// on a page, where a search for the first character alone would stop at every tag.
qsizetype CellScanner::FindHead(QStringView page, qsizetype from) const
{
    const char16_t first = m_head.front().unicode();
    const char16_t last = m_head.back().unicode();
    for (qsizetype at = FindUnitPair(page, from, first, last, m_head.size() - 1); at >= 0;
         at = FindUnitPair(page, at + 1, first, last, m_head.size() - 1))
        if (HoldsAt(page, at, m_head))
            return at;
    return -1;
}

// "." matches every character but the line-ending ones, so the content runs up to the first
// "</td>" unless a line break comes first. Every head before that line break fails at it too (a
// head holds no line break, and no "</td>" lies between), so the search goes on after it. The
// head and "</td>" are ASCII: a surrogate of the match stands in its content.
std::optional<CellSpan> CellScanner::Next(QStringView page, qsizetype from) const
{
    qsizetype head = FindHead(page, from);
    while (head >= 0) {
        bool surrogates = false;
        qsizetype at = FindCellStop(page, head + m_head.size());
        for (; at < page.size() && !IsLineBreak(page[at].unicode()); at = FindCellStop(page, at + 1)) {
            if (IsSurrogate(page[at].unicode()))
                surrogates = true;
            else if (HoldsAt(page, at, ClosingTag))
                return CellSpan { head, at + ClosingTag.size(), surrogates };
        }
        // No "</td>" up to the end of the page: none for any later head either.
        if (at == page.size())
            return std::nullopt;
        head = FindHead(page, at + 1);
    }
    return std::nullopt;
}
