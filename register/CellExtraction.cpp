#include "register/CellExtraction.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <memory>
#include <pcre2.h>
#include <stdexcept>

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

// The page is matched as UTF-16 as it is held. The engine rejects a text with a lone surrogate,
// where the page's UTF-8 form would carry U+FFFD in its place; the substitution keeps every
// offset, so the match texts stay substrings of the page at the same places.
QString WithoutLoneSurrogates(const QString &page)
{
    QString text = page;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (unit.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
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

} // namespace

QStringList MatchValues(const QString &page, const QString &pattern)
{
    const Code code = CompileCellPattern(pattern);
    const MatchData matchData(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!matchData)
        throw std::bad_alloc();
    const QString subject = WithoutLoneSurrogates(page);
    QStringList values;
    PCRE2_SIZE start = 0;
    // PCRE2 checks a UTF subject on every search from the start offset to the end; the first
    // search checks it all, so the later ones skip the check (several times faster on 40 rows).
    uint32_t options = PCRE2_NOTEMPTY;
    while (start < PCRE2_SIZE(subject.size())) {
        // Any negative result (no match, match limit, ...) ends the scan with what was found.
        const int result = pcre2_match(
            code.get(), CodeUnits(subject), PCRE2_SIZE(subject.size()), start, options, matchData.get(), nullptr);
        options = PCRE2_NOTEMPTY | PCRE2_NO_UTF_CHECK;
        if (result < 0)
            break;
        const PCRE2_SIZE *offsets = pcre2_get_ovector_pointer(matchData.get());
        values.append(subject.mid(qsizetype(offsets[0]), qsizetype(offsets[1] - offsets[0])));
        start = offsets[1];
    }
    return values;
}

QString CellText(const QString &match)
{
    const qsizetype tagEnd = match.indexOf(QLatin1String("\">"));
    const QString rest = tagEnd >= 0 ? match.mid(tagEnd + 2) : match.mid(1);
    const qsizetype contentEnd = rest.indexOf(QLatin1Char('<'));
    return contentEnd > 0 ? rest.left(contentEnd) : QString();
}
