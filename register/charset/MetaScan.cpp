#include "register/charset/MetaScan.h"

#include <QByteArrayView>
#include <QVarLengthArray>
#include <algorithm>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{

// Views into the page, which outlives the scan.
struct Attribute {
    QByteArrayView name;
    QByteArrayView value;
    bool hasValue = false;
};

struct Tag {
    QByteArrayView name;
    QVarLengthArray<Attribute, 4> attributes; // kept for META tags only
    bool selfClosing = false;
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// HTML names compare without regard to ASCII case; lowerName is given in lower case.
bool NameIs(QByteArrayView name, QByteArrayView lowerName)
{
    if (name.size() != lowerName.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (AsciiLower(name[i]) != lowerName[i])
            return false;
    return true;
}

// Whether a META tag's name can begin after the "<" at that place.
bool OpensMetaAt(const char *page, qsizetype at, qsizetype size)
{
    return at + 4 < size && NameIs(QByteArrayView(page + at + 1, 4), "meta");
}

#if defined(__GNUC__) && defined(__x86_64__)
// Moves end down past the blocks of sixty-four places without a "<" followed by "m" or "M", where
// the processor has AVX2; the block that ends at the returned end is the first one with such a
// place, unless fewer than sixty-four places remain.
__attribute__((target("avx2"))) qsizetype LastBlockWithOpeningAvx2(const char *bytes, qsizetype end)
{
    const __m256i lessThan = _mm256_set1_epi8('<');
    const __m256i lowerM = _mm256_set1_epi8('m');
    const __m256i caseBit = _mm256_set1_epi8(0x20);
    for (; end >= 64; end -= 64) {
        const char *block = bytes + end - 64;
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block));
        const __m256i lowNext = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block + 1));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block + 32));
        const __m256i highNext = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block + 33));
        const __m256i any = _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(low, lessThan),
                                                _mm256_cmpeq_epi8(_mm256_or_si256(lowNext, caseBit), lowerM)),
            _mm256_and_si256(
                _mm256_cmpeq_epi8(high, lessThan), _mm256_cmpeq_epi8(_mm256_or_si256(highNext, caseBit), lowerM)));
        if (!_mm256_testz_si256(any, any))
            break;
    }
    return end;
}
#endif

// The place of the last "<" in the page that a META tag's name follows, or -1. Every META tag the
// scan reads opens at such a place, so after the last one nothing more can be declared. The page
// is read from its end, sixty-four places at a time where it can be.
qsizetype LastMetaOpening(const QByteArray &page)
{
    const char *bytes = page.constData();
    const qsizetype size = page.size();
    // Places from size - 4 on are too close to the end to open one; places before end remain.
    qsizetype end = std::max<qsizetype>(size - 4, 0);
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        end = LastBlockWithOpeningAvx2(bytes, end);
#endif
#if defined(__SSE2__)
    const __m128i lessThan = _mm_set1_epi8('<');
    const __m128i lowerM = _mm_set1_epi8('m');
    const __m128i caseBit = _mm_set1_epi8(0x20);
    // Where "<" is followed by "m" or "M" among the sixteen places from at on.
    const auto openings = [&](qsizetype at) {
        const __m128i opening = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + at + 1));
        return _mm_and_si128(_mm_cmpeq_epi8(opening, lessThan), _mm_cmpeq_epi8(_mm_or_si128(next, caseBit), lowerM));
    };
    // The sixty-four places before end, each with the byte after it; the page has no more than a
    // few such places, so one test covers them all.
    for (; end >= 64; end -= 64) {
        const qsizetype at = end - 64;
        const __m128i any = _mm_or_si128(
            _mm_or_si128(openings(at), openings(at + 16)), _mm_or_si128(openings(at + 32), openings(at + 48)));
        if (_mm_movemask_epi8(any) == 0)
            continue;
        for (qsizetype place = end - 1; place >= at; --place)
            if (bytes[place] == '<' && OpensMetaAt(bytes, place, size))
                return place;
    }
#endif
    for (qsizetype at = end - 1; at >= 0; --at)
        if (bytes[at] == '<' && OpensMetaAt(bytes, at, size))
            return at;
    return -1;
}

