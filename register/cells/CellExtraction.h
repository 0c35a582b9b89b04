#pragma once

#include <QString>
#include <QStringList>

// Table cells are cut out of a list page with fixed patterns; the page is never parsed as HTML.
inline const QString NumberCellPattern = QStringLiteral(R"(<td class="datacell" align="center">(.*?)</td>)");
inline const QString HolderNumberPattern = QStringLiteral(R"(<td align="center"(.*?)</td>)");
inline const QString HolderDetailPattern = QStringLiteral(R"(class="datacell(.*?)</td>)");

// The cells the register client cuts out, each by one of the patterns above.
enum class CellKind { Number, HolderNumber, HolderDetail };

// The whole-match texts of the cell's pattern over the page, in page order, matches never
// overlapping: PCRE2's list, found by a scanner for the pattern's head and closing tag. A cell
// broken by a line break is not matched. Never fails: where the engine would give a search up (its
// match limit), the list ends as the engine's does.
QStringList MatchValues(const QString &page, CellKind cell);

// For tests and fuzzing, the engine that the scanner is held to: MatchValues with a pattern given
// as text, compiled by PCRE2 (and JIT-compiled where the JIT is available) for this call alone.
QStringList MatchValues(const QString &page, const QString &pattern);

// Test oracle: MatchValues through PCRE2's interpreter alone, the engine that the JIT-compiled
// searches are held to.
QStringList MatchValuesByInterpreter(const QString &page, const QString &pattern);

// The text of a matched cell: after the first "\">" (else after the first character), up to the
// first "<". Not trimmed, no entity decoding.
QString CellText(const QString &match);
