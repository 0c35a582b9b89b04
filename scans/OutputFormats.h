#pragma once

#include "queries/HolderReport.h"
#include "scans/ScanJournal.h"

#include <QByteArray>
#include <QString>
#include <vector>

// text: the window's export bytes (the code page, CR LF). csv: UTF-8 with a byte-order mark, a
// header row, one row per entry, CR LF (RFC 4180); a field that begins with "=", "+", "-", "@", TAB or
// CR gets a leading "'" so that no spreadsheet runs it as a formula. jsonl: UTF-8, one JSON object
// per entry and line. xlsx: an Excel workbook of csv's header and rows, every cell a text cell holding
// the register's text as it is (a text cell is never run as a formula), the header bold and frozen
// (store/WorkbookExport.h); for a file only. Text and jsonl keep the register's text as it is.
enum class OutputFormat { Text, Csv, Jsonl, Xlsx };

// What a command writes: the bytes of the file (or of a redirected standard output), and the same
// as text for a terminal.
struct OutputDocument {
    QByteArray bytes;
    QString text;
};

// The entries of the scanned pages: the kept ones (containing "北京"), or with allListed every
// listed one, in page order; for csv and jsonl each with its registration number.
OutputDocument RangeOutput(const std::vector<PageRecord> &pages, bool allListed, OutputFormat format, int codePage);

// The holder report: in text the report's lines; in csv and jsonl one entry per registration with
// one field per labelled detail (null in jsonl, empty in csv, past the report's limit). Both are
// OutputWriter's, gathered whole.
OutputDocument HolderOutput(const std::vector<HolderRegistration> &registrations, OutputFormat format, int codePage);

// A csv row of our own texts (the header), and of the register's texts (formula-safe).
QString CsvRow(const QStringList &fields);
QString DataRow(QStringList fields);
