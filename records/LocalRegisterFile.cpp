#include "records/LocalRegisterFile.h"

#include "records/LocalRegisterHeader.h"
#include "records/LocalRegisterSchema.h"
#include "records/Sqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <mutex>
#include <set>
#include <sqlite3.h>

namespace
{

enum class NotLocalRegisterReason { Empty, NotSqlite, OtherProgram, NoRegularFile };

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Each reason is a whole sentence of its own, so that a language can place the reason where its
// word order wants it.
QString NotLocalRegisterMessage(const QString &path, NotLocalRegisterReason reason)
{
    switch (reason) {
    case NotLocalRegisterReason::Empty:
        return QCoreApplication::translate(
            "LocalRegisterFile", "%1 is not a local register: the file is empty. It was left as it is.")
            .arg(Shown(path));
    case NotLocalRegisterReason::NotSqlite:
        return QCoreApplication::translate(
            "LocalRegisterFile", "%1 is not a local register: it is no SQLite database. It was left as it is.")
            .arg(Shown(path));
    case NotLocalRegisterReason::OtherProgram:
        return QCoreApplication::translate("LocalRegisterFile",
            "%1 is not a local register: it is an SQLite database of another program. It was left as it is.")
            .arg(Shown(path));
    case NotLocalRegisterReason::NoRegularFile:
        break;
    }
    return QCoreApplication::translate(
        "LocalRegisterFile", "%1 is not a local register: it is no regular file. It was left as it is.")
        .arg(Shown(path));
}

// The damage as SQLite states it, quoted in its own words.
QString DamagedMessage(const QString &path, const QString &sqliteMessage)
{
    return QCoreApplication::translate(
        "LocalRegisterFile", "The local register %1 is damaged (%2). It was left as it is.")
        .arg(Shown(path), sqliteMessage);
}

QString NewerMessage(const QString &path, qint64 version)
{
    return QCoreApplication::translate("LocalRegisterFile",
        "The local register %1 is of version %2, newer than this program reads (up to %3). It was left as it is.")
        .arg(Shown(path))
        .arg(version)
        .arg(LocalRegisterVersion);
}

bool JournalBeside(const QString &path)
{
    for (const char *suffix : { "-wal", "-journal" })
        if (QFileInfo(path + QLatin1String(suffix)).size() > 0)
            return true;
    return false;
}

// The header is read with a plain file read: SQLite would leave -wal and -shm files beside a
// database of another program in WAL mode, or replay its hot journal.
void RefuseUnlessLocalRegister(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TallimarError(
            QCoreApplication::translate("LocalRegisterFile", "The local register %1 could not be read: %2")
                .arg(Shown(path), file.errorString()));
    const HeaderReading reading = ReadLocalRegisterHeader(file.read(100), file.size(), JournalBeside(path));
    switch (reading.verdict) {
    case HeaderVerdict::Register:
        return;
    case HeaderVerdict::Empty:
        throw TallimarError(NotLocalRegisterMessage(path, NotLocalRegisterReason::Empty));
    case HeaderVerdict::NotSqlite:
        throw TallimarError(NotLocalRegisterMessage(path, NotLocalRegisterReason::NotSqlite));
    case HeaderVerdict::OtherProgram:
        throw TallimarError(NotLocalRegisterMessage(path, NotLocalRegisterReason::OtherProgram));
    case HeaderVerdict::Newer:
        throw TallimarError(NewerMessage(path, reading.version));
    case HeaderVerdict::Damaged:
        break;
    }
    const QString damaged = QCoreApplication::translate("LocalRegisterFile",
        "The local register %1 is damaged (its header does not match the file). It was left as it is.");
    throw TallimarError(damaged.arg(Shown(path)));
}

// SQLite takes a -wal, -shm or -journal beside a database for that database's own: one left by an
// earlier file of the same name would put the earlier register's pages into the new one, or
// fail its integrity check. They are the user's (the only copy of the earlier file's last pages,
// perhaps), so the register is not created rather than moving them.
void RefuseStaleSideFiles(const QString &path)
{
    QStringList stale;
    for (const char *suffix : { "-wal", "-shm", "-journal" })
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            stale << Shown(path + QLatin1String(suffix));
    if (stale.isEmpty())
        return;
    throw TallimarError(QCoreApplication::translate("LocalRegisterFile",
        "The local register %1 was not created: %2 is left beside it from an earlier file of that name, whose "
        "pages SQLite would take into the new one. Move it away, or delete it if that earlier register is gone.")
                            .arg(Shown(path), stale.join(QStringLiteral(", "))));
}

// A register that cannot be written is opened read-only, never as immutable: another account may
// be writing it through its -wal, which an immutable reader would pass over. SQLite (wal.html,
// "Read-Only Databases", 3.22.0 on) reads such a file through its -wal and -shm where they exist,
// keeping the index of the -wal in its own memory where the -shm cannot be written, or creates them
// where the folder takes files. Where neither exists and the folder takes none, no writer is at work
// (a connection in WAL mode keeps both beside the file), and the file alone is the register: only
// then is it opened immutable, and a read that meets damage is tried again (ReadConsistently).
// A register's connection is used by one thread at a time (a search's, a window's reader), and only
// Interrupt comes from another one: SQLite's own lock around every call (its serialized mode, a
// lock per column read) is left out.
constexpr int OneThreadAtATime = SQLITE_OPEN_NOMUTEX;

std::unique_ptr<SqliteDatabase> Connect(const QString &path, bool readOnly)
{
    if (!readOnly)
        return std::make_unique<SqliteDatabase>(path, SQLITE_OPEN_READWRITE | OneThreadAtATime);
    auto database = std::make_unique<SqliteDatabase>(path, SQLITE_OPEN_READONLY | OneThreadAtATime);
    try {
        database->IntegerOf("SELECT count(*) FROM sqlite_schema");
        return database;
    } catch (const SqliteError &error) {
        const bool sideFiles
            = QFileInfo::exists(path + QStringLiteral("-wal")) || QFileInfo::exists(path + QStringLiteral("-shm"));
        if ((error.ResultCode() & 0xff) != SQLITE_CANTOPEN || sideFiles)
            throw;
    }
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
        + QStringLiteral("?immutable=1");
    return std::make_unique<SqliteDatabase>(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | OneThreadAtATime);
}

// SQLite's advice for network file systems: the rollback journal. The change out of WAL is made
// in exclusive locking mode, which keeps the WAL index in the process's own memory, never in a
// -shm file on the share.
void ChooseJournal(SqliteDatabase &database, bool network)
{
    if (network) {
        database.Execute("PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = DELETE; "
                         "PRAGMA locking_mode = NORMAL; SELECT count(*) FROM sqlite_schema");
    } else {
        database.Execute("PRAGMA journal_mode = WAL");
    }
    database.Execute("PRAGMA synchronous = FULL; PRAGMA journal_size_limit = 67108864");
}

// A larger cache keeps the text index's pages of a search. The file is read page by page, not
// through a map of it: every page a map has shown stays in the process's resident memory, which
// would then grow with the rows a search reads (to the whole file of a large register).
void TuneForReading(SqliteDatabase &database)
{
    database.Execute(ReadingCacheSql);
}

// The header read before may lag behind a write-ahead log: SQLite's own view decides.
void CheckOpened(const QString &path, SqliteDatabase &database, bool readOnly)
{
    if (database.IntegerOf("PRAGMA application_id") != LocalRegisterApplicationId)
        throw TallimarError(NotLocalRegisterMessage(path, NotLocalRegisterReason::OtherProgram));
    const qint64 version = database.IntegerOf("PRAGMA user_version");
    if (version > LocalRegisterVersion)
        throw TallimarError(NewerMessage(path, version));
    if (version == LocalRegisterVersion) {
        if (!readOnly && !HasLayout(database)) {
            SqliteTransaction transaction(database);
            LayOutLocalRegister(database);
            transaction.Commit();
        }
        return;
    }
    if (readOnly) {
        ReadAsCurrentVersion(database, version);
        return;
    }
    SqliteTransaction transaction(database);
    MigrateLocalRegister(database, database.IntegerOf("PRAGMA user_version"));
    transaction.Commit();
}

// Every name SQLite may have given a file of its own beside a new register goes with it.
void RemoveNewFile(const QString &newPath)
{
    for (const char *suffix : { "", "-journal", "-wal", "-shm" })
        QFile::remove(newPath + QLatin1String(suffix));
}

// The names of the new registers being built, for RemoveUnplacedLocalRegisterFiles.
std::mutex Unplaced;
std::set<QString> UnplacedFiles;

QString NotCreatedMessage(const QString &path, const std::exception &error)
{
    return QCoreApplication::translate("LocalRegisterFile", "The local register %1 could not be created: %2")
        .arg(Shown(path), QString::fromUtf8(error.what()));
}

} // namespace

