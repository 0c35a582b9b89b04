#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The place of one match in the page, from its first character up to (not including) end, and
// whether a surrogate may stand in it.
struct CellSpan {
    qsizetype begin;
    qsizetype end;
    bool surrogates = true;
};

// The register client's cell patterns are each a literal head, a lazy "(.*?)" and "</td>": a match
// is a head whose first "</td>" after it comes before any line break. This finds those matches by
// searching for the head and the closing tag as text, with no regular expression engine; PCRE2 is
// what it is held to in the tests.
class CellScanner
{
public:
    // Refuses (std::invalid_argument) a pattern that is not a head, "(.*?)" and "</td>", or whose
    // head holds a line-ending character or one that PCRE2 reads as more than itself.
    explicit CellScanner(const QString &pattern);

    // The leftmost match that begins at or after from, or nothing.
    std::optional<CellSpan> Next(QStringView page, qsizetype from) const;

private:
    qsizetype FindHead(QStringView page, qsizetype from) const;

    QString m_head;
};
