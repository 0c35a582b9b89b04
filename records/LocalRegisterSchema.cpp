#include "records/LocalRegisterSchema.h"

#include "records/Sqlite.h"

#include <QByteArrayList>

namespace
{

// Registrations apart from lookups: a lookup is what one page said for one request, a
// registration what all pages together said of one registration number. Times are whole seconds
// since 1970-01-01 UTC.
const char TablesOfVersion1[] = R"(
CREATE TABLE service_bases (
    id INTEGER PRIMARY KEY,
    base TEXT NOT NULL UNIQUE CHECK (base <> '')
) STRICT;

CREATE TABLE lookups (
    id INTEGER PRIMARY KEY,
    service_base INTEGER NOT NULL REFERENCES service_bases (id),
    looked_up_at INTEGER NOT NULL,
    registration_number TEXT CHECK (registration_number <> ''),
    holder_name TEXT CHECK (holder_name <> ''),
    holder_page INTEGER CHECK (holder_page >= 1),
    listed_cell TEXT,
    registrations_listed INTEGER NOT NULL CHECK (registrations_listed >= 0),
    CHECK ((registration_number IS NULL) <> (holder_name IS NULL)),
    CHECK ((holder_name IS NULL) = (holder_page IS NULL)),
    CHECK (listed_cell IS NULL OR registration_number IS NOT NULL)
) STRICT;
CREATE INDEX lookups_of_numbers ON lookups (registration_number, service_base, looked_up_at);

CREATE TABLE registrations (
    id INTEGER PRIMARY KEY,
    number TEXT NOT NULL UNIQUE CHECK (number <> '' AND number = trim(number)),
    cell TEXT,
    classification TEXT,
    full_name TEXT,
    short_name TEXT,
    version TEXT,
    holder_with_nationality TEXT,
    first_published TEXT,
    registered TEXT,
    first_seen INTEGER NOT NULL,
    last_seen INTEGER NOT NULL CHECK (first_seen <= last_seen)
) STRICT;
CREATE INDEX registrations_by_first_seen ON registrations (first_seen);

CREATE TABLE register_writes (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    last_written INTEGER NOT NULL
) STRICT;
)";

// Every run of three characters of the searched texts, for substring searches that read a few
// index entries instead of every row. Only which rows hold a run is kept (detail 'none'); the
// texts themselves are the registrations', compared again after the index has narrowed the rows;
// no rank is computed, so no sizes are kept either.
const char TextIndexOfVersion1[] = R"(
CREATE VIRTUAL TABLE registration_texts USING fts5 (
    texts, tokenize = 'trigram case_sensitive 0', detail = 'none', content = '', columnsize = 0
);
CREATE TRIGGER registration_texts_added AFTER INSERT ON registrations BEGIN
    INSERT INTO registration_texts (rowid, texts) VALUES (new.id, %new);
END;
CREATE TRIGGER registration_texts_changed AFTER UPDATE ON registrations
WHEN old.cell IS NOT new.cell OR old.full_name IS NOT new.full_name OR old.short_name IS NOT new.short_name
    OR old.holder_with_nationality IS NOT new.holder_with_nationality BEGIN
    INSERT INTO registration_texts (registration_texts, rowid, texts) VALUES ('delete', old.id, %old);
    INSERT INTO registration_texts (rowid, texts) VALUES (new.id, %new);
END;
CREATE TRIGGER registration_texts_removed AFTER DELETE ON registrations BEGIN
    INSERT INTO registration_texts (registration_texts, rowid, texts) VALUES ('delete', old.id, %old);
END;
)";

// The searched texts of a row, each ended by a line feed, and one more at the end: so every
// character of them begins a run of three, and a search for one or two characters finds its rows
// among the runs that begin with them. A listed cell is most often the holder detail again, and
// is then left out.
QByteArray SearchedTextsOf(const QByteArray &row)
{
    const QByteArray cell
        = "CASE WHEN " + row + ".cell IS NOT " + row + ".holder_with_nationality THEN " + row + ".cell END";
    QByteArrayList texts { "coalesce(" + cell + ", '')" };
    for (const char *column : { "full_name", "short_name", "holder_with_nationality" })
        texts << "coalesce(" + row + '.' + column + ", '')";
    return texts.join(" || char(10) || ") + " || char(10) || char(10)";
}

void CreateVersion1(SqliteDatabase &database)
{
    database.Execute(TablesOfVersion1);
    const QByteArray index = QByteArray(TextIndexOfVersion1)
                                 .replace("%new", SearchedTextsOf("new"))
                                 .replace("%old", SearchedTextsOf("old"));
    database.Execute(index.constData());
}

// One step per version: a file of version n gets the steps after n, in order.
struct SchemaStep {
    int version;
    void (*apply)(SqliteDatabase &);
};
const SchemaStep SchemaSteps[] = { { 1, CreateVersion1 } };
static_assert(std::size(SchemaSteps) == LocalRegisterVersion);

} // namespace

void MigrateLocalRegister(SqliteDatabase &database, qint64 fromVersion)
{
    for (const SchemaStep &step : SchemaSteps)
        if (step.version > fromVersion)
            step.apply(database);
    database.Execute(QByteArray("PRAGMA application_id = " + QByteArray::number(LocalRegisterApplicationId)
        + "; PRAGMA user_version = " + QByteArray::number(LocalRegisterVersion))
                         .constData());
}
