#pragma once

#include <QRegularExpression>
#include <QString>

// The name a screen reader reads for a field, from the text of its label: without the mnemonic
// (English "&Search:", Chinese "查找(&S)：", where the letter stands in brackets) and without the
// colon after it, half or full width.
inline QString FieldNameOfLabel(QString label)
{
    static const QRegularExpression marks(QStringLiteral("\\(&[^)]\\)|&|[:\\x{FF1A}]\\s*$"));
    return label.remove(marks).trimmed();
}
