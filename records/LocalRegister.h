#pragma once

#include "base/TallimarError.h"
#include "base/files/FileStorage.h"
#include "records/LocalRegisterFile.h"
#include "records/Registration.h"
#include "records/RegistrationRow.h"
#include "records/RegistrationSearch.h"
#include "records/RowFormatter.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;
class SqliteDatabase;
class SqliteStatement;

// What `tallimar-cli register` tells of a local register.
struct LocalRegisterSummary {
    qint64 registrations = 0;
    qint64 lookups = 0;
    // When a page or an import was last recorded; nothing for a register never written.
    std::optional<QDateTime> lastWritten;
};

// A number lookup of a registration as the register keeps it: when, from which service base, the
// number asked for, and what its page listed.
struct RegistrationLookup {
    QDateTime when;
    QString serviceBase;
    QString registrationNumber;
    std::optional<QString> listedCell;
    qint64 registrationsListed = 0;
};

// What an import did to the register's registrations: a line's registration was new, changed one
// already kept, or left it as it was. Every line counts once.
struct ImportTally {
    qint64 added = 0;
    qint64 updated = 0;
    qint64 unchanged = 0;

    qint64 Lines() const { return added + updated + unchanged; }
};

// How many registrations of a search were registered in a period: a year ("2013") or a month
// ("2013-05"), the start of the registration date as the page gives it.
struct PeriodCount {
    QString period;
    qint64 registrations = 0;

    bool operator==(const PeriodCount &) const = default;
};

// A search, count or page that Interrupt ended before it was done.
class SearchInterrupted : public TallimarError
{
public:
    SearchInterrupted();
};

// The local register: an SQLite file on the user's machine that keeps every registration the
// program reads, with the lookups that read them. Failures throw TallimarError with the message
// the user sees; a failure of SQLite is kept as its cause. One thread at a time uses a register;
// Interrupt may come from any.
class LocalRegister
{
public:
    // Opens the register at path (the file behind it where it is a symbolic link) by
    // OpenLocalRegisterFile's rules, on the storage the system reports.
    LocalRegister(const QString &path, LocalRegisterAccess access);
    // The same on storage as given.
    LocalRegister(const QString &path, LocalRegisterAccess access, const FileStorage &storage);
    ~LocalRegister();
    LocalRegister(const LocalRegister &) = delete;
    LocalRegister &operator=(const LocalRegister &) = delete;

    const QString &Path() const { return m_path; }

    // Called with a sentence to show the user when a write begins to wait for another program
    // that is writing the register (an import, another scan), up to LocalRegisterBusyTimeoutMs.
    void SetWaitNotice(const std::function<void(const QString &notice)> &notice);

    // Each page is recorded in one transaction, on the disk when this returns: the lookup, and
    // every registration the page carries (its number cell trimmed; one without a number is left
    // out). A detail or cell the page does not carry leaves the recorded one as it is.
    void Record(const NumberLookupPage &page);
    void Record(const HolderLookupPage &page);

    // The latest number lookup of the registration number from the service base, made at
    // notBefore or later (any time when notBefore is invalid); nothing when there is none.
    std::optional<KnownLookup> KnownNumber(
        const QString &serviceBase, const QString &registrationNumber, const QDateTime &notBefore = {});

    // The highest running number of fixedValue (fixedValue followed by six digits, as a range forms
    // it) whose number lookup from the service base listed an entry; nothing when there is none.
    std::optional<qint32> HighestListedNumber(const QString &serviceBase, const QString &fixedValue);

    // Whether the register holds the registration of that number, from any page or import.
    bool HoldsRegistration(const QString &registrationNumber);

    // Calls each for every registration that meets the criteria, in registration-number order, one
    // at a time as they are read; returns how many there were. What each throws ends the search.
    qint64 Search(const SearchCriteria &criteria, const std::function<void(const Registration &)> &each);
    // The same, each registration as its row's bytes (RegistrationRow.h), valid during the call.
    qint64 SearchRows(const SearchCriteria &criteria, const std::function<void(const RegistrationRowView &)> &each);
    // The same, the rows made ready to write by formatter, and each called on this thread with every
    // batch of them, in the rows' order. Where several connections read a large search at once,
    // each formats the rows it reads on its own thread; otherwise they are formatted on this one,
    // while the one connection reads on.
    qint64 SearchFormatted(const SearchCriteria &criteria, const RowFormatter &formatter,
        const std::function<void(const FormattedRows &)> &each);

