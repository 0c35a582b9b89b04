#include "records/Sqlite.h"

#include "LocalRegisterTestData.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

using LocalRegisterTestData::LocalRegisterFolder;

class SqliteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_database = std::make_unique<SqliteDatabase>(
            m_folder.Path("test.sqlite3"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        m_database->Execute("CREATE TABLE pages (number TEXT NOT NULL)");
    }

    qint64 Pages() { return m_database->IntegerOf("SELECT count(*) FROM pages"); }

    LocalRegisterFolder m_folder;
    std::unique_ptr<SqliteDatabase> m_database;
};

TEST_F(SqliteTest, FailureCarriesSqlitesMessageAndCode)
{
    try {
        SqliteStatement statement(*m_database, QStringLiteral("SELECT * FROM registrations"));
        FAIL() << "prepared";
    } catch (const SqliteError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("no such table: registrations"));
        EXPECT_EQ(error.ResultCode(), SQLITE_ERROR);
        EXPECT_FALSE(error.IsDamage());
    }
    try {
        m_database->Execute("INSERT INTO pages (number) VALUES (NULL)");
        FAIL() << "inserted";
    } catch (const SqliteError &error) {
        EXPECT_EQ(error.ResultCode(), SQLITE_CONSTRAINT_NOTNULL);
        EXPECT_EQ(error.Message(), QStringLiteral("NOT NULL constraint failed: pages.number"));
    }
}

TEST_F(SqliteTest, TransactionRollsBackUnlessCommitted)
{
    try {
        SqliteTransaction transaction(*m_database);
        m_database->Execute("INSERT INTO pages (number) VALUES ('2013SR0000001')");
        throw std::runtime_error("page failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(Pages(), 0);
    {
        SqliteTransaction transaction(*m_database);
        m_database->Execute("INSERT INTO pages (number) VALUES ('2013SR0000002')");
        transaction.Commit();
    }
    EXPECT_EQ(Pages(), 1);
}

// A reused statement starts every use without the values of the last one: a forgotten binding
// is NULL, refused here, rather than the previous page's number.
TEST_F(SqliteTest, ReusedStatementForgetsTheLastUsesValues)
{
    const char sql[] = "INSERT INTO pages (number) VALUES (?1)";
    SqliteStatement &insert = m_database->Prepared(sql);
    EXPECT_EQ(&m_database->Prepared(sql), &insert);
    {
        StatementUse use(insert);
        use->Bind(1, QStringLiteral("2013SR0000001"));
        use->Step();
    }
    StatementUse use(insert);
    EXPECT_THROW(use->Step(), SqliteError);
    EXPECT_EQ(Pages(), 1);
}

TEST_F(SqliteTest, EmptyTextIsAValueAndNothingIsNull)
{
    m_database->Execute("CREATE TABLE details (detail TEXT)");
    SqliteStatement insert(*m_database, QStringLiteral("INSERT INTO details (detail) VALUES (?1)"));
    for (const std::optional<QString> &detail : { std::optional(QString()), std::optional<QString>() }) {
        insert.Bind(1, detail);
        insert.Step();
        insert.Reset();
    }
    EXPECT_EQ(m_database->IntegerOf("SELECT count(*) FROM details WHERE detail = ''"), 1);
    EXPECT_EQ(m_database->IntegerOf("SELECT count(*) FROM details WHERE detail IS NULL"), 1);
}

// A file that is no database is found out at the first read, as damage.
TEST_F(SqliteTest, TextFileReadsAsDamage)
{
    const QString path = m_folder.Path("notes.txt");
    ASSERT_TRUE(TestFiles::Write(path, QByteArray("2013SR0000001 北京\n").repeated(200)));
    SqliteDatabase database(path, SQLITE_OPEN_READONLY);
    try {
        database.IntegerOf("PRAGMA user_version");
        FAIL() << "read";
    } catch (const SqliteError &error) {
        EXPECT_TRUE(error.IsDamage()) << error.ResultCode();
    }
}

} // namespace
