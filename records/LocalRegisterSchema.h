#pragma once

#include <QByteArray>
#include <QtGlobal>

class SqliteDatabase;

// The local register's file: an SQLite database marked as ours by its application_id, and the
// version of its tables in its user_version.

// "TLMR" in ASCII.
inline constexpr qint32 LocalRegisterApplicationId = 0x544C4D52;
// The version this program writes; files of versions 1 up to it are read, older ones migrated.
inline constexpr int LocalRegisterVersion = 3;

// Brings a file of fromVersion (0 for a new, empty database) to toVersion, step by step, inside the
// caller's transaction, and marks it as ours. Tests make files of earlier versions with toVersion.
void MigrateLocalRegister(SqliteDatabase &database, qint64 fromVersion, qint64 toVersion = LocalRegisterVersion);

// Lays the registrations' row ids out in number order, once, in a file of the current version that
// has not had it (one written by an earlier program of that version): searches through the text
// index then read their rows in the index's order. Inside the caller's transaction.
void LayOutLocalRegister(SqliteDatabase &database);
// Whether the file keeps its row ids' layout (register_layout).
bool HasLayout(SqliteDatabase &database);

// The texts of a row (a table's name or alias, or new or old in a trigger) that the current
// version's text index holds for it, in SQL.
QByteArray SearchedTextsSql(const QByteArray &row);

// The listed cell of a row (as above), in SQL: as recorded, its reading (CharacterReferences.h;
// null where it reads as it stands), and as read. A cell that is the holder detail again is kept
// once, as the holder: every statement reads and writes the cell through these.
QByteArray CellSql(const QByteArray &row);
QByteArray CellReadingSql(const QByteArray &row);
QByteArray CellAsReadSql(const QByteArray &row);

// The columns cell and cell_read of a row whose listed cell, its reading and its holder detail
// are the SQL expressions given.
struct KeptCell {
    QByteArray cell;
    QByteArray cellRead;
};
KeptCell KeptCellSql(const QByteArray &cell, const QByteArray &reading, const QByteArray &holder);

// A file of an older version that cannot be written is read through temporary views in the
// connection's own temporary schema that give its tables the current shape; nothing is written
// to the file.
void ReadAsCurrentVersion(SqliteDatabase &database, qint64 version);