    // How many registrations meet the criteria.
    qint64 Count(const SearchCriteria &criteria);
    // At most limit of the registrations that meet the criteria, in the order, from the one at
    // offset (0 for the first); in SearchOrder{} these are Search's, in Search's order.
    std::vector<Registration> Page(const SearchCriteria &criteria, const SearchOrder &order, qint64 offset, int limit);
    // The registrations that meet the criteria by the period of their registration date, its first
    // periodLength characters (4 for years, 7 for months), the earliest period first; those without
    // a registration date are left out.
    std::vector<PeriodCount> CountByPeriod(const SearchCriteria &criteria, int periodLength);
    // Every number lookup of the registration number, the latest first.
    std::vector<RegistrationLookup> LookupsOf(const QString &registrationNumber);
    // Ends the Count, Page or LookupsOf running on another thread with SearchInterrupted, soon
    // (sqlite3_interrupt), and every one begun afterwards at once, until ResumeReads. SQLite may
    // report an interruption as another failure (of a virtual table's constructor, say); every
    // failure of an interrupted read is SearchInterrupted. Safe from any thread while the register
    // exists.
    void Interrupt();
    void ResumeReads();

    // Adds the registrations of a file of JSON lines (RegistrationLines.h) in one transaction.
    // The whole file is checked first: a bad line throws with its line number, and nothing is
    // imported. For a registration both hold, a cell or detail with a value wins over none, the
    // one of the later lastSeen where both have one; firstSeen is the earlier, lastSeen the
    // later. Returns how many lines were imported.
    qint64 Import(const QString &jsonLinesPath);
    // The same from lines, a device that can be read twice (named shownName in messages).
    qint64 Import(QIODevice &lines, const QString &shownName);
    // The same, telling how many registrations were added, updated and left unchanged.
    ImportTally ImportTallied(QIODevice &lines, const QString &shownName);
    // The same into a register that is not there yet at path: made whole under a name of its own
    // and moved into place when complete (NewLocalRegisterFile), so that the lines are read once,
    // and the pages written once, without the write-ahead log; a bad line, or any failure, leaves
    // no file behind. Nothing, and nothing imported, where a file has that name by then (another
    // program created it meanwhile).
    static std::optional<ImportTally> ImportIntoNew(const QString &path, QIODevice &lines, const QString &shownName);

    LocalRegisterSummary Summary();

private:
    // A register on a connection already open, of a file by path's name.
    LocalRegister(QString path, std::unique_ptr<SqliteDatabase> database);
    // Every line merged in one transaction, the lines read from where they stand.
    ImportTally MergeLines(QIODevice &lines, const QString &shownName);
    void RecordLookup(const char *lookupSql, const QString &serviceBase, const QDateTime &when,
        const std::function<void(SqliteStatement &)> &bindRequest, const std::vector<Registration> &registrations);
    qint64 ServiceBaseId(const QString &serviceBase);
    void MergeRegistration(const Registration &registration);
    void MergeRegistration(const RegistrationRowView &registration);
    bool Holds(QByteArrayView registrationNumber);
    std::optional<Registration> Kept(const QString &registrationNumber);
    // Steps through a search's rows, calling each with the statement on every row.
    qint64 SearchStatement(const SearchCriteria &criteria, const std::function<void(const SqliteStatement &)> &each);
    // SearchFormatted with several connections reading runs of the rows at once (LocalRegister.cpp);
    // nothing when the search is not read so (and nothing was handed to each).
    std::optional<qint64> SearchRowsInRuns(const SearchCriteria &criteria, const RowFormatter &formatter,
        const std::function<void(const FormattedRows &)> &each);
    // How the row ids lie now, in the read transaction that the caller holds.
    RowIdOrder RowIds();
    // Runs a read that Interrupt may end.
    template <typename Work> auto Interruptible(Work &&work);
    void NoteWritten();
    // Runs work, giving a failure of SQLite the register's message.
    template <typename Work> auto Guarded(Work &&work);

    QString m_path;
    std::unique_ptr<SqliteDatabase> m_database;
    std::atomic<bool> m_interrupted = false;
};
