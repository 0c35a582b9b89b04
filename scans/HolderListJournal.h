#pragma once

#include "scans/NameLookup.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class AppendFile;

// The journal of a holder list written to -o FILE: FILE.journal as a range scan's (JournalPath),
// of its own kind. Its first line names the list (HolderListIdentity), then a line per finished
// name with what the name gave, in the list's order: JSON, one object a line, each ended by "\n".
QByteArray HolderListJournalHeader(const HolderListIdentity &identity);
QByteArray HolderListJournalLine(qsizetype nameIndex, const NameLookup &lookup);

// What a journal's bytes hold: the finished names, and how many bytes of it are whole lines that
// were read. A last line that was cut off (written in part when the process or the machine
// stopped) is not among them, and cutLineDropped says so.
struct HolderListJournalContents {
    std::vector<NameLookup> names;
    qsizetype validBytes = 0;
    bool cutLineDropped = false;
};

// Reads the bytes of the journal at path (named in messages). Throws ScanRefusal when it belongs
// to another list, TallimarError when it is no journal of a holder list or damaged before its
// last line.
HolderListJournalContents ParseHolderListJournal(
    const QByteArray &bytes, const HolderListIdentity &identity, const QString &path);

// The journal of one run over a holder list: every finished name is on the disk before the next
// name's first fetch, and a complete run removes it.
class HolderListJournal
{
public:
    // Continues the journal at path when resuming and it exists (rewriting it without a cut last
    // line, which note tells); otherwise starts a new one. Failures throw as the export's do.
    HolderListJournal(const QString &path, const HolderListIdentity &identity, bool resume,
        const std::function<void(const QString &)> &note);
    ~HolderListJournal();
    HolderListJournal(const HolderListJournal &) = delete;
    HolderListJournal &operator=(const HolderListJournal &) = delete;

    // The names earlier runs finished, from the list's first on.
    const std::vector<NameLookup> &EarlierNames() const { return m_earlierNames; }

    void Append(const NameLookup &lookup);
    void Remove();

private:
    QString m_path;
    std::vector<NameLookup> m_earlierNames;
    // The names this run appended.
    qsizetype m_appended = 0;
    std::unique_ptr<AppendFile> m_file;
};
