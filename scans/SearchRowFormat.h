#pragma once

#include "records/RegistrationRow.h"
#include "records/RowFormatter.h"
#include "scans/OutputFormats.h"

#include <QByteArray>
#include <QByteArrayView>

// A search's registration in the format's bytes, from its row's UTF-8 bytes, appended to bytes:
// the holder report's nine lines each ended by CR LF as the export ends them (in UTF-8, before
// the conversion to the code page), csv's row as DataRow writes it, or its JSON line; and where
// text is given, the report's lines ended by LF as a terminal shows them. Nothing for a workbook,
// which takes its rows as fields.
void AppendSearchRow(OutputFormat format, const RegistrationRowView &row, QByteArray &bytes, QByteArray *text);

// Code pages that shift between character sets (ISO 2022, HZ, UTF-7, ISCII): the bytes of a text
// may depend on what came before it, so that a text report in them is converted in the pieces it
// has always been converted in.
bool ShiftsCharacterSets(int codePage);

// A search's rows in the bytes of text (the code page's), csv or jsonl, made on the threads that
// read them (OutputWriter's RowFormat); the text report's lines as a terminal shows them beside
// where text is wanted. The report is converted to the code page a batch at a time: whole rows,
// each beginning with a label and ending with a line break, convert together to the bytes of their
// conversions one by one, in every code page but those that shift between character sets.
class SearchRowFormat final : public RowFormatter
{
public:
    SearchRowFormat(OutputFormat format, int codePage, bool textWanted);

    void Complete(FormattedRows &rows) const override;

protected:
    void Format(FormattedRows &rows, const RegistrationRowView &row) const override;

private:
    const OutputFormat m_format;
    const int m_codePage;
    const bool m_textWanted;
};
