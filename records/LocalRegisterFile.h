#pragma once

#include "base/files/FileStorage.h"

#include <QString>
#include <QStringList>
#include <memory>

class SqliteDatabase;
class SqliteError;

// How a run uses the local register: searching reads it (also on read-only media), recording
// writes pages and imports into it.
enum class LocalRegisterAccess { Search, Record };

// How long a writer waits for another one to finish its transaction before it fails: longer than
// an import of a million registrations, the longest write there is.
inline constexpr int LocalRegisterBusyTimeoutMs = 10 * 60 * 1000;

// The connection to the register at path, opened by the file's rules: a file is created (under a
// new name, then moved into place) only where none exists, and only for recording; an existing
// file is judged by its header before SQLite opens it, and refused untouched unless it is ours
// and of a version this program understands; an older one is migrated. On a network file system
// the rollback journal is used, elsewhere the write-ahead log. Refusals throw TallimarError with
// the message the user sees.
std::unique_ptr<SqliteDatabase> OpenLocalRegisterFile(
    const QString &path, LocalRegisterAccess access, const FileStorage &storage);

// Another connection to the register at path that OpenLocalRegisterFile opened on writable storage,
// for reading beside it: no check, no migration, the same settings for reading.
std::unique_ptr<SqliteDatabase> OpenLocalRegisterReader(const QString &path);

// The cache a register's connection reads with (16 MB): the text index's pages of a search stay
// in it.
inline constexpr char ReadingCacheSql[] = "PRAGMA cache_size = -16384";

// A new register made whole under a name of its own beside path before it takes that name, so that
// no half-made file ever has the register's name: the file with its tables, then what the caller
// writes through Connection(), then Place. Nobody else knows the file meanwhile, so it is written
// with its journal in memory and without syncing, and synced once before it is moved. The file, and
// whatever SQLite made beside it, is removed unless it was placed. Failures throw TallimarError; the
// register's -wal, -shm or -journal left beside path from an earlier file stops it at once.
class NewLocalRegisterFile
{
public:
    explicit NewLocalRegisterFile(const QString &path);
    ~NewLocalRegisterFile();
    NewLocalRegisterFile(const NewLocalRegisterFile &) = delete;
    NewLocalRegisterFile &operator=(const NewLocalRegisterFile &) = delete;

    // The connection to the file under its own name, the caller's until it gives it back to Place;
    // where it does not, it lets the connection go before this object goes, so that the file can be
    // removed (Windows removes no open file).
    std::unique_ptr<SqliteDatabase> Connection();
    // Syncs the file, closes the connection and moves the file to path where no file has that name:
    // false, the file removed, where one has by then (another program created it meanwhile).
    bool Place(std::unique_ptr<SqliteDatabase> connection);

private:
    void Remove();

    QString m_path;
    QString m_newPath;
    // The folders made for it, the innermost first: removed again with it where they are empty.
    QStringList m_madeFolders;
    std::unique_ptr<SqliteDatabase> m_connection;
    bool m_placed = false;
};

// Removes the files of every NewLocalRegisterFile not placed yet, for a program that ends at once
// (a second request to stop) without running their destructors: a register still being built
// leaves nothing behind where the system removes a file that is open (not on Windows, where it
// stays under its own name). Safe from any thread; the program must end right after it.
void RemoveUnplacedLocalRegisterFiles();

// The message for a failure of SQLite on the register at path. Damage found at any moment gets
// the same message as a damaged file refused at opening.
QString LocalRegisterFailureMessage(const QString &path, const SqliteError &error);
