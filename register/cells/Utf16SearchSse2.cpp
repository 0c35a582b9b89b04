#include "register/cells/Utf16Search.h"

#include <bit>
#include <emmintrin.h>

// Eight code units at a time with SSE2, which every x86-64 processor has; the last few units of
// the text one at a time.

namespace
{

__m128i Load(const char16_t *units)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
}

__m128i Units(char16_t unit)
{
    return _mm_set1_epi16(static_cast<short>(unit));
}

// The place within the eight units of the first lane set in mask (two mask bits a unit).
qsizetype FirstLane(int mask)
{
    return std::countr_zero(static_cast<unsigned>(mask)) / 2;
}

// The lanes of block that hold "<", a line-ending character or a surrogate.
__m128i CellStopLanes(__m128i block)
{
    // CR, LF, VT and FF are 0x0A..0x0D: four values above 0x0A, counted without wrap-around.
    const __m128i fromLineFeed = _mm_sub_epi16(block, Units(0x0A));
    const __m128i controls = _mm_cmpeq_epi16(_mm_subs_epu16(fromLineFeed, Units(3)), _mm_setzero_si128());
    // LS and PS are 0x2028 and 0x2029.
    const __m128i separators = _mm_cmpeq_epi16(_mm_or_si128(block, Units(1)), Units(0x2029));
    const __m128i lessThan = _mm_cmpeq_epi16(block, Units(u'<'));
    const __m128i nextLine = _mm_cmpeq_epi16(block, Units(0x85));
    const __m128i surrogates = _mm_cmpeq_epi16(_mm_and_si128(block, Units(0xF800)), Units(0xD800));
    return _mm_or_si128(_mm_or_si128(_mm_or_si128(controls, separators), _mm_or_si128(lessThan, nextLine)), surrogates);
}

} // namespace

qsizetype FindUnitPair(QStringView text, qsizetype from, char16_t first, char16_t last, qsizetype distance)
{
    const char16_t *units = text.utf16();
    // Places from end on have no unit distance after them.
    const qsizetype end = text.size() - distance;
    const __m128i firsts = Units(first);
    const __m128i lasts = Units(last);
    const auto pairsAt = [&](qsizetype at) {
        return _mm_and_si128(
            _mm_cmpeq_epi16(Load(units + at), firsts), _mm_cmpeq_epi16(Load(units + at + distance), lasts));
    };
    qsizetype at = from;
    // Pages hold few candidates: thirty-two places are tested for one branch, then eight at a time.
    for (; at + 32 <= end; at += 32) {
        const __m128i any = _mm_or_si128(
            _mm_or_si128(pairsAt(at), pairsAt(at + 8)), _mm_or_si128(pairsAt(at + 16), pairsAt(at + 24)));
        if (_mm_movemask_epi8(any) != 0)
            break;
    }
    for (; at + 8 <= end; at += 8)
        if (const int mask = _mm_movemask_epi8(pairsAt(at)))
            return at + FirstLane(mask);
    for (; at < end; ++at)
        if (units[at] == first && units[at + distance] == last)
            return at;
    return -1;
}

qsizetype FindCellStop(QStringView text, qsizetype from)
{
    const char16_t *units = text.utf16();
    qsizetype at = from;
    for (; at + 8 <= text.size(); at += 8)
        if (const int mask = _mm_movemask_epi8(CellStopLanes(Load(units + at))))
            return at + FirstLane(mask);
    while (at < text.size() && !IsCellStop(units[at]))
        ++at;
    return at;
}
