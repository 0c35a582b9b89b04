#pragma once

#include <QByteArray>
#include <QString>

// GBK bytes through the system's own converter (the C library's iconv; Windows' code page 936),
// so that the expectation does not come from the converter under test (GbkReferenceIconv.cpp,
// GbkReferenceWindows.cpp). Empty when the text has a character outside GBK.
QByteArray Gbk(const QString &text);
