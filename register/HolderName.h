#pragma once

#include "base/CodePage.h"

#include <QByteArray>
#include <QString>

// The holder value of a holder lookup: the name trimmed of characters up to U+0020, converted to
// the ANSI code page and percent-encoded byte by byte.
QString EncodeHolderName(const QString &holderText, int codePage = AnsiCodePage());

// Control bytes, the bytes above 0x7F and space # % * + < > become "%XX" (upper-case hex); every
// other byte stays the character with its code.
QString PercentEncodeAnsi(const QByteArray &bytes);