// Walks the page from tag to tag, the way the page's "<" characters open them, up to the last
// place where a META tag can open.
class TagCursor
{
public:
    TagCursor(const QByteArray &page, qsizetype lastMeta)
        : m_page(page)
        , m_lastMeta(lastMeta)
    {
    }

    // The next start tag, or nothing at the end of the page. Comments, end tags, declarations and
    // a "<" that opens no tag are passed over.
    std::optional<Tag> NextTag();
    // Moves past the end tag "</name" (name in lower case) of an element whose text is no markup.
    void SkipElementText(QByteArrayView name);

private:
    bool StartsWithAt(qsizetype at, QByteArrayView text) const;
    void SkipPast(QByteArrayView text);
    void SkipSpaces();
    QByteArrayView ReadName();
    QByteArrayView ReadValue();
    std::optional<Tag> ReadTag();

    const QByteArray &m_page;
    const qsizetype m_lastMeta;
    qsizetype m_pos = 0;
};

bool TagCursor::StartsWithAt(qsizetype at, QByteArrayView text) const
{
    if (at + text.size() > m_page.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (AsciiLower(m_page[at + i]) != text[i])
            return false;
    return true;
}

void TagCursor::SkipPast(QByteArrayView text)
{
    const qsizetype found = m_page.indexOf(text, m_pos);
    m_pos = found < 0 ? m_page.size() : found + text.size();
}

void TagCursor::SkipSpaces()
{
    while (m_pos < m_page.size() && IsSpace(m_page[m_pos]))
        ++m_pos;
}

void TagCursor::SkipElementText(QByteArrayView name)
{
    for (;;) {
        m_pos = m_page.indexOf("</", m_pos);
        if (m_pos < 0) {
            m_pos = m_page.size();
            return;
        }
        m_pos += 2;
        if (StartsWithAt(m_pos, name))
            return;
    }
}

std::optional<Tag> TagCursor::NextTag()
{
    for (;;) {
        m_pos = m_page.indexOf('<', m_pos);
        if (m_pos < 0 || m_pos > m_lastMeta || m_pos + 1 >= m_page.size()) {
            m_pos = m_page.size();
            return std::nullopt;
        }
        const char next = m_page[m_pos + 1];
        if (StartsWithAt(m_pos, "<!--")) {
            m_pos += 4;
            SkipPast("-->");
        } else if (IsAsciiLetter(next)) {
            ++m_pos;
            if (std::optional<Tag> tag = ReadTag())
                return tag;
        } else if (next == '/' || next == '!' || next == '?') {
            SkipPast(">");
        } else {
            ++m_pos;
        }
    }
}

// HTML names end at white space, "/", ">" and, for attributes, "=".
QByteArrayView TagCursor::ReadName()
{
    const qsizetype start = m_pos;
    while (m_pos < m_page.size()) {
        const char c = m_page[m_pos];
        if (IsSpace(c) || c == '/' || c == '>' || (c == '=' && m_pos > start))
            break;
        ++m_pos;
    }
    return QByteArrayView(m_page).sliced(start, m_pos - start);
}

// A value in double quotes, in single quotes, or bare up to white space or ">".
QByteArrayView TagCursor::ReadValue()
{
    const QByteArrayView page(m_page);
    if (m_pos < m_page.size() && (m_page[m_pos] == '"' || m_page[m_pos] == '\'')) {
        const char quote = m_page[m_pos++];
        const qsizetype close = m_page.indexOf(quote, m_pos);
        const qsizetype end = close < 0 ? m_page.size() : close;
        const QByteArrayView value = page.sliced(m_pos, end - m_pos);
        m_pos = close < 0 ? end : end + 1;
        return value;
    }
    const qsizetype start = m_pos;
    while (m_pos < m_page.size() && !IsSpace(m_page[m_pos]) && m_page[m_pos] != '>')
        ++m_pos;
    return page.sliced(start, m_pos - start);
}

// Reads the tag whose name starts at the cursor, up to its ">"; a tag cut off by the end of the
// page yields nothing.
std::optional<Tag> TagCursor::ReadTag()
{
    Tag tag;
    tag.name = ReadName();
    const bool keepAttributes = NameIs(tag.name, "meta");
    for (;;) {
        SkipSpaces();
        if (m_pos >= m_page.size())
            return std::nullopt;
        const char c = m_page[m_pos];
        if (c == '>') {
            ++m_pos;
            return tag;
        }
        if (c == '/') {
            ++m_pos;
            tag.selfClosing = m_pos < m_page.size() && m_page[m_pos] == '>';
            continue;
        }
        Attribute attribute;
        attribute.name = ReadName();
        SkipSpaces();
        if (m_pos < m_page.size() && m_page[m_pos] == '=') {
            ++m_pos;
            SkipSpaces();
            attribute.value = ReadValue();
            attribute.hasValue = true;
        }
        if (keepAttributes)
            tag.attributes.append(attribute);
    }
}

// The declaration a META tag makes, if its first attribute makes it one.
std::optional<MetaDeclaration> DeclarationOf(const Tag &meta)
{
    if (meta.attributes.isEmpty())
        return std::nullopt;
    const Attribute &first = meta.attributes.first();
    if (NameIs(first.name, "charset"))
        return MetaDeclaration { QByteArrayView(), first.value, true };
    if (!NameIs(first.name, "http-equiv") || first.value.isEmpty())
        return std::nullopt;
    for (qsizetype i = 1; i < meta.attributes.size(); ++i) {
        const Attribute &content = meta.attributes[i];
        if (NameIs(content.name, "content") && content.hasValue)
            return MetaDeclaration { first.value, content.value, false };
    }
    return std::nullopt;
}

enum class Stage { BeforeHtml, BeforeHead, InHead };

MetaDeclarations ScanMetaDeclarationsUpTo(const QByteArray &page, qsizetype lastMeta)
{
    MetaDeclarations declarations;
    TagCursor cursor(page, lastMeta);
    Stage stage = Stage::BeforeHtml;
    while (std::optional<Tag> tag = cursor.NextTag()) {
        // A script's text is no markup, wherever the script stands.
        if (NameIs(tag->name, "script")) {
            if (!tag->selfClosing)
                cursor.SkipElementText("script");
        } else if (stage == Stage::BeforeHtml) {
            if (NameIs(tag->name, "html"))
                stage = Stage::BeforeHead;
        } else if (stage == Stage::BeforeHead) {
            if (NameIs(tag->name, "head"))
                stage = Stage::InHead;
            else if (NameIs(tag->name, "title") || NameIs(tag->name, "body"))
                break;
        } else if (NameIs(tag->name, "title")) {
            if (!tag->selfClosing)
                cursor.SkipElementText("title");
        } else if (NameIs(tag->name, "meta")) {
            if (std::optional<MetaDeclaration> declaration = DeclarationOf(*tag))
                declarations.append(*declaration);
        }
    }
    return declarations;
}

QList<HeaderList::Field> FieldsOf(const MetaDeclarations &declarations)
{
    QList<HeaderList::Field> fields;
    fields.reserve(declarations.size());
    for (const MetaDeclaration &declaration : declarations)
        fields.append(DeclaredField(declaration));
    return fields;
}

} // namespace

MetaDeclarations ScanMetaDeclarations(const QByteArray &page)
{
    return ScanMetaDeclarationsUpTo(page, LastMetaOpening(page));
}

HeaderList::Field DeclaredField(const MetaDeclaration &declaration)
{
    if (declaration.charset)
        return { QStringLiteral("Content-Type"),
            QStringLiteral("text/html; charset=\"%1\"").arg(QString::fromLatin1(declaration.value)) };
    return { QString::fromLatin1(declaration.name), QString::fromLatin1(declaration.value) };
}

QList<HeaderList::Field> ScanMetaHeaders(const QByteArray &page)
{
    return FieldsOf(ScanMetaDeclarations(page));
}

QList<HeaderList::Field> ScanMetaHeadersOfEveryTag(const QByteArray &page)
{
    return FieldsOf(ScanMetaDeclarationsUpTo(page, page.size()));
}
