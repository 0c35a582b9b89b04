#include "register/charset/CodePageTable.h"

#include "base/CodePage.h"

#include <array>
#include <atomic>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// Pair entries that are not the pair's character: the lead byte reads as a single byte and the
// trail byte begins the next code; or the pair is left to the converter (it begins a longer code,
// or reads as more than one code unit). Every character a pair reads as lies below both.
constexpr char16_t LeadAlone = 0xFFFF;
constexpr char16_t ReadByConverter = 0xFFFE;

QByteArray Byte(int byte)
{
    return { 1, char(byte) };
}

// The readings of the pairs that one lead byte begins, by trail byte.
using PairRow = std::array<char16_t, 256>;

// A code page's single bytes, built at its first use from 256 conversions, and the pairs of each
// lead byte, built at that byte's first use from 256 more: a page of Chinese text meets a small
// share of the 128 lead bytes, and no process pays for the 65,536 pairs at its first page. Bytes
// below 0x80 begin no pair in the code pages read here (their lead bytes are 0x81..0xFE); the
// table's tests hold every pair to the converter, those of ASCII bytes included.
class CodePageTable
{
public:
    explicit CodePageTable(int codePage);
    ~CodePageTable();
    CodePageTable(const CodePageTable &) = delete;
    CodePageTable &operator=(const CodePageTable &) = delete;

    // False where a single byte of the code page does not read as one code unit, or an ASCII byte
    // not as itself: the converter reads such a code page.
    bool Readable() const { return m_readable; }

    QString Decode(const QByteArray &bytes) const;

private:
    bool BuildSingles();
    const PairRow &RowOf(uchar lead) const;
    // Out of line, so that the reading loop keeps its registers.
    [[gnu::noinline]] const PairRow &PublishRow(uchar lead) const;
    char16_t PairEntry(int lead, int trail) const;

    const int m_codePage;
    std::array<char16_t, 256> m_single {};
    bool m_readable = false;
    // Published once per lead byte; a thread that loses the race to publish drops its own.
    mutable std::array<std::atomic<const PairRow *>, 256> m_rows {};
};

CodePageTable::CodePageTable(int codePage)
    : m_codePage(codePage)
{
    m_readable = BuildSingles();
}

CodePageTable::~CodePageTable()
{
    for (std::atomic<const PairRow *> &row : m_rows)
        delete row.load();
}

bool CodePageTable::BuildSingles()
{
    for (int byte = 0; byte < 256; ++byte) {
        const QString text = FromCodePage(Byte(byte), m_codePage);
        if (text.size() != 1)
            return false;
        m_single[byte] = text[0].unicode();
    }
    // Runs of ASCII are copied as they are.
    for (int byte = 0; byte < 0x80; ++byte)
        if (m_single[byte] != byte)
            return false;
    return true;
}

const PairRow &CodePageTable::RowOf(uchar lead) const
{
    if (const PairRow *row = m_rows[lead].load(std::memory_order_acquire))
        return *row;
    return PublishRow(lead);
}

const PairRow &CodePageTable::PublishRow(uchar lead) const
{
    auto built = std::make_unique<PairRow>();
    for (int trail = 0; trail < 256; ++trail)
        (*built)[trail] = PairEntry(lead, trail);
    const PairRow *expected = nullptr;
    if (m_rows[lead].compare_exchange_strong(expected, built.get(), std::memory_order_acq_rel))
        return *built.release();
    return *expected;
}

char16_t CodePageTable::PairEntry(int lead, int trail) const
{
    // Read in place: a lead byte's first use converts 256 of these.
    const char bytes[] = { char(lead), char(trail) };
    const QByteArray pair = QByteArray::fromRawData(bytes, 2);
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
    auto *const begin = reinterpret_cast<char16_t *>(text.data());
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
        if (byte < 0x80 || in + 1 == end) {
            *out++ = m_single[byte];
            ++in;
            continue;
        }
        const char16_t unit = RowOf(byte)[in[1]];
        if (unit < ReadByConverter) {
            *out++ = unit;
            in += 2;
        } else if (unit == LeadAlone) {
            *out++ = m_single[byte];
            ++in;
        } else {
            // The converter starts at the beginning of a code, as it would have reached it.
            text.truncate(out - begin);
            return text + FromCodePage(bytes.sliced(in - start), m_codePage);
        }
    }
    text.truncate(out - begin);
    return text;
}

template <int CodePage> const CodePageTable *TableOf()
{
    static const CodePageTable table(CodePage);
    return table.Readable() ? &table : nullptr;
}

const CodePageTable *TableOf(int codePage)
{
    switch (codePage) {
    case 936:
        return TableOf<936>();
    case 950:
        return TableOf<950>();
    case 54936:
        return TableOf<54936>();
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
