#pragma once

#include <QByteArray>
#include <QString>

// The platform's half of the code page conversions (ICU, or the system's own on Windows), for code
// pages that IsConvertibleCodePage accepts; CodePage.cpp holds what is the same everywhere.
QByteArray SystemToCodePage(const QString &text, int codePage);
QString SystemFromCodePage(const QByteArray &bytes, int codePage);