NewLocalRegisterFile::NewLocalRegisterFile(const QString &path)
    : m_path(path)
{
    RefuseStaleSideFiles(path);
    const QString folder = QFileInfo(path).absolutePath();
    // A root that is not there (a drive letter of no drive) is its own folder.
    for (QString missing = folder; !QFileInfo::exists(missing) && !m_madeFolders.contains(missing);
         missing = QFileInfo(missing).absolutePath())
        m_madeFolders << missing;
    if (!QDir().mkpath(folder)) {
        const QString unmade = QCoreApplication::translate(
            "LocalRegisterFile", "The local register %1 could not be created: the folder %2 could not be made.");
        throw TallimarError(unmade.arg(Shown(path), Shown(folder)));
    }
    m_newPath
        = path + QStringLiteral(".new-%1").arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QChar(u'0'));
    {
        const std::lock_guard held(Unplaced);
        UnplacedFiles.insert(m_newPath);
    }
    try {
        m_connection = std::make_unique<SqliteDatabase>(
            m_newPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | OneThreadAtATime);
        // A crash leaves a file that never had the register's name: nothing to roll back on the
        // disk, and nothing to sync before the end. The journal in memory still rolls a failed
        // statement back.
        m_connection->Execute("PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = MEMORY; "
                              "PRAGMA synchronous = OFF; PRAGMA foreign_keys = ON");
        SqliteTransaction transaction(*m_connection);
        MigrateLocalRegister(*m_connection, 0);
        transaction.Commit();
    } catch (const std::exception &error) {
        Remove();
        std::throw_with_nested(TallimarError(NotCreatedMessage(path, error)));
    }
}

