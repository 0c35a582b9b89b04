#pragma once

#include "scans/OutputFormats.h"
#include "queries/HolderReport.h"
#include "records/Registration.h"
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
// its bytes exist only when it is closed, and come in pieces at the end.
class OutputWriter
{
public:
    OutputWriter(
        OutputFormat format, OutputColumns columns, int codePage, std::function<void(const OutputDocument &)> write);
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
    std::function<void(const OutputDocument &)> m_write;
    QStringList m_lines;
    QString m_text;
    std::unique_ptr<WorkbookRows> m_workbook;
    int m_pending = 0;
    bool m_started = false;
};

// The columns of the holder csv: the report's labels without their colon.
QStringList HolderHeader();

// The key of the name a holder list's registration came from in jsonl.
inline constexpr char LookupNameKey[] = "lookupName";
