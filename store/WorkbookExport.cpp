#include "store/WorkbookExport.h"

#include "base/files/LibraryFileName.h"
#include "store/WorkbookLibrary.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

// Excel's text number format: a cell typed into later stays text too.
constexpr const char *TextNumberFormat = "@";
// A column wide enough for a full software name, not for a page of text.
constexpr int LeastColumnWidth = 6;
constexpr int MostColumnWidth = 60;
// Room beside the widest text, and for the header's bold letters.
constexpr int ColumnMargin = 2;
// How much of the finished workbook is handed on at a time.
constexpr qint64 PieceSize = 1 << 20;

QString LibraryText(lxw_error error)
{
    return QString::fromUtf8(Workbooks().errorText(error));
}

void Check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw WorkbookError(LibraryText(error));
}

bool IsWide(char32_t character)
{
    // Unicode's East Asian Width: the wide and fullwidth blocks that the register's texts use.
    return (character >= 0x1100 && character <= 0x115F) || (character >= 0x2E80 && character <= 0x303E)
        || (character >= 0x3041 && character <= 0x33FF) || (character >= 0x3400 && character <= 0x4DBF)
        || (character >= 0x4E00 && character <= 0x9FFF) || (character >= 0xA000 && character <= 0xA4CF)
        || (character >= 0xAC00 && character <= 0xD7A3) || (character >= 0xF900 && character <= 0xFAFF)
        || (character >= 0xFE30 && character <= 0xFE4F) || (character >= 0xFF00 && character <= 0xFF60)
        || (character >= 0xFFE0 && character <= 0xFFE6) || (character >= 0x20000 && character <= 0x3FFFD);
}

} // namespace

WorkbookError::WorkbookError(const QString &cause)
    : TallimarError(QStringLiteral("Cannot write the workbook: %1").arg(cause))
{
}

int DisplayWidth(const QString &text)
{
    int width = 0;
    for (const char32_t character : text.toUcs4())
        width += IsWide(character) ? 2 : 1;
    return width;
}

struct WorkbookRows::Workbook {
    QTemporaryDir scratch;
    QString draftPath;
    lxw_workbook *book = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *headerFormat = nullptr;
    lxw_format *textFormat = nullptr;
    std::vector<int> widths;
    lxw_row_t nextRow = 0;

    Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;
    ~Workbook() { FreeUnfinished(); }
    void FreeUnfinished();
    void Write(const QStringList &cells, lxw_format *format);
    void SizeColumns();
    void Close();
};

// libxlsxwriter keeps its row files in the scratch folder too, so that they go with it.
WorkbookRows::Workbook::Workbook()
{
    if (!scratch.isValid())
        throw WorkbookError(scratch.errorString());
    draftPath = scratch.filePath(QStringLiteral("workbook.xlsx"));
    QByteArray folder = LibraryFileName(scratch.path());
    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.data();
    options.use_zip64 = LXW_TRUE;
    book = Workbooks().newWorkbook(LibraryFileName(draftPath).constData(), &options);
    if (!book)
        throw WorkbookError(LibraryText(LXW_ERROR_MEMORY_MALLOC_FAILED));
    sheet = Workbooks().addWorksheet(book, nullptr);
    if (!sheet) {
        FreeUnfinished();
        throw WorkbookError(LibraryText(LXW_ERROR_CREATING_TMPFILE));
    }
    textFormat = Workbooks().addFormat(book);
    Workbooks().setNumberFormat(textFormat, TextNumberFormat);
    headerFormat = Workbooks().addFormat(book);
    Workbooks().setNumberFormat(headerFormat, TextNumberFormat);
    Workbooks().setBold(headerFormat);
}

// A workbook that is not closed: libxlsxwriter frees it without closing its row file, which on
// Windows would keep the scratch folder from going.
void WorkbookRows::Workbook::FreeUnfinished()
{
    if (sheet && sheet->optimize_tmpfile)
        std::fclose(sheet->optimize_tmpfile);
    Workbooks().freeWorkbook(book);
    book = nullptr;
    sheet = nullptr;
}

// Every cell is a string cell: in constant memory mode an inline string, written as it is.
void WorkbookRows::Workbook::Write(const QStringList &cells, lxw_format *format)
{
    if (widths.size() < size_t(cells.size()))
        widths.resize(cells.size(), 0);
    for (qsizetype column = 0; column < cells.size(); ++column) {
        Check(
            Workbooks().writeString(sheet, nextRow, lxw_col_t(column), cells.at(column).toUtf8().constData(), format));
        widths[column] = std::max(widths[column], DisplayWidth(cells.at(column)));
    }
    ++nextRow;
}

// The widths are known only once every row is written; libxlsxwriter writes the columns' element
// when it closes the sheet, so they may be set last.
void WorkbookRows::Workbook::SizeColumns()
{
    for (size_t column = 0; column < widths.size(); ++column) {
        const int width = std::clamp(widths[column] + ColumnMargin, LeastColumnWidth, MostColumnWidth);
        Check(Workbooks().setColumn(sheet, lxw_col_t(column), lxw_col_t(column), width, textFormat));
    }
}

// libxlsxwriter writes the rows to its row file without looking at the answer, so a full disk is
// looked for here before the rows go into the workbook.
void WorkbookRows::Workbook::Close()
{
    SizeColumns();
    if (sheet->optimize_tmpfile && (std::fflush(sheet->optimize_tmpfile) != 0 || std::ferror(sheet->optimize_tmpfile)))
        throw WorkbookError(LibraryText(LXW_ERROR_CREATING_TMPFILE));
    const lxw_error error = Workbooks().closeWorkbook(book);
    book = nullptr;
    sheet = nullptr;
    Check(error);
}

WorkbookRows::WorkbookRows(const QStringList &header)
    : m_workbook(std::make_unique<Workbook>())
{
    m_workbook->Write(header, m_workbook->headerFormat);
    Workbooks().freezePanes(m_workbook->sheet, 1, 0);
}

WorkbookRows::~WorkbookRows() = default;

void WorkbookRows::Add(const QStringList &cells)
{
    m_workbook->Write(cells, m_workbook->textFormat);
}

void WorkbookRows::Finish(const WritePiece &writePiece)
{
    m_workbook->Close();
    QFile draft(m_workbook->draftPath);
    if (!draft.open(QIODevice::ReadOnly))
        throw WorkbookError(draft.errorString());
    while (!draft.atEnd()) {
        const QByteArray piece = draft.read(PieceSize);
        if (piece.isEmpty())
            throw WorkbookError(draft.errorString());
        writePiece(piece);
    }
}

void WriteWorkbookFile(
    const QString &path, const QStringList &header, const std::function<void(WorkbookRows &rows)> &addRows)
{
    CheckReplaceable(path);
    WorkbookRows rows(header);
    addRows(rows);
    ReplaceFileInPieces(path, [&rows](const WritePiece &writePiece) { rows.Finish(writePiece); });
}
