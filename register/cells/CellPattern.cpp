#include "register/cells/CellPattern.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <algorithm>
#include <pcre2.h>
#include <stdexcept>
#include <vector>

namespace
{

struct CompileContextFree {
    void operator()(pcre2_compile_context *context) const { pcre2_compile_context_free(context); }
};
struct MatchDataFree {
    void operator()(pcre2_match_data *data) const { pcre2_match_data_free(data); }
};
using CompileContext = std::unique_ptr<pcre2_compile_context, CompileContextFree>;
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataFree>;

PCRE2_SPTR16 CodeUnits(const QString &text)
{
    return reinterpret_cast<PCRE2_SPTR16>(text.utf16());
}

// UTF mode with the ANY newline convention and no other option: case-sensitive, and "." stops
// at CR, LF, VT, FF, NEL, LS and PS, so a cell broken over two lines never matches.
pcre2_code *CompileCellPattern(const QString &pattern)
{
    CompileContext context(pcre2_compile_context_create(nullptr));
    if (!context)
        throw std::bad_alloc();
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANY);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code *code = pcre2_compile(
        CodeUnits(pattern), PCRE2_SIZE(pattern.size()), PCRE2_UTF, &errorCode, &errorOffset, context.get());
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

} // namespace

// The match data of the searches of one list: the interpreter's holds its backtracking frames,
// which can grow large on a long cell, and the JIT's holds the two offsets. (Nothing is kept per
// thread: MinGW-w64 frees a thread's thread_local storage before it runs the destructors of the
// objects in it.)
class CellPattern::Searches
{
public:
    Searches(const pcre2_code *code, bool jit)
        : m_code(code)
        , m_jit(jit)
    {
    }

    std::optional<CellSpan> Search(const QString &subject, PCRE2_SIZE start)
    {
        return m_jit ? JitSearch(subject, start) : InterpreterSearch(subject, start);
    }

private:
    std::optional<CellSpan> JitSearch(const QString &subject, PCRE2_SIZE start);
    std::optional<CellSpan> InterpreterSearch(const QString &subject, PCRE2_SIZE start);

    const pcre2_code *m_code;
    bool m_jit;
    MatchData m_jitData;
    MatchData m_interpreterData;
};

std::optional<CellSpan> CellPattern::Searches::JitSearch(const QString &subject, PCRE2_SIZE start)
{
    if (!m_jitData) {
        m_jitData.reset(pcre2_match_data_create(2, nullptr));
        if (!m_jitData)
            throw std::bad_alloc();
    }
    const int result = pcre2_jit_match(
        m_code, CodeUnits(subject), PCRE2_SIZE(subject.size()), start, PCRE2_NOTEMPTY, m_jitData.get(), nullptr);
    if (result == PCRE2_ERROR_NOMATCH)
        return std::nullopt;
    const PCRE2_SIZE *offsets = pcre2_get_ovector_pointer(m_jitData.get());
    if (result < 0 || offsets[1] - start >= PCRE2_SIZE(InterpreterSafeSpan()))
        return InterpreterSearch(subject, start);
    return CellSpan { qsizetype(offsets[0]), qsizetype(offsets[1]) };
}

// The subject is valid UTF-16, so the engine's own check is skipped.
std::optional<CellSpan> CellPattern::Searches::InterpreterSearch(const QString &subject, PCRE2_SIZE start)
{
    if (!m_interpreterData) {
        m_interpreterData.reset(pcre2_match_data_create_from_pattern(m_code, nullptr));
        if (!m_interpreterData)
            throw std::bad_alloc();
    }
    const int result = pcre2_match(m_code, CodeUnits(subject), PCRE2_SIZE(subject.size()), start,
        PCRE2_NOTEMPTY | PCRE2_NO_UTF_CHECK | PCRE2_NO_JIT, m_interpreterData.get(), nullptr);
    if (result < 0)
        return std::nullopt;
    const PCRE2_SIZE *offsets = pcre2_get_ovector_pointer(m_interpreterData.get());
    return CellSpan { qsizetype(offsets[0]), qsizetype(offsets[1]) };
}

void CellPattern::CodeFree::operator()(pcre2_real_code_16 *code) const
{
    pcre2_code_free(code);
}

CellPattern::CellPattern(const QString &pattern, Engine engine)
    : m_code(CompileCellPattern(pattern))
    , m_jit(engine == Engine::Jit && pcre2_jit_compile(m_code.get(), PCRE2_JIT_COMPLETE) == 0)
{
}

CellPattern::~CellPattern() = default;

QStringList CellPattern::MatchAll(const QString &subject) const
{
    Searches searches(m_code.get(), m_jit);
    // The places first, so that the list is allocated once.
    std::vector<CellSpan> found;
    qsizetype start = 0;
    while (start < subject.size()) {
        // A search that finds nothing (no match, match limit, ...) ends the scan with what was found.
        const std::optional<CellSpan> match = searches.Search(subject, PCRE2_SIZE(start));
        if (!match)
            break;
        found.push_back(*match);
        start = match->end;
    }
    QStringList values;
    values.reserve(qsizetype(found.size()));
    for (const CellSpan &span : found)
        values.append(QString(subject.constData() + span.begin, span.end - span.begin));
    return values;
}

std::optional<CellSpan> CellPattern::Search(const QString &subject, qsizetype start) const
{
    Searches searches(m_code.get(), m_jit);
    return searches.Search(subject, PCRE2_SIZE(start));
}

// The interpreter gives a search up (match, depth or heap limit) only after that many characters
// from one start: each character the lazy group passes over costs it one backtracking frame of
// less than 256 bytes, the rest of the pattern a few frames more.
qsizetype CellPattern::InterpreterSafeSpan()
{
    static const qsizetype span = [] {
        const uint64_t frames = std::min(
            { uint64_t(ConfiguredLimit(PCRE2_CONFIG_MATCHLIMIT)), uint64_t(ConfiguredLimit(PCRE2_CONFIG_DEPTHLIMIT)),
                uint64_t(ConfiguredLimit(PCRE2_CONFIG_HEAPLIMIT)) * 1024 / 256 });
        return qsizetype(frames / 2);
    }();
    return span;
}
