#pragma once

#include "base/TallimarError.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// A small RAII layer over SQLite's C API: one connection, statements prepared once and reused,
// transactions that roll back unless committed. Every failure throws SqliteError.

// A failure of SQLite: its message, and its extended result code.
class SqliteError : public TallimarError
{
public:
    SqliteError(int resultCode, const QString &message);

    int ResultCode() const { return m_resultCode; }
    // SQLITE_CORRUPT or SQLITE_NOTADB: the file is damaged, or no database at all.
    bool IsDamage() const;
    // SQLITE_READONLY: the file, its folder or its medium cannot be written.
    bool IsReadOnly() const;

private:
    int m_resultCode;
};

class SqliteStatement;

class SqliteDatabase
{
public:
    // Opens a connection (sqlite3_open_v2 with the flags, extended result codes on).
    SqliteDatabase(const QString &fileName, int openFlags);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    // Runs SQL without results (one or more statements).
    void Execute(const char *sql);
    // The first column of the first row of a one-row query such as a PRAGMA.
    qint64 IntegerOf(const char *sql);
    QString TextOf(const char *sql);
    void SetBusyTimeout(int milliseconds);
    // The same wait for another connection's lock, calling waiting once as each wait begins.
    void SetBusyWait(int milliseconds, std::function<void()> waiting);
    // The statement of this SQL, prepared at its first use and kept for the connection's life.
    SqliteStatement &Prepared(const char *sql);

    sqlite3 *Handle() const { return m_handle; }
    // Throws SqliteError for a result code that is not SQLITE_OK, SQLITE_ROW or SQLITE_DONE.
    void Check(int resultCode) const;

private:
    sqlite3 *m_handle = nullptr;
    int m_busyMilliseconds = 0;
    std::function<void()> m_waiting;
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> m_prepared;
    // The statement last found for each SQL's address, checked against its text: a lookup per row
    // of an import without hashing its SQL anew.
    std::unordered_map<const char *, std::pair<const std::string *, SqliteStatement *>> m_byAddress;
};

// A prepared statement, reset (bindings cleared) by each Reset; finalized when destroyed.
class SqliteStatement
{
public:
    SqliteStatement(SqliteDatabase &database, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Parameters count from 1, as in SQL.
    void Bind(int parameter, const QString &text);
    void Bind(int parameter, const std::optional<QString> &text);
    void Bind(int parameter, qint64 value);
    // UTF-8 bytes, or NULL for nothing; the bytes must stay as they are until the statement is
    // stepped and reset.
    void BindBytes(int parameter, std::optional<QByteArrayView> text);
    // Steps once: true while a row is there to read.
    bool Step();
    void Reset();

    bool IsNull(int column) const;
    QString Text(int column) const;
    // The text's UTF-8 bytes as SQLite holds them, valid until the statement steps on or resets.
    QByteArrayView Bytes(int column) const;
    // The same, or nothing for a null.
    std::optional<QByteArrayView> OptionalBytes(int column) const;
    std::optional<QString> OptionalText(int column) const;
    qint64 Integer(int column) const;

private:
    SqliteDatabase &m_database;
    sqlite3_stmt *m_statement = nullptr;
};

// One use of a reused statement: resets it when the use ends, by return or by exception.
class StatementUse
{
public:
    explicit StatementUse(SqliteStatement &statement)
        : m_statement(statement)
    {
    }
    ~StatementUse() { m_statement.Reset(); }
    StatementUse(const StatementUse &) = delete;
    StatementUse &operator=(const StatementUse &) = delete;

    SqliteStatement *operator->() const { return &m_statement; }
    SqliteStatement &operator*() const { return m_statement; }

private:
    SqliteStatement &m_statement;
};

// A read transaction (BEGIN, COMMIT when done): every statement within it reads one snapshot of
// the file. Nothing where the connection is in a transaction already.
class SqliteReadTransaction
{
public:
    explicit SqliteReadTransaction(SqliteDatabase &database);
    ~SqliteReadTransaction();
    SqliteReadTransaction(const SqliteReadTransaction &) = delete;
    SqliteReadTransaction &operator=(const SqliteReadTransaction &) = delete;

private:
    SqliteDatabase &m_database;
    bool m_open = false;
};

// BEGIN IMMEDIATE: the write lock is taken at the start, so a writer waits for another one (the
// busy timeout) before it has read anything, never halfway through. Rolled back unless committed.
class SqliteTransaction
{
public:
    explicit SqliteTransaction(SqliteDatabase &database);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;

    void Commit();

private:
    SqliteDatabase &m_database;
    bool m_open = true;
};
