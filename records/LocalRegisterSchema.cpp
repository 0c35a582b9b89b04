#include "records/LocalRegisterSchema.h"

#include "records/CharacterReferences.h"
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
// is then left out. Version 1 has them as recorded, version 2 as read, version 3 with its cell
// kept once where it is the holder.
QByteArray SearchedTextsOf(const QByteArray &row, int version)
{
    const auto text = [&](const char *column, const char *readColumn) -> QByteArray {
        if (version < 2)
            return row + '.' + column;
        return "coalesce(" + row + '.' + readColumn + ", " + row + '.' + column + ")";
    };
    const QByteArray holder = text("holder_with_nationality", "holder_read");
    const QByteArray cellText = version < 3 ? text("cell", "cell_read") : CellAsReadSql(row);
    const QByteArray cell = "CASE WHEN " + cellText + " IS NOT " + holder + " THEN " + cellText + " END";
    QByteArrayList texts { "coalesce(" + cell + ", '')" };
    texts << "coalesce(" + text("full_name", "full_name_read") + ", '')"
          << "coalesce(" + text("short_name", "short_name_read") + ", '')"
          << "coalesce(" + holder + ", '')";
    return texts.join(" || char(10) || ") + " || char(10) || char(10)";
}

void CreateVersion1(SqliteDatabase &database)
{
    database.Execute(TablesOfVersion1);
    const QByteArray index = QByteArray(TextIndexOfVersion1)
                                 .replace("%new", SearchedTextsOf("new", 1))
                                 .replace("%old", SearchedTextsOf("old", 1));
    database.Execute(index.constData());
}

// Version 2: the searched texts as a reader of the page sees them (CharacterReferences.h), beside
// the page's own, which stay as they were; null where a text reads as it stands. The index holds
// the texts as read, so that it finds what the search compares.
const char ReadTextsOfVersion2[] = R"(
ALTER TABLE registrations ADD COLUMN cell_read TEXT;
ALTER TABLE registrations ADD COLUMN full_name_read TEXT;
ALTER TABLE registrations ADD COLUMN short_name_read TEXT;
ALTER TABLE registrations ADD COLUMN holder_read TEXT;
DROP TRIGGER registration_texts_added;
DROP TRIGGER registration_texts_changed;
DROP TRIGGER registration_texts_removed;
)";

// The text index's triggers of versions 2 on, which index the texts as read: a row's texts again
// where one of the columns they are made of changes.
const char TextTriggersOfVersion2[] = R"(
CREATE TRIGGER registration_texts_added AFTER INSERT ON registrations BEGIN
    INSERT INTO registration_texts (rowid, texts) VALUES (new.id, %new);
END;
CREATE TRIGGER registration_texts_changed AFTER UPDATE ON registrations
WHEN %changed BEGIN
    INSERT INTO registration_texts (registration_texts, rowid, texts) VALUES ('delete', old.id, %old);
    INSERT INTO registration_texts (rowid, texts) VALUES (new.id, %new);
END;
CREATE TRIGGER registration_texts_removed AFTER DELETE ON registrations BEGIN
    INSERT INTO registration_texts (registration_texts, rowid, texts) VALUES ('delete', old.id, %old);
END;
)";

void CreateTextTriggers(SqliteDatabase &database, int version)
{
    QByteArrayList changed;
    for (const char *column : { "cell", "full_name", "short_name", "holder_with_nationality", "cell_read",
             "full_name_read", "short_name_read", "holder_read" })
        changed << QByteArray("old.") + column + " IS NOT new." + column;
    const QByteArray triggers = QByteArray(TextTriggersOfVersion2)
                                    .replace("%new", SearchedTextsOf("new", version))
                                    .replace("%old", SearchedTextsOf("old", version))
                                    .replace("%changed", changed.join(" OR "));
    database.Execute(triggers.constData());
}

void AddReadTexts(SqliteDatabase &database)
{
    database.Execute(ReadTextsOfVersion2);
    CreateTextTriggers(database, 2);
    // Texts recorded before read as they stand until now: those with a reference get their
    // reading, which the trigger above brings into the index.
    SqliteStatement stored(database,
        QStringLiteral("SELECT id, cell, full_name, short_name, holder_with_nationality FROM registrations WHERE "
                       "instr(cell, '&') OR instr(full_name, '&') OR instr(short_name, '&') OR "
                       "instr(holder_with_nationality, '&')"));
    SqliteStatement read(database,
        QStringLiteral("UPDATE registrations SET cell_read = ?2, full_name_read = ?3, short_name_read = ?4, "
                       "holder_read = ?5 WHERE id = ?1"));
    while (stored.Step()) {
        read.Bind(1, stored.Integer(0));
        for (int column = 1; column <= 4; ++column)
            read.Bind(column + 1, TextAsRead(stored.OptionalText(column)));
        read.Step();
        read.Reset();
    }
}

// Version 3: a listed cell that is the holder detail again, as seven cells in ten are, is kept
// once: the row's cell is null and its reading '' (a null cell has no reading otherwise), which
// SQLite keeps in the row's header alone. Rows are brought to that form as they are merged: a cell
// kept as it came reads the same, and rewriting every row in place would leave the table's pages
// as many as before. The searched texts stay what they were (a cell equal to the holder was never
// among them); the triggers make them from the cell as this version reads it.
void KeepCellOnce(SqliteDatabase &database)
{
    database.Execute("DROP TRIGGER registration_texts_added; DROP TRIGGER registration_texts_changed; "
                     "DROP TRIGGER registration_texts_removed");
    CreateTextTriggers(database, 3);
}

