#include "records/Sqlite.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <sqlite3.h>

namespace
{

QString MessageOf(sqlite3 *handle, int resultCode)
{
    if (handle && sqlite3_errcode(handle) == resultCode)
        return QString::fromUtf8(sqlite3_errmsg(handle));
    return QString::fromUtf8(sqlite3_errstr(resultCode));
}

// SQLite counts the memory it holds (sqlite3_memory_used) under one lock that every allocation of
// every connection takes, and Debian's build has no lookaside memory: connections reading on
// several threads at once wait for each other there. Set before the first connection; a program
// that configured SQLite itself before (to read the counts) keeps its setting.
void LeaveMemoryUncounted()
{
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}

} // namespace

SqliteError::SqliteError(int resultCode, const QString &message)
    : TallimarError(message)
    , m_resultCode(resultCode)
{
}

bool SqliteError::IsDamage() const
{
    const int primary = m_resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool SqliteError::IsReadOnly() const
{
    return (m_resultCode & 0xff) == SQLITE_READONLY;
}

SqliteDatabase::SqliteDatabase(const QString &fileName, int openFlags)
{
    LeaveMemoryUncounted();
    const int resultCode = sqlite3_open_v2(fileName.toUtf8().constData(), &m_handle, openFlags, nullptr);
    if (resultCode != SQLITE_OK) {
        const SqliteError error(resultCode, MessageOf(m_handle, resultCode));
        sqlite3_close_v2(m_handle);
        throw error;
    }
    sqlite3_extended_result_codes(m_handle, 1);
}

SqliteDatabase::~SqliteDatabase()
{
    m_byAddress.clear();
    m_prepared.clear();
    // The last connection to a WAL database checkpoints it and removes its -wal and -shm files.
    sqlite3_close_v2(m_handle);
}

void SqliteDatabase::Check(int resultCode) const
{
    if (resultCode != SQLITE_OK && resultCode != SQLITE_ROW && resultCode != SQLITE_DONE)
        throw SqliteError(resultCode, MessageOf(m_handle, resultCode));
}

void SqliteDatabase::Execute(const char *sql)
{
    Check(sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr));
}

qint64 SqliteDatabase::IntegerOf(const char *sql)
{
    SqliteStatement statement(*this, QString::fromUtf8(sql));
    return statement.Step() ? statement.Integer(0) : 0;
}

QString SqliteDatabase::TextOf(const char *sql)
{
    SqliteStatement statement(*this, QString::fromUtf8(sql));
    return statement.Step() ? statement.Text(0) : QString();
}

SqliteStatement &SqliteDatabase::Prepared(const char *sql)
{
    if (const auto known = m_byAddress.find(sql);
        known != m_byAddress.end() && std::strcmp(known->second.first->c_str(), sql) == 0)
        return *known->second.second;
    const auto entry = m_prepared.try_emplace(sql).first;
    if (!entry->second)
        entry->second = std::make_unique<SqliteStatement>(*this, QString::fromUtf8(sql));
    m_byAddress[sql] = { &entry->first, entry->second.get() };
    return *entry->second;
}

void SqliteDatabase::SetBusyTimeout(int milliseconds)
{
    Check(sqlite3_busy_timeout(m_handle, milliseconds));
}

void SqliteDatabase::SetBusyWait(int milliseconds, std::function<void()> waiting)
{
    m_busyMilliseconds = milliseconds;
    m_waiting = std::move(waiting);
    // SQLite's own busy timeout sleeps in these steps, then in the last one over and over.
    const auto handler = [](void *context, int attempts) -> int {
        static constexpr int Steps[] = { 1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100 };
        auto *database = static_cast<SqliteDatabase *>(context);
        if (attempts == 0 && database->m_waiting)
            database->m_waiting();
        qint64 slept = 0;
        for (int step = 0; step < attempts; ++step)
            slept += Steps[std::min<int>(step, std::size(Steps) - 1)];
        if (slept >= database->m_busyMilliseconds)
            return 0;
        sqlite3_sleep(Steps[std::min<int>(attempts, std::size(Steps) - 1)]);
        return 1;
    };
    Check(sqlite3_busy_handler(m_handle, handler, this));
}

SqliteStatement::SqliteStatement(SqliteDatabase &database, const QString &sql)
    : m_database(database)
{
    const QByteArray bytes = sql.toUtf8();
    m_database.Check(
        sqlite3_prepare_v3(m_database.Handle(), bytes.constData(), int(bytes.size()), 0, &m_statement, nullptr));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::Bind(int parameter, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // A null pointer would bind NULL: an empty text is a value.
    const char *data = bytes.isNull() ? "" : bytes.constData();
    m_database.Check(sqlite3_bind_text(m_statement, parameter, data, int(bytes.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::Bind(int parameter, const std::optional<QString> &text)
{
    if (text)
        Bind(parameter, *text);
    else
        m_database.Check(sqlite3_bind_null(m_statement, parameter));
}

void SqliteStatement::BindBytes(int parameter, std::optional<QByteArrayView> text)
{
    if (!text) {
        m_database.Check(sqlite3_bind_null(m_statement, parameter));
        return;
    }
    // A null pointer would bind NULL: an empty text is a value.
    const char *data = text->data() ? text->data() : "";
    m_database.Check(sqlite3_bind_text(m_statement, parameter, data, int(text->size()), SQLITE_STATIC));
}

void SqliteStatement::Bind(int parameter, qint64 value)
{
    m_database.Check(sqlite3_bind_int64(m_statement, parameter, value));
}

bool SqliteStatement::Step()
{
    const int resultCode = sqlite3_step(m_statement);
    m_database.Check(resultCode);
    return resultCode == SQLITE_ROW;
}

void SqliteStatement::Reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

bool SqliteStatement::IsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QString SqliteStatement::Text(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
}

QByteArrayView SqliteStatement::Bytes(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_statement, column));
}

std::optional<QByteArrayView> SqliteStatement::OptionalBytes(int column) const
{
    // A text, empty ones included, has its bytes; a null has none (and so has a failed allocation,
    // which sets the statement's error).
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    if (!text) {
        if (sqlite3_errcode(m_database.Handle()) == SQLITE_NOMEM)
            throw SqliteError(SQLITE_NOMEM, QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM)));
        return std::nullopt;
    }
    return QByteArrayView(text, sqlite3_column_bytes(m_statement, column));
}

std::optional<QString> SqliteStatement::OptionalText(int column) const
{
    if (IsNull(column))
        return std::nullopt;
    return Text(column);
}

qint64 SqliteStatement::Integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

SqliteTransaction::SqliteTransaction(SqliteDatabase &database)
    : m_database(database)
{
    m_database.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    // Errors of the rollback itself are not thrown from here: the failure that ended the
    // transaction is already on its way up, and SQLite rolls back on its own where this fails.
    if (m_open)
        sqlite3_exec(m_database.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::Commit()
{
    m_database.Execute("COMMIT");
    m_open = false;
}

SqliteReadTransaction::SqliteReadTransaction(SqliteDatabase &database)
    : m_database(database)
{
    if (sqlite3_get_autocommit(m_database.Handle()) == 0)
        return;
    m_database.Execute("BEGIN");
    m_open = true;
}

SqliteReadTransaction::~SqliteReadTransaction()
{
    // A read has nothing to keep: where COMMIT fails (a statement still reading), ROLLBACK ends it.
    if (m_open && sqlite3_exec(m_database.Handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(m_database.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}
