#pragma once

#include <QByteArray>
#include <QtGlobal>

// What the first 100 bytes of a file (SQLite's database header) say about it, read before SQLite
// opens it, so that a file that is not a local register is refused without a byte changed beside it.

enum class HeaderVerdict {
    Register, // ours, of a version this program reads (or migrates)
    Empty, // 0 bytes
    NotSqlite, // no SQLite header
    OtherProgram, // an SQLite database whose application id is not ours
    Newer, // ours, of a version newer than this program understands
    Damaged, // ours, but its header contradicts itself or the file's size
};

struct HeaderReading {
    HeaderVerdict verdict = HeaderVerdict::NotSqlite;
    // The user_version of an SQLite header.
    qint64 version = 0;
};

// The header's bytes (the file's first bytes, up to 100), the file's size, and whether a journal
// (-wal or -journal) lies beside it: then the file's size may lag behind its header until the
// journal is replayed, and is not compared.
HeaderReading ReadLocalRegisterHeader(const QByteArray &firstBytes, qint64 fileSize, bool journalBeside);
