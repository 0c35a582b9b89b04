#include "records/LocalRegisterCheck.h"

#include "LocalRegisterTestData.h"
#include "records/LocalRegister.h"
#include "records/Sqlite.h"
#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

using namespace LocalRegisterTestData;

QString NumberOf(int running)
{
    return QStringLiteral("2013SR0%1").arg(running, 6, 10, QChar(u'0'));
}

void RecordRegistrations(const QString &path, int count)
{
    LocalRegister localRegister(path, LocalRegisterAccess::Record);
    for (int running = 1; running <= count; ++running)
        localRegister.Record(HolderLookupPage { ServiceBase, At("2024-05-01T08:00:00Z"), QStringLiteral("星河"), 1,
            { Listed(NumberOf(running), QStringLiteral("星河仓储管理系统 %1").arg(running), std::nullopt,
                QStringLiteral("北京星河数据科技有限公司（中国）")) } });
}

// Registrations gone from the table while the index keeps their row ids, as a garbled page of the
// table leaves them: the index's triggers are passed over.
void RemoveBehindTheIndex(const QString &path, const char *where)
{
    SqliteDatabase database(path, SQLITE_OPEN_READWRITE);
    database.Execute("DROP TRIGGER registration_texts_removed");
    database.Execute((QByteArray("DELETE FROM registrations WHERE ") + where).constData());
}

QString SearchFailure(const QString &path, const SearchCriteria &criteria, qint64 &found)
{
    try {
        found = LocalRegister(path, LocalRegisterAccess::Search).Search(criteria, [](const Registration &) {});
    } catch (const TallimarError &error) {
        return error.Message();
    }
    return QStringLiteral("<no error>");
}

TEST(LocalRegisterCheck, WholeRegisterHasNoProblemAndReportsItsProgress)
{
    LocalRegisterFolder folder;
    RecordRegistrations(folder.Path(), 30);
    std::vector<qint64> progress;
    const LocalRegisterCheck check = CheckLocalRegister(
        folder.Path(), [&](qint64 rows) { progress.push_back(rows); }, 10);
    EXPECT_EQ(check.problems, QStringList());
    EXPECT_EQ(check.rowsChecked, 30);
    EXPECT_EQ(progress, (std::vector<qint64> { 10, 20, 30 }));
}

// A search whose index names registrations that are gone fails with the damage message, whichever
// way it reads the index, rather than answering short; the check names the problem.
TEST(LocalRegisterCheck, RowsGoneBehindTheIndexAreDamage)
{
    LocalRegisterFolder folder;
    RecordRegistrations(folder.Path(), 30);
    RemoveBehindTheIndex(folder.Path(), "number IN ('2013SR0000007', '2013SR0000021')");
    const QString damaged = QStringLiteral("The local register %1 is damaged (its text index names registrations that "
                                           "are gone). It was left as it is.")
                                .arg(QDir::toNativeSeparators(folder.Path()));
    for (const SearchCriteria &criteria :
        { SearchCriteria { .text = QStringLiteral("仓储管理") }, SearchCriteria { .holder = QStringLiteral("星河") },
            SearchCriteria { .software = QStringLiteral("储") } }) {
        SCOPED_TRACE(criteria.text.toStdString() + criteria.holder.toStdString() + criteria.software.toStdString());
        qint64 found = -1;
        EXPECT_EQ(SearchFailure(folder.Path(), criteria, found), damaged) << found;
    }
    // Reading the table alone meets no row id of the index: those rows are gone without a trace.
    qint64 found = -1;
    EXPECT_EQ(SearchFailure(folder.Path(), {}, found), QStringLiteral("<no error>"));
    EXPECT_EQ(found, 28);
    const LocalRegisterCheck check = CheckLocalRegister(folder.Path(), [](qint64) {});
    EXPECT_EQ(check.problems, QStringList { QStringLiteral("its text index names registrations that are gone (2)") });
}

TEST(LocalRegisterCheck, RegistrationsMissingFromTheIndexAreNamed)
{
    LocalRegisterFolder folder;
    RecordRegistrations(folder.Path(), 30);
    {
        SqliteDatabase database(folder.Path(), SQLITE_OPEN_READWRITE);
        database.Execute(
            "INSERT INTO registration_texts (registration_texts, rowid, texts) SELECT 'delete', id, "
            "char(10) || full_name || char(10) || char(10) || holder_with_nationality || char(10) || char(10) "
            "FROM registrations WHERE number = '2013SR0000003'");
    }
    const LocalRegisterCheck check = CheckLocalRegister(folder.Path(), [](qint64) {});
    EXPECT_TRUE(check.problems.contains(
        QStringLiteral("1 registrations are missing from the text index, so that no search of their texts finds them")))
        << check.problems.join(u'\n').toStdString();
}

// A garbled page of the table: SQLite's integrity check says what is wrong with it.
TEST(LocalRegisterCheck, GarbledPageIsNamedBySqlitesIntegrityCheck)
{
    LocalRegisterFolder folder;
    RecordRegistrations(folder.Path(), 300);
    const qint64 page = SqliteDatabase(folder.Path(), SQLITE_OPEN_READONLY)
                            .IntegerOf("SELECT rootpage FROM sqlite_schema WHERE name = 'registrations'");
    QByteArray bytes = TestFiles::Contents(folder.Path());
    bytes.replace((page - 1) * 4096, 4096, QByteArray(4096, '\xA5'));
    ASSERT_TRUE(TestFiles::Write(folder.Path(), bytes));
    const LocalRegisterCheck check = CheckLocalRegister(folder.Path(), [](qint64) {});
    ASSERT_FALSE(check.problems.isEmpty());
    EXPECT_TRUE(check.problems.first().startsWith(QLatin1String("SQLite's integrity check: ")))
        << check.problems.join(u'\n').toStdString();
}

} // namespace
