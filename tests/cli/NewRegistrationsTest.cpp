// --new-only and --on-new against a local register that holds part of the answer: range, holder
// --all-pages and follow write, and tell the user's program, exactly the registrations the register
// had never recorded; a resumed run as an uninterrupted one; a failing program changes nothing.
#include "cli/NewRegistrations.h"

#include "cli/CliRunner.h"
#include "scans/ScanFiles.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

const QString Fixed = QStringLiteral("2013SR0");
const QString Probe = QStringLiteral(TALLIMAR_ON_NEW_PROBE);
// A holder with far more than one result page of registrations.
const QString BigHolder = QString::fromStdString(RegisterSim::Synthetic::PoolHolder(RegisterSim::DefaultSeed, 0).name);

class NewRegistrationsTest : public CliRunner
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QStringList Range(int start, int end, const QString &outputName, const QString &registerName) const
    {
        return { QStringLiteral("range"), Fixed, QString::number(start), QString::number(end), QStringLiteral("-o"),
            Path(outputName), QStringLiteral("--register"), Path(registerName) };
    }

    // The probe's command line: it keeps what it was given beside Path(name) and ends with status.
    QString OnNew(const QString &name, const QString &status = QStringLiteral("0")) const
    {
        return u'"' + QDir::toNativeSeparators(Probe) + QStringLiteral("\" \"") + Path(name) + QStringLiteral("\" ")
            + status;
    }

    QByteArray Written(const QString &name) const { return TestFiles::Contents(Path(name)); }
};

// Each command with --new-only writes what the same command writes into an empty register of the
// part the register did not hold: range and follow the numbers after the recorded ones, holder the
// pages after its first.
TEST_F(NewRegistrationsTest, NewOnlyWritesWhatTheRegisterHadNeverRecorded)
{
    struct Case {
        const char *name;
        QStringList before;
        QStringList newOnly;
        QStringList fresh;
        // Lines of fresh's output that the register held before.
        qsizetype heldLines;
    };
    const QStringList jsonl { "--format", "jsonl" };
    const RegisterSimulator issued { { QStringLiteral("--issued-through"), Fixed + "000030" } };
    const QStringList issuedThrough30 { "--service-base", issued.ServiceBase() };
    const Case cases[] = {
        { "range", Range(1, 10, "before", "a.sqlite3"),
            Range(1, 20, "new", "a.sqlite3") << "--all" << jsonl << "--new-only",
            Range(11, 20, "fresh", "fresh-a.sqlite3") << "--all" << jsonl, 0 },
        { "range of entries containing 北京", Range(1, 100, "before", "b.sqlite3"),
            Range(1, 200, "new", "b.sqlite3") << jsonl << "--new-only",
            Range(101, 200, "fresh", "fresh-b.sqlite3") << jsonl, 0 },
        { "follow", Range(1, 10, "before", "c.sqlite3") << issuedThrough30,
            QStringList { "follow", Fixed, "--from", "1", "--gap", "3", "--all", "-o", Path("new"), "--register",
                Path("c.sqlite3"), "--new-only" }
                << jsonl << issuedThrough30,
            Range(11, 30, "fresh", "fresh-c.sqlite3") << "--all" << jsonl << issuedThrough30, 0 },
        { "holder", { "holder", BigHolder, "--register", Path("d.sqlite3"), "-o", Path("before") },
            QStringList {
                "holder", BigHolder, "--all-pages", "--register", Path("d.sqlite3"), "-o", Path("new"), "--new-only" }
                << jsonl,
            QStringList {
                "holder", BigHolder, "--all-pages", "--register", Path("fresh-d.sqlite3"), "-o", Path("fresh") }
                << jsonl,
            40 },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(Run(row.before), ExitStatus::Done) << errors.toStdString();
        ASSERT_EQ(Run(row.fresh), ExitStatus::Done);
        const QByteArrayList fresh = Written("fresh").split('\n');
        ASSERT_GT(fresh.size(), row.heldLines + 2);
        EXPECT_EQ(Run(row.newOnly), ExitStatus::Done) << errors.toStdString();
        EXPECT_EQ(Written("new"), fresh.mid(row.heldLines).join('\n'));
    }
}

// What was new is kept in the journal: a stopped --new-only run resumed writes the file of an
// uninterrupted one, although its first part is recorded by then.
TEST_F(NewRegistrationsTest, ResumedNewOnlyRunWritesTheUninterruptedFile)
{
    for (const QString &registerName : { QStringLiteral("whole.sqlite3"), QStringLiteral("part.sqlite3") })
        ASSERT_EQ(Run(Range(1, 10, "before", registerName)), ExitStatus::Done);
    ASSERT_EQ(Run(Range(1, 30, "whole", "whole.sqlite3") << "--all"
                                                         << "--new-only"),
        ExitStatus::Done);
    ASSERT_EQ(Written("whole").count("\r\n"), 20);

    beforeFetch = [this](int fetch) {
        if (fetch == 15)
            Stop();
    };
    const QStringList part = Range(1, 30, "part", "part.sqlite3") << "--all"
                                                                  << "--new-only";
    ASSERT_EQ(Run(part), ExitStatus::Interrupted);
    EXPECT_EQ(TestFiles::Contents(PartialPath(Path("part"))).count("\r\n"), 5);
    beforeFetch = nullptr;
    EXPECT_EQ(Run(QStringList(part) << "--resume"), ExitStatus::Done) << errors.toStdString();
    EXPECT_EQ(addresses.size(), 15);
    EXPECT_EQ(Written("part"), Written("whole"));
}

