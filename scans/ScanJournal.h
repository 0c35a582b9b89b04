#pragma once

#include "queries/RangeRules.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppendFile;

// Where a finished page's text came from: a fetch from the register service, or the local register.
enum class PageSource { Fetched, Recorded };

// One finished page of a range scan: its offset in the range, its registration number and the
// text it listed (nothing when the page had fewer than three result cells).
struct PageRecord {
    qint64 pageOffset = 0;
    QString registrationNumber;
    std::optional<QString> listedText;
    // The page listed a registration that the local register had never recorded before this run:
    // kept in the journal, so that a resumed run still tells what was new when it was fetched.
    bool firstRecorded = false;

    bool operator==(const PageRecord &) const = default;
};

// What a journal belongs to: the arguments that decide a scan's pages.
struct ScanIdentity {
    QString fixedValue;
    RangeBounds bounds;
    QString serviceBase;
};

// The journal of the output file: the file's path with ".journal" added, in the same folder.
QString JournalPath(const QString &outputPath);

// A journal's first line (which scan it belongs to) and its line per finished page: JSON, one
// object a line, each ended by "\n".
QByteArray JournalHeader(const ScanIdentity &identity);
QByteArray JournalLine(const PageRecord &page);

// What a journal's bytes hold: the pages, and how many bytes of it are whole lines that were read.
// A last line that was cut off (written in part when the process or the machine stopped) is not
// among them, and cutLineDropped says so.
struct JournalContents {
    std::vector<PageRecord> pages;
    qsizetype validBytes = 0;
    bool cutLineDropped = false;
};

// Which scan the journal at path belongs to, from its first line; nothing when there is no file or
// it is no journal of ours (ScanJournal then says which).
std::optional<ScanIdentity> ReadJournalIdentity(const QString &path);

// Reads the bytes of the journal at path (named in messages). Throws ScanRefusal when it belongs
// to another scan, TallimarError when it is no journal or damaged before its last line.
JournalContents ParseJournal(const QByteArray &bytes, const ScanIdentity &identity, const QString &path);

// The journal of one run of a range scan: every fetched page is on the disk before the next one is
// fetched, and a complete scan removes it. A page the local register answered goes to the disk
// with the next fetched one: losing it to a power cut costs the next run no request, and a scan
// of thousands of known numbers does not wait for the disk thousands of times.
class ScanJournal
{
public:
    // Continues the journal at path when resuming and it exists (rewriting it without a cut last
    // line, which note tells); otherwise starts a new one. Failures throw as the export's do.
    ScanJournal(const QString &path, const ScanIdentity &identity, bool resume,
        const std::function<void(const QString &)> &note);
    ~ScanJournal();
    ScanJournal(const ScanJournal &) = delete;
    ScanJournal &operator=(const ScanJournal &) = delete;

    // The pages an earlier run finished.
    const std::vector<PageRecord> &EarlierPages() const { return m_earlierPages; }

    void Append(const PageRecord &page, PageSource source);
    void Remove();

private:
    QString m_path;
    std::vector<PageRecord> m_earlierPages;
    std::unique_ptr<AppendFile> m_file;
};
