#pragma once

#include "base/TallimarError.h"
#include "base/files/FileReplacement.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// "Cannot write the workbook: %1": what libxlsxwriter said of its failure (its own English text).
class WorkbookError : public TallimarError
{
public:
    explicit WorkbookError(const QString &cause);
};

// An Excel workbook (.xlsx) of one sheet, built row by row through libxlsxwriter in its constant
// memory mode, so that an export of any size holds one row at a time. Every cell is a text cell with
// the text number format, so that Excel and WPS neither turn a registration number into 2.01E+12 nor
// take a date for a date, and no text that begins with "=" is ever a formula. The header row is bold
// and frozen; each column is as wide as its widest text (a CJK character counts two), within bounds.
// The workbook is made in a temporary folder of its own (the system's temporary folder, where
// libxlsxwriter keeps its row files), which goes with this object.
class WorkbookRows
{
public:
    explicit WorkbookRows(const QStringList &header);
    WorkbookRows(const WorkbookRows &) = delete;
    WorkbookRows &operator=(const WorkbookRows &) = delete;
    ~WorkbookRows();

    // The next row below the header. Throws WorkbookError (a text longer than a cell takes, more
    // rows than a sheet has).
    void Add(const QStringList &cells);
    // Closes the workbook and gives the file's bytes to writePiece, a piece at a time; no row can be
    // added afterwards. Throws WorkbookError, or what writePiece throws.
    void Finish(const WritePiece &writePiece);

private:
    struct Workbook;
    std::unique_ptr<Workbook> m_workbook;
};

// The width of a column that holds the text, in Excel's units (the width of a "0"): a character of
// the East Asian wide or fullwidth ranges counts two, every other one.
int DisplayWidth(const QString &text);

// Writes the header and the rows that addRows adds as a workbook at path. The file is replaced as
// every export is (ReplaceFileInPieces): the target is refused before any row is built, and a
// failure at any point leaves the old file as it was and nothing beside it. Throws WorkbookError,
// FileCreateError or StreamWriteError, or what addRows throws.
void WriteWorkbookFile(
    const QString &path, const QStringList &header, const std::function<void(WorkbookRows &rows)> &addRows);
