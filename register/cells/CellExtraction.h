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
// overlapping. A cell broken by a line break is not matched. Never fails: an engine error ends the
// list. The pattern is compiled (and JIT-compiled where the JIT is available) once per process.
QStringList MatchValues(const QString &page, CellKind cell);

// For tests and fuzzing: MatchValues with a pattern given as text, compiled for this call alone.
QStringList MatchValues(const QString &page, const QString &pattern);

// Test oracle: MatchValues through PCRE2's interpreter alone, the engine that the JIT-compiled
// searches are held to.
QStringList MatchValuesByInterpreter(const QString &page, const QString &pattern);

// The text of a matched cell: after the first "\">" (else after the first character), up to the
// first "<". Not trimmed, no entity decoding.
QString CellText(const QString &match);
