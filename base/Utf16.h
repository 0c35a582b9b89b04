#pragma once

#include <QString>

// Whether the text holds a surrogate code unit, paired or not. Tested many units at a time (AVX2 or
// SSE2 where the processor has them): pages almost never hold one, and every page is checked.
bool HoldsSurrogates(const QString &text);

// The text with every surrogate that is not half of a pair replaced by U+FFFD: what the Unicode
// encodings write for it, and what the cell pattern's engine is handed in place of text it would
// reject. Every other unit keeps its place, so offsets into the text stay valid. Text without
// surrogates comes back as it is, unshared work avoided.
QString WithoutLoneSurrogates(const QString &text);
