// follow against a register simulator that issues its numbers in order and more between runs
// (--issued-file): where a run starts, where it ends, what it writes compared with range over the
// same numbers, stop and --resume, and the end of a fixed value's numbers.
#include "cli/FollowCommand.h"

#include "cli/CliRunner.h"
#include "records/LocalRegister.h"
#include "scans/ScanFiles.h"
#include "scans/ScanJournal.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

const QString Fixed = QStringLiteral("2013SR0");

QString Number(int running)
{
    return Fixed + QStringLiteral("%1").arg(running, 6, 10, QLatin1Char('0'));
}

// A register the simulator serves from a data file: the synthetic registrations of the running
// numbers given, each under the number given beside it.
QByteArray RegisterTsv(const std::vector<std::pair<int, int>> &numberFromSynthetic)
{
    QByteArray tsv;
    for (const auto &[running, synthetic] : numberFromSynthetic) {
        const RegisterSim::Registration &r = *SimulatedRegistration(Number(synthetic));
        for (const std::string &column : { Number(running).toStdString(), r.classification, r.fullName, r.shortName,
                 r.version, r.holder, r.nationality, r.firstPublished, r.registered })
            tsv += QByteArray::fromStdString(column) + '\t';
        tsv.chop(1);
        tsv += '\n';
    }
    return tsv;
}

class FollowCommandTest : public CliRunner
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Issue(30);
    }

    // The register has issued the numbers through this running number from now on.
    void Issue(int running) { ASSERT_TRUE(TestFiles::Write(issuedFile, Number(running).toUtf8())); }

    // Runs against the issuing simulator.
    int RunIssuing(QStringList arguments)
    {
        return Run(arguments << QStringLiteral("--service-base") << issuing.ServiceBase());
    }

    QStringList Follow(const QString &outputName, const QStringList &options = {}) const
    {
        return QStringList { QStringLiteral("follow"), Fixed, QStringLiteral("-o"), Path(outputName) } << options;
    }

    // What range writes of the same numbers, into a local register of its own.
    QByteArray RangeWrites(int start, int end, const QStringList &options)
    {
        const QString name = QStringLiteral("range-%1-%2.out").arg(start).arg(end);
        EXPECT_EQ(RunIssuing(QStringList { QStringLiteral("range"), Fixed, QString::number(start), QString::number(end),
                                 QStringLiteral("-o"), Path(name), QStringLiteral("--register"),
                                 Path(QStringLiteral("range.sqlite3")) }
                      << options),
            ExitStatus::Done);
        return TestFiles::Contents(Path(name));
    }

    QString FetchedNumber(int fetch) const
    {
        const QString address = addresses.value(fetch);
        return address.mid(address.indexOf(Fixed), Fixed.size() + 6);
    }

    QString issuedFile = dir.filePath(QStringLiteral("issued-through"));
    RegisterSimulator issuing { { QStringLiteral("--issued-file"), issuedFile } };
};

// The first run reads from --from until --gap numbers in a row list nothing, and writes what range
// writes of the pages it read, in every format; every page read is recorded, the empty ones too.
TEST_F(FollowCommandTest, FirstRunEndsAfterTheGapAndWritesWhatRangeWrites)
{
    const QStringList formats[] = { {}, { "--all" }, { "--format", "csv", "--all" }, { "--format", "jsonl" } };
    for (const QStringList &format : formats) {
        SCOPED_TRACE(format.join(u' ').toStdString());
        const QString registerFile = Path(QStringLiteral("first%1.sqlite3").arg(&format - formats));
        EXPECT_EQ(RunIssuing(Follow(QStringLiteral("follow.out"),
                      QStringList { "--from", "1", "--gap", "5", "--register", registerFile } << format)),
            ExitStatus::Done)
            << errors.toStdString();
        ASSERT_EQ(addresses.size(), 35);
        EXPECT_EQ(FetchedNumber(34), Number(35));
        EXPECT_EQ(waits.size(), 35U);
        EXPECT_EQ(TestFiles::Contents(Path(QStringLiteral("follow.out"))), RangeWrites(1, 35, format));
        EXPECT_FALSE(QFile::exists(JournalPath(Path(QStringLiteral("follow.out")))));
        EXPECT_EQ(LocalRegister(registerFile, LocalRegisterAccess::Search).Summary().lookups, 35);
    }
}

