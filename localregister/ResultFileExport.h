#pragma once

#include "records/RegistrationSearch.h"

#include <QString>
#include <functional>

class LocalRegister;

// The formats a result set is exported in: an Excel workbook, csv (UTF-8 with a byte-order mark,
// formula-safe) and the text report (the ANSI code page, CR LF), each the bytes `tallimar-cli
// search --format` writes (scans/OutputWriter, the one writer of every output).
enum class ExportFormat { Workbook, Csv, Text };

// The file name's suffix of the format, without its dot.
QString ExportSuffix(ExportFormat format);

// Called now and then with how many registrations were written of how many.
using ExportProgress = std::function<void(qint64 done, qint64 total)>;

// Writes the registrations that meet the criteria to path in the format, in registration-number
// order as `tallimar-cli search` reads them (one statement, so a scan writing meanwhile cannot
// make a row appear twice); the file is replaced as every export is (base/files/FileReplacement.h):
// a failure leaves the old file as it was. Returns how many were written. Throws what the
// register, the writer or the file throws.
qint64 ExportResults(LocalRegister &local, const SearchCriteria &criteria, const QString &path, ExportFormat format,
    int codePage, const ExportProgress &progress);