NewLocalRegisterFile::~NewLocalRegisterFile()
{
    if (!m_placed)
        Remove();
}

std::unique_ptr<SqliteDatabase> NewLocalRegisterFile::Connection()
{
    return std::move(m_connection);
}

bool NewLocalRegisterFile::Place(std::unique_ptr<SqliteDatabase> connection)
{
    try {
        // A commit in the rollback journal's full synchronous mode syncs the file, every page written
        // before it without syncing included, before the file gets its name. Its user_version
        // written again is the write that commits.
        connection->Execute("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL");
        {
            SqliteTransaction transaction(*connection);
            connection->Execute(
                QByteArray("PRAGMA user_version = " + QByteArray::number(LocalRegisterVersion)).constData());
            transaction.Commit();
        }
        connection.reset();
        const std::lock_guard held(Unplaced);
        m_placed = PlaceNewFile(m_newPath, m_path);
        if (m_placed)
            UnplacedFiles.erase(m_newPath);
    } catch (const std::exception &error) {
        connection.reset();
        Remove();
        std::throw_with_nested(TallimarError(NotCreatedMessage(m_path, error)));
    }
    if (!m_placed)
        Remove();
    return m_placed;
}

void NewLocalRegisterFile::Remove()
{
    m_connection.reset();
    const std::lock_guard held(Unplaced);
    RemoveNewFile(m_newPath);
    UnplacedFiles.erase(m_newPath);
    for (const QString &made : std::as_const(m_madeFolders))
        QDir().rmdir(made);
}

void RemoveUnplacedLocalRegisterFiles()
{
    const std::lock_guard held(Unplaced);
    for (const QString &newPath : UnplacedFiles)
        RemoveNewFile(newPath);
}

namespace
{

// Another program's file that appeared meanwhile keeps its name, and is judged after this.
void CreateLocalRegisterFile(const QString &path)
{
    NewLocalRegisterFile file(path);
    file.Place(file.Connection());
}

} // namespace

std::unique_ptr<SqliteDatabase> OpenLocalRegisterFile(
    const QString &path, LocalRegisterAccess access, const FileStorage &storage)
{
    const QFileInfo file(path);
    if (file.isDir())
        throw TallimarError(
            QCoreApplication::translate("LocalRegisterFile", "%1 is a folder, not a local register.").arg(Shown(path)));
    // A pipe or a device would be read from without end.
    if (file.exists() && !file.isFile())
        throw TallimarError(NotLocalRegisterMessage(path, NotLocalRegisterReason::NoRegularFile));
    if (!file.exists()) {
        if (access == LocalRegisterAccess::Search)
            throw TallimarError(
                QCoreApplication::translate("LocalRegisterFile", "There is no local register at %1.").arg(Shown(path)));
        CreateLocalRegisterFile(path);
    }
    RefuseUnlessLocalRegister(path);
    if (access == LocalRegisterAccess::Record && storage.readOnly)
        throw TallimarError(QCoreApplication::translate("LocalRegisterFile",
            "The local register %1 cannot be written (the file, its folder or its medium is read-only); it can "
            "only be searched.")
                                .arg(Shown(path)));
    try {
        std::unique_ptr<SqliteDatabase> database = Connect(path, storage.readOnly);
        TuneForReading(*database);
        database->SetBusyTimeout(LocalRegisterBusyTimeoutMs);
        if (!storage.readOnly)
            ChooseJournal(*database, storage.network);
        database->Execute("PRAGMA foreign_keys = ON");
        CheckOpened(path, *database, storage.readOnly);
        return database;
    } catch (const SqliteError &error) {
        std::throw_with_nested(TallimarError(LocalRegisterFailureMessage(path, error)));
    }
}

std::unique_ptr<SqliteDatabase> OpenLocalRegisterReader(const QString &path)
{
    std::unique_ptr<SqliteDatabase> database = Connect(path, false);
    TuneForReading(*database);
    database->SetBusyTimeout(LocalRegisterBusyTimeoutMs);
    return database;
}

QString LocalRegisterFailureMessage(const QString &path, const SqliteError &error)
{
    if (error.IsDamage())
        return DamagedMessage(path, error.Message());
    return QCoreApplication::translate("LocalRegisterFile", "The local register %1 could not be used: %2")
        .arg(Shown(path), error.Message());
}
