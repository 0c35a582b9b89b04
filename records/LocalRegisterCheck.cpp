#include "records/LocalRegisterCheck.h"

#include "records/LocalRegisterFile.h"
#include "base/files/FileStorage.h"
#include "records/RegistrationSearch.h"
#include "records/Sqlite.h"

#include <QCoreApplication>

namespace
{

const char IndexRowsSql[] = "SELECT r.id IS NULL FROM (SELECT DISTINCT doc FROM temp.registration_runs) t "
                            "LEFT JOIN registrations r ON r.id = t.doc";

void CheckPages(SqliteDatabase &database, QStringList &problems)
{
    SqliteStatement check(database, QStringLiteral("PRAGMA integrity_check"));
    while (check.Step())
        if (check.Text(0) != QLatin1String("ok"))
            problems
                << QCoreApplication::translate("LocalRegisterCheck", "SQLite's integrity check: %1").arg(check.Text(0));
}

// FTS5's own check is an INSERT: it is made in a savepoint that is rolled back, and only where
// the register can be written at all.
void CheckTextIndex(SqliteDatabase &database, QStringList &problems)
{
    database.Execute("SAVEPOINT text_index_check");
    try {
        database.Execute("INSERT INTO registration_texts (registration_texts) VALUES ('integrity-check')");
    } catch (const SqliteError &error) {
        problems
            << QCoreApplication::translate("LocalRegisterCheck", "the text index's own check: %1").arg(error.Message());
    }
    database.Execute("ROLLBACK TO text_index_check; RELEASE text_index_check");
}

void CheckIndexRows(SqliteDatabase &database, LocalRegisterCheck &check, const std::function<void(qint64)> &progress,
    qint64 progressEvery)
{
    database.Execute(RunsTableSql);
    SqliteStatement rows(database, QString::fromLatin1(IndexRowsSql));
    qint64 gone = 0;
    while (rows.Step()) {
        gone += rows.Integer(0);
        if (++check.rowsChecked % progressEvery == 0)
            progress(check.rowsChecked);
    }
    if (gone > 0)
        check.problems << MissingRowsProblem() + QStringLiteral(" (%1)").arg(gone);
    const qint64 missing = database.IntegerOf("SELECT count(*) FROM registrations") - (check.rowsChecked - gone);
    if (missing > 0)
        check.problems << QCoreApplication::translate("LocalRegisterCheck",
            "%1 registrations are missing from the text index, so that no search of their texts finds them")
                              .arg(missing);
}

} // namespace

QString MissingRowsProblem()
{
    return QCoreApplication::translate("LocalRegisterCheck", "its text index names registrations that are gone");
}

LocalRegisterCheck CheckLocalRegister(
    const QString &path, const std::function<void(qint64 rowsChecked)> &progress, qint64 progressEvery)
{
    const QString file = FileBehindLinks(path);
    const FileStorage storage = StorageOf(file);
    const std::unique_ptr<SqliteDatabase> database = OpenLocalRegisterFile(file, LocalRegisterAccess::Search, storage);
    LocalRegisterCheck check;
    try {
        CheckPages(*database, check.problems);
        if (!storage.readOnly)
            CheckTextIndex(*database, check.problems);
        CheckIndexRows(*database, check, progress, progressEvery);
    } catch (const SqliteError &error) {
        // Damage that stops a check where it is, as SQLite states it.
        check.problems << error.Message();
    }
    return check;
}
