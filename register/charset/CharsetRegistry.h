#pragma once

#include <QStringView>

// The Windows code page of an IANA character-set name or alias (case-insensitive, surrounding
// white space ignored), 0 when the name is empty or not registered.
int CodePageForCharset(QStringView name);
