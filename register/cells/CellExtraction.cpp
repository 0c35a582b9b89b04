#include "register/cells/CellExtraction.h"

#include "base/Utf16.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <algorithm>
#include <memory>
#include <optional>
#include <pcre2.h>
#include <stdexcept>
#include <vector>

namespace
{

struct CompileContextFree {
    void operator()(pcre2_compile_context *context) const { pcre2_compile_context_free(context); }
};
struct CodeFree {
    void operator()(pcre2_code *code) const { pcre2_code_free(code); }
};
struct MatchDataFree {
    void operator()(pcre2_match_data *data) const { pcre2_match_data_free(data); }
};
using CompileContext = std::unique_ptr<pcre2_compile_context, CompileContextFree>;
using Code = std::unique_ptr<pcre2_code, CodeFree>;
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataFree>;

PCRE2_SPTR16 CodeUnits(const QString &text)
{
    return reinterpret_cast<PCRE2_SPTR16>(text.utf16());
}

// UTF mode with the ANY newline convention and no other option: case-sensitive, and "." stops
// at CR, LF, VT, FF, NEL, LS and PS, so a cell broken over two lines never matches.
Code CompileCellPattern(const QString &pattern)
{
    CompileContext context(pcre2_compile_context_create(nullptr));
    if (!context)
        throw std::bad_alloc();
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANY);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    Code code(pcre2_compile(
        CodeUnits(pattern), PCRE2_SIZE(pattern.size()), PCRE2_UTF, &errorCode, &errorOffset, context.get()));
    if (!code) {
        PCRE2_UCHAR16 message[256];
        pcre2_get_error_message(errorCode, message, std::size(message));
        throw std::invalid_argument(QStringLiteral("Cell pattern does not compile at %1: %2")
                                        .arg(errorOffset)
                                        .arg(QString::fromUtf16(reinterpret_cast<const char16_t *>(message)))
                                        .toStdString());
    }
    return code;
}

uint32_t ConfiguredLimit(uint32_t what)
{
    uint32_t limit = 0;
    pcre2_config(what, &limit);
    return limit;
}

// The interpreter gives a search up (match, depth or heap limit) only after that many characters
// from one start: each character the lazy group passes over costs it one backtracking frame of
// less than 256 bytes, the rest of the pattern a few frames more. A search whose match ends
// closer to where the search began cannot have run into a limit at any start it tried.
PCRE2_SIZE InterpreterSafeSpan()
{
    static const PCRE2_SIZE span = [] {
        const uint64_t frames = std::min(
            { uint64_t(ConfiguredLimit(PCRE2_CONFIG_MATCHLIMIT)), uint64_t(ConfiguredLimit(PCRE2_CONFIG_DEPTHLIMIT)),
                uint64_t(ConfiguredLimit(PCRE2_CONFIG_HEAPLIMIT)) * 1024 / 256 });
        return PCRE2_SIZE(frames / 2);
    }();
    return span;
}

enum class Engine { Jit, Interpreter };

struct Span {
    PCRE2_SIZE begin;
    PCRE2_SIZE end;
};

// One cell pattern, compiled once and JIT-compiled where the JIT is available. Searches through the
// JIT give the interpreter's lists: a search that the JIT cannot finish, and one whose match lies
// so far from its start that the interpreter might have given up, is done again by the interpreter.
class CellPattern
{
public:
    explicit CellPattern(const QString &pattern, Engine engine)
        : m_code(CompileCellPattern(pattern))
        , m_jit(engine == Engine::Jit && pcre2_jit_compile(m_code.get(), PCRE2_JIT_COMPLETE) == 0)
    {
    }

    QStringList MatchAll(const QString &subject) const;

private:
    std::optional<Span> JitSearch(
        const QString &subject, PCRE2_SIZE start, MatchData &jitData, MatchData &interpreterData) const;
    std::optional<Span> InterpreterSearch(const QString &subject, PCRE2_SIZE start, MatchData &matchData) const;

    Code m_code;
    bool m_jit;
};

