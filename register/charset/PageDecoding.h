#pragma once

#include "register/charset/CharsetRegistry.h"
#include "register/http/HeaderList.h"

#include <QByteArray>
#include <QString>

// The register's pages turned into text: the character set is chosen from the reply's
// Content-Type, from declarations in the page's head, or from an XML body, and the whole body is
// decoded with it.

// CodePageForCharset (register/charset/CharsetRegistry.h): the Windows code page of an IANA name or alias.

// The bytes decoded with the named character set; an empty, unknown or unconvertible name reads
// every byte as the character with the same number (U+0000..U+00FF).
QString DecodeWithCharset(const QString &charsetName, const QByteArray &bytes);

// The reply's headers with those that META declarations of the page declare merged in, each
// replacing the fields of the same name.
HeaderList WithDeclaredHeaders(const HeaderList &replyHeaders, const QByteArray &body);

// The character set a reply's body is decoded with: from the reply's headers, and for an HTML page
// from those headers with its META declarations merged in (WithDeclaredHeaders).
QString ChooseCharset(const HeaderList &replyHeaders, const QByteArray &body);

// The reply body as text: ChooseCharset, then DecodeWithCharset.
QString BodyToText(const HeaderList &replyHeaders, const QByteArray &body);
