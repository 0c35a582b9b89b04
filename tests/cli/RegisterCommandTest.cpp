// register and register import through the command line: what the local register tells of itself,
// and registrations moved to another register as JSON lines.
#include "cli/RegisterCommand.h"

#include "cli/CliRunner.h"
#include "records/Sqlite.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

class RegisterCommandTest : public CliRunner
{
};

TEST_F(RegisterCommandTest, SummaryTellsWhereTheRegisterIsAndWhatItHolds)
{
    const QString shown = QDir::toNativeSeparators(registerPath);
    ASSERT_EQ(Run({ "register" }), ExitStatus::Done);
    EXPECT_EQ(outputText, "Local register: " + shown + " (none yet: the first range or holder run creates it)\n");
    EXPECT_TRUE(output.isEmpty());
    EXPECT_FALSE(QFile::exists(registerPath));

    ASSERT_EQ(Run({ "range", "2013SR0", "6000", "6004", "-q" }), ExitStatus::Done);
    ASSERT_EQ(Run({ "register" }), ExitStatus::Done);
    // Five lookups; four numbers past the register's end listed nothing and are no registrations.
    EXPECT_TRUE(outputText.startsWith("Local register: " + shown + "\nRegistrations: 1\nLookups: 5\nLast written: 20"))
        << outputText.toStdString();
    EXPECT_TRUE(outputText.endsWith("Z\n")) << outputText.toStdString();
    EXPECT_TRUE(addresses.isEmpty());
}

// Moving a register as the README shows: what range and holder recorded, written by search -o as
// JSON lines and read by register import on the other side, says how many it imported and gives
// the same lines there (the records' own round trip, odd characters included, is LocalRegisterTest's).
TEST_F(RegisterCommandTest, RegisterMovesThroughSearchAndImport)
{
    ASSERT_EQ(Run({ "range", "2013SR0", "60560", "60570", "-q" }), ExitStatus::Done);
    ASSERT_EQ(Run({ "holder", "Northwind", "--all-pages" }), ExitStatus::Done);
    ASSERT_EQ(Run({ "search", "--format", "jsonl", "-o", Path("moved.jsonl") }), ExitStatus::Done);
    const QByteArray exported = TestFiles::Contents(Path("moved.jsonl"));
    ASSERT_GT(exported.count('\n'), 60);

    const QString other = Path("other.sqlite3");
    EXPECT_EQ(Run({ "register", "import", Path("moved.jsonl"), "--register", other }), ExitStatus::Done)
        << errors.toStdString();
    EXPECT_TRUE(outputText.startsWith(QString::number(exported.count('\n')) + " registrations of "))
        << outputText.toStdString();
    ASSERT_EQ(Run({ "search", "--format", "jsonl", "--register", other }), ExitStatus::Done);
    EXPECT_EQ(output, exported);
}

// A bad line is named with its number, and nothing of the file is imported.
TEST_F(RegisterCommandTest, BadLineImportsNothing)
{
    ASSERT_EQ(Run({ "range", "2013SR0", "1", "3", "-q" }), ExitStatus::Done);
    ASSERT_EQ(Run({ "search", "--format", "jsonl" }), ExitStatus::Done);
    const QByteArray good = output;
    ASSERT_TRUE(TestFiles::Write(Path("bad.jsonl"), good + "{\"registrationNumber\": 7}\n"));

    const QString other = Path("other.sqlite3");
    EXPECT_EQ(Run({ "register", "import", Path("bad.jsonl"), "--register", other }), ExitStatus::Failure);
    EXPECT_TRUE(errors.contains(QStringLiteral("line 4"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("Nothing was imported."))) << errors.toStdString();
    EXPECT_TRUE(outputText.isEmpty());
    // Not even an empty register is made for it.
    EXPECT_FALSE(QFile::exists(other));
}

// register check says that a whole register is whole, and what is wrong with a damaged one, with
// exit status 1; it writes nothing into the register.
TEST_F(RegisterCommandTest, CheckSaysWhatIsWrong)
{
    const QString shown = QDir::toNativeSeparators(registerPath);
    ASSERT_EQ(Run({ "range", "2013SR0", "60560", "60570", "--all", "-q" }), ExitStatus::Done);
    ASSERT_EQ(Run({ "register", "check" }), ExitStatus::Done) << errors.toStdString();
    EXPECT_TRUE(outputText.startsWith("The local register " + shown + " is whole (")) << outputText.toStdString();
    {
        SqliteDatabase database(registerPath, SQLITE_OPEN_READWRITE);
        database.Execute("DROP TRIGGER registration_texts_removed; DELETE FROM registrations WHERE rowid = 1");
    }
    EXPECT_EQ(Run({ "register", "check" }), ExitStatus::Failure);
    EXPECT_TRUE(outputText.isEmpty());
    EXPECT_EQ(errors,
        QStringLiteral("The local register %1 is damaged:\nits text index names registrations that are gone (1)\n")
            .arg(shown));
    EXPECT_EQ(Run({ "register", "check", "more" }), ExitStatus::Usage);
    EXPECT_TRUE(errors.contains(QStringLiteral("register takes nothing, import FILE or check.")))
        << errors.toStdString();
}

// An import that imports nothing (its file is missing) leaves no register behind.
TEST_F(RegisterCommandTest, FailedImportCreatesNoRegister)
{
    EXPECT_EQ(Run({ "register", "import", Path("missing.jsonl") }), ExitStatus::Failure);
    EXPECT_TRUE(errors.contains(QStringLiteral("Nothing was imported."))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(registerPath));
}

} // namespace
