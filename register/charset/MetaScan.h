#pragma once

#include "register/http/HeaderList.h"

#include <QByteArray>
#include <QList>

// The header fields an HTML page declares for itself in META tags of its head, in page order.
// The page is read one byte per character. Only a page whose first HTML tag is followed by a HEAD
// tag (before any TITLE or BODY tag) declares anything; from there every META tag to the end of the
// page counts, except inside TITLE and SCRIPT elements and comments. A META tag counts when its
// first attribute is HTTP-EQUIV (with a CONTENT attribute after it) or charset.
QList<HeaderList::Field> ScanMetaHeaders(const QByteArray &page);

// Test oracle: ScanMetaHeaders walking every tag to the end of the page, without passing over the
// part after the last place where a META tag can open; the walk that ScanMetaHeaders is held to.
QList<HeaderList::Field> ScanMetaHeadersOfEveryTag(const QByteArray &page);