// The next run starts after the last listed number, asks the empty numbers of the last run's end
// again, and writes the registrations issued since, and only those; a run with nothing issued
// since writes nothing.
TEST_F(FollowCommandTest, NextRunReadsFromTheLastListedNumberAndWritesTheNewOnes)
{
    const QStringList jsonl { "--gap", "5", "--all", "--format", "jsonl" };
    ASSERT_EQ(
        RunIssuing(Follow(QStringLiteral("first.jsonl"), QStringList { "--from", "1" } << jsonl)), ExitStatus::Done);

    Issue(42);
    EXPECT_EQ(RunIssuing(Follow(QStringLiteral("second.jsonl"), jsonl)), ExitStatus::Done) << errors.toStdString();
    ASSERT_EQ(addresses.size(), 12 + 5);
    EXPECT_EQ(FetchedNumber(0), Number(31));
    EXPECT_EQ(TestFiles::Contents(Path(QStringLiteral("second.jsonl"))),
        RangeWrites(31, 42, { "--all", "--format", "jsonl" }));

    EXPECT_EQ(RunIssuing(Follow(QStringLiteral("third.jsonl"), jsonl)), ExitStatus::Done);
    ASSERT_EQ(addresses.size(), 5);
    EXPECT_EQ(FetchedNumber(0), Number(43));
    EXPECT_EQ(TestFiles::Contents(Path(QStringLiteral("third.jsonl"))), QByteArray());
}

// Withdrawn numbers leave gaps shorter than --gap inside the issued ones: they are crossed. A gap
// of --gap numbers ends the run, and the next one starts after the last number before it.
TEST_F(FollowCommandTest, GapsShorterThanTheGapAreCrossed)
{
    std::vector<std::pair<int, int>> issued;
    for (int running = 1; running <= 40; ++running)
        if ((running < 10 || running > 13) && (running < 20 || running > 22))
            issued.emplace_back(running, running);
    ASSERT_TRUE(TestFiles::Write(Path(QStringLiteral("withdrawn.tsv")), RegisterTsv(issued)));
    RegisterSimulator withdrawn { { QStringLiteral("--data"), Path(QStringLiteral("withdrawn.tsv")) } };
    struct Case {
        const char *name;
        QString gap;
        qsizetype pagesRead;
        QString nextStart;
    };
    const Case cases[] = {
        { "gaps of 4 and 3 under a gap of 5", "5", 45, Number(41) },
        { "a gap of 4 under a gap of 4", "4", 13, Number(10) },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QString registerFile = Path(QStringLiteral("gap%1.sqlite3").arg(row.gap));
        const QStringList options { "--gap", row.gap, "--all", "--register", registerFile, "--service-base",
            withdrawn.ServiceBase() };
        EXPECT_EQ(Run(Follow(QStringLiteral("gaps.txt"), QStringList { "--from", "1" } << options)), ExitStatus::Done)
            << errors.toStdString();
        EXPECT_EQ(addresses.size(), row.pagesRead);
        EXPECT_EQ(Run(Follow(QStringLiteral("next.txt"), options)), ExitStatus::Done);
        EXPECT_EQ(FetchedNumber(0), row.nextStart);
    }
}

// A fixed value the local register has not seen listed needs --from; the options are checked
// before anything is fetched or written.
TEST_F(FollowCommandTest, BadFollowIsRefusedBeforeAnyFetch)
{
    struct Case {
        QStringList arguments;
        QString message;
    };
    const Case cases[] = {
        { { "follow", Fixed }, "give the first run its running number with --from N." },
        { { "follow", Fixed, "--from", "1000000" }, "--from takes a number from 0 to 999999, not '1000000'." },
        { { "follow", Fixed, "--from", "-1" }, "--from takes a number from 0 to 999999" },
        { { "follow", Fixed, "--from", "1", "--gap", "0" }, "--gap takes a number from 1 to 999999, not '0'." },
        { { "follow", Fixed, "--from", "1", "--no-register" }, "--no-register leaves out the local register" },
        { { "follow", Fixed, "--from", "1", "--skip-known" }, "Unknown option 'skip-known'." },
        { { "follow" }, "follow takes one FIXED." },
        { { "follow", Fixed, "--from", "1", "--resume" }, "--resume needs the -o FILE" },
        { { "range", Fixed, "1", "2", "--gap", "5" }, "Unknown option 'gap'." },
    };
    for (const Case &bad : cases) {
        SCOPED_TRACE(bad.arguments.join(u' ').toStdString());
        EXPECT_EQ(RunIssuing(bad.arguments), ExitStatus::Usage);
        EXPECT_TRUE(errors.contains(bad.message)) << errors.toStdString();
        EXPECT_TRUE(addresses.isEmpty());
        EXPECT_TRUE(output.isEmpty());
    }
}

