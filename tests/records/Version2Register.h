#pragma once

#include "records/CharacterReferences.h"
#include "records/LocalRegisterSchema.h"
#include "records/Registration.h"
#include "records/Sqlite.h"

#include <sqlite3.h>
#include <vector>

// A local register as a program of version 2 wrote it, for the tests of its reading and of its
// migration: each listed cell as it came (the holder detail again, most often), the readings of
// the texts with references beside them, its row ids laid out in the registrations' order.
inline void WriteVersion2Register(const QString &path, const std::vector<Registration> &registrations)
{
    const auto reading = [](const std::optional<QString> &text) {
        return text && text->contains(u'&') ? TextAsRead(text) : std::nullopt;
    };
    SqliteDatabase database(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    SqliteTransaction transaction(database);
    MigrateLocalRegister(database, 0, 2);
    LayOutLocalRegister(database);
    SqliteStatement insert(database,
        QStringLiteral("INSERT INTO registrations (number, cell, classification, full_name, short_name, version, "
                       "holder_with_nationality, first_published, registered, first_seen, last_seen, cell_read, "
                       "full_name_read, short_name_read, holder_read) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                       "?10, ?11, ?12, ?13, ?14, ?15)"));
    for (const Registration &registration : registrations) {
        insert.Bind(1, registration.number);
        insert.Bind(2, registration.cell);
        for (int place = 0; place < DetailCount; ++place)
            insert.Bind(3 + place, registration.details[place]);
        insert.Bind(10, registration.firstSeen.toSecsSinceEpoch());
        insert.Bind(11, registration.lastSeen.toSecsSinceEpoch());
        insert.Bind(12, reading(registration.cell));
        insert.Bind(13, reading(DetailOf(registration.details, Detail::FullName)));
        insert.Bind(14, reading(DetailOf(registration.details, Detail::ShortName)));
        insert.Bind(15, reading(DetailOf(registration.details, Detail::HolderWithNationality)));
        insert.Step();
        insert.Reset();
    }
    transaction.Commit();
    database.Execute("PRAGMA journal_mode = WAL");
}
