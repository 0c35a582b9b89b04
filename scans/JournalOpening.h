#pragma once

#include "base/files/AppendFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// What the opening of a journal tells the user, in the words of what its lines keep (a scan's
// pages, a list's names), each with the journal's path for %1 where it names one.
struct JournalNotes {
    // Refused: the journal of an unfinished run lies beside the output and the run does not resume.
    QString unfinished;
    // The last line was cut off by an interrupted write and is dropped.
    QString cutLine;
    // Resuming where there is no journal: the run starts at its beginning.
    QString none;
};

// What the reader of a journal's bytes found: the bytes of its whole lines, and whether a cut last
// line was left out.
struct JournalLinesRead {
    qsizetype validBytes = 0;
    bool cutLineDropped = false;
};

// Opens the journal at path for a run, the rules of every journal of a scan: one that exists is
// continued only when resuming (its bytes given to `read`, which keeps what the lines hold and
// throws for a journal of another run or a damaged one), rewritten without a cut last line; else a
// new one is started with `header`. Returns the file the run's lines are appended to. Throws
// ScanRefusal, TallimarError, or what the file calls throw.
std::unique_ptr<AppendFile> OpenJournal(const QString &path, bool resume, const QByteArray &header,
    const std::function<JournalLinesRead(const QByteArray &bytes)> &read, const JournalNotes &notes,
    const std::function<void(const QString &)> &note);
