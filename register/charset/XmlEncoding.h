#pragma once

#include <QByteArray>
#include <QString>

// The character set an XML document names for itself, detected as XML 1.0 (Fifth Edition)
// Appendix F describes: a byte-order mark, else the encoding declaration read in the encoding
// family its first four bytes show; "UTF-8" when the body names none.
QString XmlEncodingName(const QByteArray &body);