QStringList CellPattern::MatchAll(const QString &subject) const
{
    // The match data and the places found live for one list only: the interpreter's match data
    // holds its backtracking frames, which can grow large on a long cell, and the JIT's holds the
    // two offsets. (Nothing is kept per thread: MinGW-w64 frees a thread's thread_local storage
    // before it runs the destructors of the objects in it.)
    MatchData interpreterData;
    MatchData jitData;
    if (m_jit) {
        jitData.reset(pcre2_match_data_create(2, nullptr));
        if (!jitData)
            throw std::bad_alloc();
    }
    // The places first, so that the list is allocated once.
    std::vector<Span> found;
    PCRE2_SIZE start = 0;
    while (start < PCRE2_SIZE(subject.size())) {
        // A search that finds nothing (no match, match limit, ...) ends the scan with what was found.
        const std::optional<Span> match = m_jit ? JitSearch(subject, start, jitData, interpreterData)
                                                : InterpreterSearch(subject, start, interpreterData);
        if (!match)
            break;
        found.push_back(*match);
        start = match->end;
    }
    QStringList values;
    values.reserve(qsizetype(found.size()));
    for (const Span &span : found)
        values.append(QString(subject.constData() + span.begin, qsizetype(span.end - span.begin)));
    return values;
}

std::optional<Span> CellPattern::JitSearch(
    const QString &subject, PCRE2_SIZE start, MatchData &jitData, MatchData &interpreterData) const
{
    const int result = pcre2_jit_match(
        m_code.get(), CodeUnits(subject), PCRE2_SIZE(subject.size()), start, PCRE2_NOTEMPTY, jitData.get(), nullptr);
    if (result == PCRE2_ERROR_NOMATCH)
        return std::nullopt;
    const PCRE2_SIZE *offsets = pcre2_get_ovector_pointer(jitData.get());
    if (result < 0 || offsets[1] - start >= InterpreterSafeSpan())
        return InterpreterSearch(subject, start, interpreterData);
    return Span { offsets[0], offsets[1] };
}

// The subject is valid UTF-16 (WithoutLoneSurrogates), so the engine's own check is skipped.
std::optional<Span> CellPattern::InterpreterSearch(const QString &subject, PCRE2_SIZE start, MatchData &matchData) const
{
    if (!matchData) {
        matchData.reset(pcre2_match_data_create_from_pattern(m_code.get(), nullptr));
        if (!matchData)
            throw std::bad_alloc();
    }
    const int result = pcre2_match(m_code.get(), CodeUnits(subject), PCRE2_SIZE(subject.size()), start,
        PCRE2_NOTEMPTY | PCRE2_NO_UTF_CHECK | PCRE2_NO_JIT, matchData.get(), nullptr);
    if (result < 0)
        return std::nullopt;
    const PCRE2_SIZE *offsets = pcre2_get_ovector_pointer(matchData.get());
    return Span { offsets[0], offsets[1] };
}

// The three patterns of the register client, compiled at the first list and kept for the process.
const CellPattern &KeptCellPattern(CellKind cell)
{
    static const CellPattern number(NumberCellPattern, Engine::Jit);
    static const CellPattern holderNumber(HolderNumberPattern, Engine::Jit);
    static const CellPattern holderDetail(HolderDetailPattern, Engine::Jit);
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

} // namespace

// The page is matched as UTF-16 as it is held. The engine rejects a text with a lone surrogate,
// where the page's UTF-8 form would carry U+FFFD in its place; the substitution keeps every
// offset, so the match texts stay substrings of the page at the same places. The text that comes
// out is valid UTF-16, which is all the engine's own check of the subject would make sure of.
QStringList MatchValues(const QString &page, CellKind cell)
{
    return KeptCellPattern(cell).MatchAll(WithoutLoneSurrogates(page));
}

QStringList MatchValues(const QString &page, const QString &pattern)
{
    return CellPattern(pattern, Engine::Jit).MatchAll(WithoutLoneSurrogates(page));
}

QStringList MatchValuesByInterpreter(const QString &page, const QString &pattern)
{
    return CellPattern(pattern, Engine::Interpreter).MatchAll(WithoutLoneSurrogates(page));
}

QString CellText(const QString &match)
{
    const QStringView text(match);
    const qsizetype tagEnd = text.indexOf(u"\">");
    const QStringView rest = tagEnd >= 0 ? text.sliced(tagEnd + 2) : text.sliced(std::min<qsizetype>(1, text.size()));
    const qsizetype contentEnd = rest.indexOf(u'<');
    return contentEnd > 0 ? rest.first(contentEnd).toString() : QString();
}
