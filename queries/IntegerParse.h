#pragma once

#include <QString>
#include <QtGlobal>

// The range fields' integer parse: leading blanks (U+0020 only), an optional "+" or "-", then
// either decimal digits within the signed 32-bit range or a hexadecimal prefix ("$", "x", "X",
// "0x", "0X") with at most 8 significant digits read as signed 32 bits, up to the end of the
// text. Anything else throws TallimarError "'%s' is not a valid integer value" with the whole
// text as given.
qint32 StrToInt(const QString &text);
