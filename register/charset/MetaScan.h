#pragma once

#include "register/http/HeaderList.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QVarLengthArray>

// The header fields an HTML page declares for itself in META tags of its head, in page order.
// The page is read one byte per character. Only a page whose first HTML tag is followed by a HEAD
// tag (before any TITLE or BODY tag) declares anything; from there every META tag to the end of the
// page counts, except inside TITLE and SCRIPT elements and comments. A META tag counts when its
// first attribute is HTTP-EQUIV (with a CONTENT attribute after it) or charset.
QList<HeaderList::Field> ScanMetaHeaders(const QByteArray &page);

// One META declaration as it stands in the page: an HTTP-EQUIV value with the CONTENT value after
// it, or (charset) a charset attribute's value. Views into the page.
struct MetaDeclaration {
    QByteArrayView name;
    QByteArrayView value;
    bool charset = false;
};
using MetaDeclarations = QVarLengthArray<MetaDeclaration, 4>;

// The declarations that ScanMetaHeaders turns into header fields, in page order, nothing copied.
MetaDeclarations ScanMetaDeclarations(const QByteArray &page);

// The header field a declaration makes: HTTP-EQUIV's value named with CONTENT's, or a Content-Type
// of "text/html; charset=" and the charset's value in double quotes; bytes read as Latin-1.
HeaderList::Field DeclaredField(const MetaDeclaration &declaration);

// Test oracle: ScanMetaHeaders walking every tag to the end of the page, without passing over the
// part after the last place where a META tag can open; the walk that ScanMetaHeaders is held to.
QList<HeaderList::Field> ScanMetaHeadersOfEveryTag(const QByteArray &page);
