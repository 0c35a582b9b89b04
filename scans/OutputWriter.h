#pragma once

#include "queries/HolderReport.h"
#include "records/Registration.h"
#include "records/RegistrationRow.h"
#include "records/RowFormatter.h"
#include "scans/OutputFormats.h"
#include "scans/ScanJournal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class WorkbookRows;

// What a command writes of each entry: a range scan's listed cell, a holder's registration with its
// labelled details, or a search's registration with its cell and when it was seen; a holder list's
// registration is a holder's with the name it was looked up by.
enum class OutputColumns { Listed, Holder, Search, HolderList };

// The one writer of every output, fed entry by entry as SQLite's shell feeds its modes: each
// format's header, rows and end live here together, so that every command writes a csv header, a
// JSON line or the byte-order mark alike. The pieces go to `write` as they are ready (every 256
// entries, and at the end), so that memory stays flat however many entries there are; the bytes
// of all pieces one after another are the bytes of the whole. A workbook's rows go into libxlsxwriter
// as they come, which keeps them on the disk rather than in memory (its constant memory mode);
// its bytes exist only when it is closed, and come in pieces at the end. A writer is fed entries of
// one kind. Without text wanted the pieces carry their bytes alone (a file, a redirected standard
// output), and a registration's row goes from its UTF-8 bytes to the output's. A search's rows may
// come made ready to write by RowFormat on the threads that read them, each batch a piece.
class OutputWriter
{
public:
    enum class PieceText { Wanted, NotWanted };

    OutputWriter(OutputFormat format, OutputColumns columns, int codePage,
        std::function<void(const OutputDocument &)> write, PieceText text = PieceText::Wanted);
    OutputWriter(const OutputWriter &) = delete;
    OutputWriter &operator=(const OutputWriter &) = delete;
    ~OutputWriter();

    // A range scan's page that listed a text.
    void Add(const PageRecord &entry);
    // A holder's registration: its details, or none past the report's limit.
    void Add(const HolderRegistration &entry);
    // A holder list's registration and the name of the list that it came from (in text the holder
    // report's lines alone).
    void Add(const HolderRegistration &entry, const QString &lookupName);
    void Add(const Registration &entry);
    // A search's registration as the register's row holds it: the same bytes as Add(Registration).
    void Add(const RegistrationRowView &entry);
    // The formatter of a search's rows for the threads that read them (LocalRegister's
    // SearchFormatted), safe on several at once while the writer exists; and its rows, in their
    // order: the same bytes as Add(RegistrationRowView) of each.
    const RowFormatter &RowFormat() const { return *m_rowFormat; }
    void Add(const FormattedRows &rows);
    // Writes what is left: at least the csv header or the workbook's, also when there was no entry.
    // Throws WorkbookError.
    void Finish();

private:
    void AddHolder(const HolderRegistration &entry, const std::optional<QString> &lookupName);
    void Flush();
    void FinishWorkbook();
    void Added();

    OutputFormat m_format;
    int m_codePage;
    bool m_textWanted;
    // A piece of registrations' rows in UTF-8: csv's and jsonl's bytes, or the text report's lines
    // ended by CR LF before the conversion to the code page (and, when text is wanted, by LF).
    QByteArray m_rowBytes;
    QByteArray m_rowLines;
    std::function<void(const OutputDocument &)> m_write;
    QStringList m_lines;
    QString m_text;
    std::unique_ptr<WorkbookRows> m_workbook;
    std::unique_ptr<RowFormatter> m_rowFormat;
    bool m_rowsCopied = false;
    int m_pending = 0;
    bool m_started = false;
};

// The columns of the holder csv: the report's labels without their colon.
QStringList HolderHeader();

// The key of the name a holder list's registration came from in jsonl.
inline constexpr char LookupNameKey[] = "lookupName";
