#pragma once

#include "base/TallimarError.h"
#include "records/LocalRegisterFile.h"
#include "base/files/FileStorage.h"
#include "records/Registration.h"
#include "records/RegistrationSearch.h"

#include <QString>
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

// The local register: an SQLite file on the user's machine that keeps every registration the
// program reads, with the lookups that read them. Failures throw TallimarError with the message
// the user sees; a failure of SQLite is kept as its cause.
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

    // Adds the registrations of a file of JSON lines (RegistrationLines.h) in one transaction.
    // The whole file is checked first: a bad line throws with its line number, and nothing is
    // imported. For a registration both hold, a cell or detail with a value wins over none, the
    // one of the later lastSeen where both have one; firstSeen is the earlier, lastSeen the
    // later. Returns how many lines were imported.
    qint64 Import(const QString &jsonLinesPath);
    // The same from lines, a device that can be read twice (named shownName in messages).
    qint64 Import(QIODevice &lines, const QString &shownName);

    LocalRegisterSummary Summary();

private:
    void RecordLookup(const char *lookupSql, const QString &serviceBase, const QDateTime &when,
        const std::function<void(SqliteStatement &)> &bindRequest, const std::vector<Registration> &registrations);
    qint64 ServiceBaseId(const QString &serviceBase);
    void MergeRegistration(const Registration &registration);
    void NoteWritten();
    // Runs work, giving a failure of SQLite the register's message.
    template <typename Work> auto Guarded(Work &&work);

    QString m_path;
    std::unique_ptr<SqliteDatabase> m_database;
};