// A stop is answered as in range: what was kept goes to FILE.partial, the journal keeps the pages,
// and --resume goes on from the journal's start, not from the local register that recorded the
// stopped run's pages since, to the file an uninterrupted run writes. A stop among the empty pages
// at the end counts the journal's empty pages towards the gap.
TEST_F(FollowCommandTest, StoppedFollowResumesToTheUninterruptedFile)
{
    const QStringList options { "--from", "1", "--gap", "5", "--all" };
    ASSERT_EQ(RunIssuing(Follow(QStringLiteral("whole.txt"), options) << "--register" << Path("whole.sqlite3")),
        ExitStatus::Done);
    const QByteArray whole = TestFiles::Contents(Path(QStringLiteral("whole.txt")));
    for (const int stopAtFetch : { 13, 33 }) {
        SCOPED_TRACE(stopAtFetch);
        const QString name = QStringLiteral("part%1.txt").arg(stopAtFetch);
        const QStringList arguments = Follow(name, options) << "--register" << Path(name + ".sqlite3");
        beforeFetch = [this, stopAtFetch](int fetch) {
            if (fetch == stopAtFetch)
                Stop();
        };
        EXPECT_EQ(RunIssuing(arguments), ExitStatus::Interrupted);
        EXPECT_TRUE(errors.contains(QStringLiteral("interrupted: the scan stopped after %1 pages;").arg(stopAtFetch)))
            << errors.toStdString();
        EXPECT_TRUE(whole.startsWith(TestFiles::Contents(PartialPath(Path(name)))));
        EXPECT_FALSE(QFile::exists(Path(name)));

        beforeFetch = nullptr;
        EXPECT_EQ(
            RunIssuing(Follow(name, { "--gap", "5", "--all", "--resume", "--register", Path(name + ".sqlite3") })),
            ExitStatus::Done)
            << errors.toStdString();
        ASSERT_EQ(addresses.size(), 35 - stopAtFetch);
        EXPECT_EQ(FetchedNumber(0), Number(stopAtFetch + 1));
        EXPECT_EQ(TestFiles::Contents(Path(name)), whole);
        EXPECT_FALSE(QFile::exists(JournalPath(Path(name))));
        EXPECT_FALSE(QFile::exists(PartialPath(Path(name))));
    }
}

// The numbers of a fixed value end at 999999: follow says so and names the fixed value that goes
// on, and a run after that reads nothing and says it again.
TEST_F(FollowCommandTest, EndOfTheFixedValuesNumbersIsTold)
{
    ASSERT_TRUE(TestFiles::Write(
        Path(QStringLiteral("end.tsv")), RegisterTsv({ { 999995, 1 }, { 999998, 2 }, { 999999, 3 } })));
    RegisterSimulator end { { QStringLiteral("--data"), Path(QStringLiteral("end.tsv")) } };
    const QStringList options { "--all", "--format", "jsonl", "--service-base", end.ServiceBase() };
    const QString told = QStringLiteral("2013SR0999999 is the last number that 2013SR0 forms; the year's numbers go on "
                                        "with 2013SR1: run follow 2013SR1 --from 0.");

    EXPECT_EQ(Run(Follow(QStringLiteral("end.jsonl"), QStringList { "--from", "999990" } << options)), ExitStatus::Done)
        << errors.toStdString();
    EXPECT_EQ(addresses.size(), 10);
    EXPECT_EQ(TestFiles::Contents(Path(QStringLiteral("end.jsonl"))).count('\n'), 3);
    EXPECT_TRUE(errors.contains(told)) << errors.toStdString();

    EXPECT_EQ(Run(Follow(QStringLiteral("after.jsonl"), options)), ExitStatus::Done) << errors.toStdString();
    EXPECT_TRUE(addresses.isEmpty());
    EXPECT_EQ(TestFiles::Contents(Path(QStringLiteral("after.jsonl"))), QByteArray());
    EXPECT_TRUE(errors.contains(told)) << errors.toStdString();
}

} // namespace
