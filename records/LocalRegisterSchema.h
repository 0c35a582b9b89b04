#pragma once

#include <QtGlobal>

class SqliteDatabase;

// The local register's file: an SQLite database marked as ours by its application_id, and the
// version of its tables in its user_version.

// "TLMR" in ASCII.
inline constexpr qint32 LocalRegisterApplicationId = 0x544C4D52;
// The version this program writes; files of versions 1 up to it are read, older ones migrated.
inline constexpr int LocalRegisterVersion = 2;

// Brings a file of fromVersion (0 for a new, empty database) to toVersion, step by step, inside the
// caller's transaction, and marks it as ours. Tests make files of earlier versions with toVersion.
void MigrateLocalRegister(SqliteDatabase &database, qint64 fromVersion, qint64 toVersion = LocalRegisterVersion);

// A file of an older version that cannot be written is read through temporary views in the
// connection's own temporary schema that give its tables the current shape; nothing is written
// to the file.
void ReadAsCurrentVersion(SqliteDatabase &database, qint64 version);
