#include "base/Utf16.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{

bool IsSurrogate(char16_t unit)
{
    return (unit & 0xF800) == 0xD800;
}

#if defined(__GNUC__) && defined(__x86_64__)
// Thirty-two code units at a time, where the processor has AVX2; the units from the returned
// place on are left to the caller.
__attribute__((target("avx2"))) qsizetype SurrogateFreeRunAvx2(const char16_t *units, qsizetype size)
{
    const __m256i surrogateBits = _mm256_set1_epi16(short(0xF800));
    const __m256i surrogate = _mm256_set1_epi16(short(0xD800));
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(units + i));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(units + i + 16));
        const __m256i found = _mm256_or_si256(_mm256_cmpeq_epi16(_mm256_and_si256(low, surrogateBits), surrogate),
            _mm256_cmpeq_epi16(_mm256_and_si256(high, surrogateBits), surrogate));
        if (!_mm256_testz_si256(found, found))
            break;
    }
    return i;
}
#endif

} // namespace

bool HoldsSurrogates(const QString &text)
{
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    qsizetype i = 0;
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        i = SurrogateFreeRunAvx2(units, size);
#endif
#if defined(__SSE2__)
    const __m128i surrogateBits = _mm_set1_epi16(short(0xF800));
    const __m128i surrogate = _mm_set1_epi16(short(0xD800));
    for (; i + 16 <= size; i += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i + 8));
        const __m128i found = _mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(low, surrogateBits), surrogate),
            _mm_cmpeq_epi16(_mm_and_si128(high, surrogateBits), surrogate));
        if (_mm_movemask_epi8(found) != 0)
            return true;
    }
#else
    for (; i + 16 <= size; i += 16) {
        uint16_t found = 0;
        for (int k = 0; k < 16; ++k)
            found |= uint16_t(IsSurrogate(units[i + k]) ? 1 : 0);
        if (found != 0)
            return true;
    }
#endif
    for (; i < size; ++i)
        if (IsSurrogate(units[i]))
            return true;
    return false;
}

QString WithoutLoneSurrogates(const QString &text)
{
    if (!HoldsSurrogates(text))
        return text;
    QString result = text;
    auto *units = reinterpret_cast<char16_t *>(result.data());
    const qsizetype size = result.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (QChar::isHighSurrogate(units[i]) && i + 1 < size && QChar::isLowSurrogate(units[i + 1]))
            ++i;
        else if (QChar::isSurrogate(units[i]))
            units[i] = QChar::ReplacementCharacter;
    }
    return result;
}
