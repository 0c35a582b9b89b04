#pragma once

#include <QStringView>

// The two searches the cell scanner spends its time in, over UTF-16 code units. Each processor
// family has its own source file beside this one (SSE2 on x86-64, plain loops elsewhere), chosen
// by CMake; both give the same places.

// The first place at or after from where first stands and last stands distance units after it, or
// -1: where a literal that begins with first and ends with last may begin.
qsizetype FindUnitPair(QStringView text, qsizetype from, char16_t first, char16_t last, qsizetype distance);

// The first place at or after from that holds "<", one of the characters that end a line under
// PCRE2's ANY newline convention (CR, LF, VT, FF, NEL, LS, PS), or a surrogate; text.size() when
// there is none. These are what a cell's content is read for.
qsizetype FindCellStop(QStringView text, qsizetype from);

// The line-ending characters FindCellStop stops at.
constexpr bool IsLineBreak(char16_t unit)
{
    return (unit >= 0x0A && unit <= 0x0D) || unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

constexpr bool IsSurrogate(char16_t unit)
{
    return (unit & 0xF800) == 0xD800;
}

constexpr bool IsCellStop(char16_t unit)
{
    return unit == u'<' || IsLineBreak(unit) || IsSurrogate(unit);
}
