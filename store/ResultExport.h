#pragma once

#include "base/CodePage.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the export needs of the window that owns it: the save question and the save dialog.
class ExportOwner
{
public:
    virtual ~ExportOwner() = default;

    // A modal Yes/No question without an icon, Yes the default; true on Yes.
    virtual bool AskYesNo(const QString &text, const QString &caption) = 0;
    // The window's save dialog (default suffix "txt", no filter, the last chosen path offered
    // again, no overwrite question): the chosen full path, or nothing when cancelled.
    virtual std::optional<QString> ExecuteSaveDialog() = 0;
};

// What a UTF-8 file begins with, so that programs of the ANSI code page read it as UTF-8.
inline const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF", 3);

// The export file's bytes: the lines, each followed by CR LF, converted in one piece to the code
// page, with EF BB BF first only when that is UTF-8.
QByteArray ExportBytes(const QStringList &lines, int codePage = AnsiCodePage());

// Writes the lines, each followed by CR LF, converted in one piece to the code page (with EF BB BF
// first only when that is UTF-8). A failure part way leaves any file it was replacing intact.
// Throws "Cannot create file "%s". %s" or "Stream write error".
void WriteExportFile(const QString &path, const QStringList &lines, int codePage = AnsiCodePage());

// Offers to save the lines: the question "查询完成,保存查询数据吗", then the save dialog, then the
// file.
void ExportLines(const QStringList &lines, ExportOwner &owner, int codePage = AnsiCodePage());
