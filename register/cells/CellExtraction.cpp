#include "register/cells/CellExtraction.h"

#include "base/Utf16.h"
#include "register/cells/CellPattern.h"
#include "register/cells/CellScanner.h"

#include <QVarLengthArray>
#include <algorithm>
#include <optional>
#include <utility>

namespace
{

// One of the register client's patterns: its scanner, and PCRE2's compiled form for the searches
// that go so far that the engine's limits decide them.
struct KeptCell {
    explicit KeptCell(const QString &pattern)
        : scanner(pattern)
        , engine(pattern, CellPattern::Engine::Jit)
    {
    }
    CellScanner scanner;
    CellPattern engine;
};

// The three patterns of the register client, made ready at the first list and kept for the process.
const KeptCell &KeptCellOf(CellKind cell)
{
    static const KeptCell number(NumberCellPattern);
    static const KeptCell holderNumber(HolderNumberPattern);
    static const KeptCell holderDetail(HolderDetailPattern);
    switch (cell) {
    case CellKind::HolderNumber:
        return holderNumber;
    case CellKind::HolderDetail:
        return holderDetail;
    case CellKind::Number:
        break;
    }
    return number;
}

// The page's matches as PCRE2 lists them. A match that ends so far from where its search began
// that the engine may have given that search up is left to the engine itself, which then decides
// whether the list ends there; the engine needs the page without lone surrogates, made only then.
QVarLengthArray<CellSpan, 128> MatchSpans(const KeptCell &cell, const QString &page)
{
    QVarLengthArray<CellSpan, 128> found;
    std::optional<QString> matched;
    qsizetype start = 0;
    while (start < page.size()) {
        std::optional<CellSpan> match = cell.scanner.Next(page, start);
        if (match && match->end - start >= CellPattern::InterpreterSafeSpan()) {
            if (!matched)
                matched = WithoutLoneSurrogates(page);
            match = cell.engine.Search(*matched, start);
        }
        if (!match)
            break;
        found.append(*match);
        start = match->end;
    }
    return found;
}

} // namespace

// The scan reads the page as it is held: a lone surrogate is neither part of a head, nor of
// "</td>", nor a line break, so the matches lie where they lie in the page with U+FFFD in its
// place. A match begins and ends with ASCII, so a surrogate in it is lone in the match exactly when
// it is lone in the page; a match that holds one is given the U+FFFD of the page's UTF-8 form.
QStringList MatchValues(const QString &page, CellKind cell)
{
    const QVarLengthArray<CellSpan, 128> spans = MatchSpans(KeptCellOf(cell), page);
    QStringList values;
    values.reserve(spans.size());
    for (const CellSpan &span : spans) {
        QString value(page.constData() + span.begin, span.end - span.begin);
        values.append(span.surrogates ? WithoutLoneSurrogates(value) : std::move(value));
    }
    return values;
}

// The page is matched as UTF-16 as it is held. The engine rejects a text with a lone surrogate,
// where the page's UTF-8 form would carry U+FFFD in its place; the substitution keeps every
// offset, so the match texts stay substrings of the page at the same places. The text that comes
// out is valid UTF-16, which is all the engine's own check of the subject would make sure of.
QStringList MatchValues(const QString &page, const QString &pattern)
{
    return CellPattern(pattern, CellPattern::Engine::Jit).MatchAll(WithoutLoneSurrogates(page));
}

QStringList MatchValuesByInterpreter(const QString &page, const QString &pattern)
{
    return CellPattern(pattern, CellPattern::Engine::Interpreter).MatchAll(WithoutLoneSurrogates(page));
}

QString CellText(const QString &match)
{
    const QStringView text(match);
    const qsizetype tagEnd = text.indexOf(u"\">");
    const QStringView rest = text.sliced(tagEnd >= 0 ? tagEnd + 2 : std::min<qsizetype>(1, text.size()));
    const qsizetype contentEnd = rest.indexOf(u'<');
    return contentEnd > 0 ? rest.first(contentEnd).toString() : QString();
}
