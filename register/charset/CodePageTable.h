#pragma once

#include <QByteArray>
#include <QString>

// FromCodePage (base/CodePage.h) through lookup tables for the double-byte code pages that list
// pages come in: 936, 950 and the two-byte codes of 54936. A code page's table is built from
// FromCodePage as it is needed: its single bytes at the code page's first use, the pairs of a lead
// byte at that byte's first use. It reads every byte sequence as FromCodePage does; the rest (other
// code pages, the four-byte codes of 54936) is read by FromCodePage itself. Safe to use from
// several threads at once.
QString FromCodePageByTable(const QByteArray &bytes, int codePage);

// Whether FromCodePageByTable reads the code page through a table.
bool HasCodePageTable(int codePage);
