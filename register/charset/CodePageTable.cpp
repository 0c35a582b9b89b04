#include "register/charset/CodePageTable.h"

#include "base/CodePage.h"

#include <array>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// Pair entries that are not the pair's character: the lead byte reads as a single byte and the
// trail byte begins the next code; or the pair is left to the converter (it begins a longer code,
// or reads as more than one code unit).
constexpr char16_t LeadAlone = 0xFFFF;
constexpr char16_t ReadByConverter = 0xFFFE;

QByteArray Bytes(int first, int second = -1)
{
    const char bytes[] = { char(first), char(second) };
    return QByteArray(bytes, second < 0 ? 1 : 2);
}

class CodePageTable
{
public:
    // Nothing where a single byte of the code page does not read as one code unit, or an ASCII
    // byte not as itself.
    static std::optional<CodePageTable> Build(int codePage);

    QString Decode(const QByteArray &bytes) const;

private:
    char16_t PairEntry(int lead, int trail) const;

    int m_codePage = 0;
    std::array<char16_t, 256> m_single {};
    std::array<bool, 256> m_lead {};
    std::vector<char16_t> m_pairs; // lead * 256 + trail
};

std::optional<CodePageTable> CodePageTable::Build(int codePage)
{
    CodePageTable table;
    table.m_codePage = codePage;
    for (int byte = 0; byte < 256; ++byte) {
        const QString text = FromCodePage(Bytes(byte), codePage);
        if (text.size() != 1)
            return std::nullopt;
        table.m_single[byte] = text[0].unicode();
    }
    table.m_pairs.resize(256 * 256);
    for (int lead = 0; lead < 256; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            const char16_t entry = table.PairEntry(lead, trail);
            table.m_pairs[lead * 256 + trail] = entry;
            table.m_lead[lead] = table.m_lead[lead] || entry != LeadAlone;
        }
    }
    // Runs of ASCII are copied as they are.
    for (int byte = 0; byte < 0x80; ++byte)
        if (table.m_single[byte] != byte || table.m_lead[byte])
            return std::nullopt;
    return table;
}

char16_t CodePageTable::PairEntry(int lead, int trail) const
{
    const QByteArray pair = Bytes(lead, trail);
    const QString text = FromCodePage(pair, m_codePage);
    if (text.size() == 1) {
        const char16_t unit = text[0].unicode();
        if (unit == LeadAlone || unit == ReadByConverter)
            return ReadByConverter;
        // A pair that reads as one replacement character may be the cut-off start of a longer code
        // (54936 has four-byte codes): it is a code of its own only if it reads the same before itself.
        if (unit == 0xFFFD && FromCodePage(pair + pair, m_codePage) != text + text)
            return ReadByConverter;
        return unit;
    }
    const QChar apart[] = { QChar(m_single[lead]), QChar(m_single[trail]) };
    if (text == QStringView(apart, 2))
        return LeadAlone;
    return ReadByConverter;
}

QString CodePageTable::Decode(const QByteArray &bytes) const
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    const auto *const start = reinterpret_cast<const uchar *>(bytes.constData());
    const uchar *const end = start + bytes.size();
    const uchar *in = start;
    while (in < end) {
#if defined(__SSE2__)
        // ASCII reads as itself, sixteen bytes at a time. Writing ahead of a run that ends sooner is
        // safe: the text has a code unit for every byte, and none was spent on more than one.
        while (end - in >= 16 && *in < 0x80) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(chunk, zero));
            const int nonAscii = _mm_movemask_epi8(chunk);
            const int run = nonAscii == 0 ? 16 : __builtin_ctz(unsigned(nonAscii));
            in += run;
            out += run;
        }
        if (in == end)
            break;
#endif
        const uchar byte = *in;
        const char16_t unit = m_lead[byte] && in + 1 < end ? m_pairs[byte * 256 + in[1]] : LeadAlone;
        if (unit == LeadAlone) {
            *out++ = m_single[byte];
            ++in;
        } else if (unit == ReadByConverter) {
            // The converter starts at the beginning of a code, as it would have reached it.
            text.truncate(out - begin);
            return text + FromCodePage(bytes.sliced(in - start), m_codePage);
        } else {
            *out++ = unit;
            in += 2;
        }
    }
    text.truncate(out - begin);
    return text;
}

template <int CodePage> const CodePageTable *BuiltTable()
{
    static const std::optional<CodePageTable> table = CodePageTable::Build(CodePage);
    return table ? &*table : nullptr;
}

const CodePageTable *TableOf(int codePage)
{
    switch (codePage) {
    case 936:
        return BuiltTable<936>();
    case 950:
        return BuiltTable<950>();
    case 54936:
        return BuiltTable<54936>();
    default:
        return nullptr;
    }
}

} // namespace

QString FromCodePageByTable(const QByteArray &bytes, int codePage)
{
    const CodePageTable *table = TableOf(codePage);
    return table ? table->Decode(bytes) : FromCodePage(bytes, codePage);
}

bool HasCodePageTable(int codePage)
{
    return TableOf(codePage) != nullptr;
}