// One step per version: a file of version n gets the steps after n, in order.
struct SchemaStep {
    int version;
    void (*apply)(SqliteDatabase &);
};
const SchemaStep SchemaSteps[] = { { 1, CreateVersion1 }, { 2, AddReadTexts }, { 3, KeepCellOnce } };
static_assert(std::size(SchemaSteps) == LocalRegisterVersion);

// The registrations' row ids in registration-number order, so that a search through the text
// index, which gives its rows in row-id order, reads them in number order: no sort, and the rows
// one after another in the file. Pages and imports of numbers above every recorded one keep that
// order (SQLite gives a new row the next id); a row recorded below one that is there, by any
// program that writes the register, is noted by the triggers, and searches sort again. The
// version's tables stay as they are, so that every program of this version reads and writes the
// register as before.
const char LayoutOfVersion2[] = R"(
CREATE TABLE register_layout (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    ids_in_number_order INTEGER NOT NULL CHECK (ids_in_number_order IN (0, 1))
) STRICT;
CREATE TRIGGER registrations_out_of_number_order AFTER INSERT ON registrations
WHEN EXISTS (SELECT 1 FROM registrations WHERE number > new.number)
    OR EXISTS (SELECT 1 FROM registrations WHERE id > new.id) BEGIN
    UPDATE register_layout SET ids_in_number_order = 0 WHERE ids_in_number_order = 1;
END;
CREATE TRIGGER registrations_renumbered AFTER UPDATE OF id, number ON registrations BEGIN
    UPDATE register_layout SET ids_in_number_order = 0 WHERE ids_in_number_order = 1;
END;
)";

const char IdsInNumberOrderSql[] = "SELECT NOT EXISTS (SELECT 1 FROM (SELECT id, lag(id) OVER (ORDER BY number) AS "
                                   "previous FROM registrations) WHERE id < previous)";

// New row ids 1, 2, ... in number order, and the text index made again under them: the index's
// 'delete-all' and its rows inserted anew cost less than moving each one.
const char RenumberSql[] = R"(
INSERT INTO registration_texts (registration_texts) VALUES ('delete-all');
CREATE TEMP TABLE registrations_renumbered (old INTEGER PRIMARY KEY, new INTEGER NOT NULL);
INSERT INTO temp.registrations_renumbered SELECT id, row_number() OVER (ORDER BY number) FROM registrations;
UPDATE registrations SET id = -id;
UPDATE registrations SET id = (SELECT new FROM temp.registrations_renumbered WHERE old = -registrations.id);
DROP TABLE temp.registrations_renumbered;
INSERT INTO registration_texts (rowid, texts) SELECT id, %texts FROM registrations;
)";

void LayOutInNumberOrder(SqliteDatabase &database)
{
    database.Execute(LayoutOfVersion2);
    if (database.IntegerOf(IdsInNumberOrderSql) == 0)
        database.Execute(QByteArray(RenumberSql).replace("%texts", SearchedTextsSql("registrations")).constData());
    database.Execute("INSERT OR REPLACE INTO register_layout (id, ids_in_number_order) VALUES (1, 1)");
}

// Whether a row (of version 3) keeps its cell as its holder detail, in SQL.
QByteArray KeptAsHolder(const QByteArray &row)
{
    return row + ".cell IS NULL AND " + row + ".cell_read = ''";
}

} // namespace

QByteArray CellSql(const QByteArray &row)
{
    return "CASE WHEN " + KeptAsHolder(row) + " THEN " + row + ".holder_with_nationality ELSE " + row + ".cell END";
}

QByteArray CellReadingSql(const QByteArray &row)
{
    return "CASE WHEN " + KeptAsHolder(row) + " THEN " + row + ".holder_read ELSE " + row + ".cell_read END";
}

QByteArray CellAsReadSql(const QByteArray &row)
{
    return "CASE WHEN " + KeptAsHolder(row) + " THEN coalesce(" + row + ".holder_read, " + row
        + ".holder_with_nationality) ELSE coalesce(" + row + ".cell_read, " + row + ".cell) END";
}

KeptCell KeptCellSql(const QByteArray &cell, const QByteArray &reading, const QByteArray &holder)
{
    const QByteArray same = "(" + cell + ") = (" + holder + ")";
    return { "CASE WHEN " + same + " THEN NULL ELSE " + cell + " END",
        "CASE WHEN " + same + " THEN '' ELSE " + reading + " END" };
}

QByteArray SearchedTextsSql(const QByteArray &row)
{
    return SearchedTextsOf(row, LocalRegisterVersion);
}

bool HasLayout(SqliteDatabase &database)
{
    return database.IntegerOf("SELECT count(*) FROM main.sqlite_schema WHERE name = 'register_layout'") > 0;
}

void LayOutLocalRegister(SqliteDatabase &database)
{
    if (!HasLayout(database))
        LayOutInNumberOrder(database);
}

void MigrateLocalRegister(SqliteDatabase &database, qint64 fromVersion, qint64 toVersion)
{
    for (const SchemaStep &step : SchemaSteps)
        if (step.version > fromVersion && step.version <= toVersion)
            step.apply(database);
    if (toVersion == LocalRegisterVersion)
        LayOutLocalRegister(database);
    database.Execute(QByteArray("PRAGMA application_id = " + QByteArray::number(LocalRegisterApplicationId)
        + "; PRAGMA user_version = " + QByteArray::number(toVersion))
                         .constData());
}

void ReadAsCurrentVersion(SqliteDatabase &database, qint64 version)
{
    // Version 1 has no readings: its texts are read as they stand, as its index holds them. The
    // rows of version 2 are rows of version 3 whose cells are all kept as they came.
    if (version == 1)
        database.Execute("CREATE TEMP VIEW registrations AS SELECT *, NULL AS cell_read, NULL AS full_name_read, "
                         "NULL AS short_name_read, NULL AS holder_read FROM main.registrations");
}