// The program gets exactly the new registrations as the JSON lines jsonl writes, and their count,
// once the run has ended, also a stopped one for what it kept; a run with nothing new does not run
// it.
TEST_F(NewRegistrationsTest, OnNewGetsExactlyTheNewRegistrations)
{
    ASSERT_EQ(Run(Range(1, 10, "before", "a.sqlite3")), ExitStatus::Done);
    ASSERT_EQ(Run(Range(11, 20, "fresh", "fresh.sqlite3") << "--all"
                                                          << "--format"
                                                          << "jsonl"),
        ExitStatus::Done);

    EXPECT_EQ(Run(Range(1, 20, "all.txt", "a.sqlite3") << "--all"
                                                       << "--on-new" << OnNew("told")),
        ExitStatus::Done);
    EXPECT_EQ(TestFiles::Contents(Path("told.stdin")), Written("fresh"));
    EXPECT_EQ(TestFiles::Contents(Path("told.count")), "10");
    EXPECT_TRUE(
        errors.contains(QStringLiteral("--on-new: %1 exited with status 0.").arg(QDir::toNativeSeparators(Probe))))
        << errors.toStdString();

    EXPECT_EQ(Run(Range(1, 20, "again.txt", "a.sqlite3") << "--all"
                                                         << "--on-new" << OnNew("again")),
        ExitStatus::Done);
    EXPECT_FALSE(QFile::exists(Path("again.stdin")));

    beforeFetch = [this](int fetch) {
        if (fetch == 3)
            Stop();
    };
    EXPECT_EQ(Run(Range(21, 30, "stopped.txt", "a.sqlite3") << "--all"
                                                            << "--on-new" << OnNew("stopped")),
        ExitStatus::Interrupted);
    EXPECT_EQ(TestFiles::Contents(Path("stopped.count")), "3");
    EXPECT_EQ(TestFiles::Contents(Path("stopped.stdin")).count('\n'), 3);
}

// A program that fails leaves the run's exit status and files as they are; one that cannot start
// is told of too.
TEST_F(NewRegistrationsTest, FailingOnNewChangesNothingOfTheRun)
{
    ASSERT_EQ(Run(Range(1, 12, "plain.txt", "plain.sqlite3") << "--all"), ExitStatus::Done);
    struct Case {
        const char *name;
        QString command;
        QString told;
    };
    const Case cases[] = {
        { "failing", OnNew("failing", "3"),
            QStringLiteral("--on-new: %1 exited with status 3.").arg(QDir::toNativeSeparators(Probe)) },
        { "missing", u'"' + Path("no-such-program") + u'"',
            QStringLiteral("--on-new: %1 could not be started").arg(Path("no-such-program")) },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        EXPECT_EQ(Run(Range(1, 12, name + ".txt", name + ".sqlite3") << "--all"
                                                                     << "--on-new" << row.command),
            ExitStatus::Done);
        EXPECT_TRUE(errors.contains(row.told)) << errors.toStdString();
        EXPECT_EQ(Written(name + ".txt"), Written("plain.txt"));
        EXPECT_FALSE(QFile::exists(JournalPath(Path(name + ".txt"))));
    }
}

// A holder name made to look like a shell's expansions reaches the program only as the bytes of
// its standard input: nothing runs it.
TEST_F(NewRegistrationsTest, RegistersTextNeverReachesAShell)
{
    const QString marker = Path("ran");
    const std::string holder
        = "$(touch " + marker.toStdString() + ")`touch " + marker.toStdString() + "`;touch " + marker.toStdString();
    const RegisterSim::Registration &r = *SimulatedRegistration(Fixed + "000001");
    QByteArray tsv;
    for (const std::string &column : { (Fixed + "000001").toStdString(), r.classification, r.fullName, r.shortName,
             r.version, holder, r.nationality, r.firstPublished, r.registered })
        tsv += QByteArray::fromStdString(column) + '\t';
    tsv.chop(1);
    ASSERT_TRUE(TestFiles::Write(Path("hostile.tsv"), tsv + '\n'));
    RegisterSimulator hostile { { QStringLiteral("--data"), Path("hostile.tsv") } };

    EXPECT_EQ(Run(Range(1, 1, "out.txt", "r.sqlite3")
                  << "--all"
                  << "--service-base" << hostile.ServiceBase() << "--on-new" << OnNew("told")),
        ExitStatus::Done)
        << errors.toStdString();
    EXPECT_TRUE(TestFiles::Contents(Path("told.stdin")).contains(QByteArray::fromStdString(holder)));
    EXPECT_FALSE(QFile::exists(marker));
}

} // namespace
