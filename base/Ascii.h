#pragma once

#include <QByteArray>
#include <QChar>

// The value of a hexadecimal digit (0-9, a-f, A-F); -1 for any other character.
int HexDigitValue(QChar character);

// The bytes with every byte the escape set names as "%XX" (upper-case hex digits) and every other
// byte as it is. Each user has its own set: the request target escapes what would break the
// request line, the holder name what the service reads as syntax.
QByteArray PercentEncoded(const QByteArray &bytes, bool (*isEscaped)(unsigned char byte));
