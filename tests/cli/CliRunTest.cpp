// tallimar-cli's library in-process against the register simulator: its exports compared byte for
// byte with the window's for the same pages, interrupted and resumed scans, retries and failures,
// and command lines that are refused before anything is fetched or written.
#include "cli/CliRun.h"

#include "base/CodePage.h"
#include "base/files/WriteBarriers.h"
#include "cli/CliRunner.h"
#include "cli/SpecialFiles.h"
#include "queries/FakeForm.h"
#include "queries/HolderQuery.h"
#include "queries/RangeQuery.h"
#include "records/LocalRegister.h"
#include "records/LocalRegisterFile.h"
#include "records/Sqlite.h"
#include "register/HttpClient.h"
#include "register/transport/SocketErrors.h"
#include "scans/ScanFiles.h"
#include "scans/ScanJournal.h"
#include "support/QtPrinters.h"
#include "support/RegisterSimulator.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <set>

namespace
{

using namespace std::chrono_literals;

const QString Fixed = QStringLiteral("2013SR0");

class CliRunTest : public CliRunner
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QStringList RangeArguments(int start, int end, const QString &outputName) const
    {
        return { QStringLiteral("range"), Fixed, QString::number(start), QString::number(end), QStringLiteral("-o"),
            Path(outputName) };
    }

    // The window's range query over the same pages: the file it saves and the lines it lists.
    QByteArray WindowRangeExport(int start, int end, QStringList *listed = nullptr)
    {
        FakeForm form;
        form.fields = { { FormOperations::Field::Edtc, Fixed }, { FormOperations::Field::Edtb, QString::number(start) },
            { FormOperations::Field::Edte, QString::number(end) } };
        form.answerYes = true;
        form.saveFileName = Path(QStringLiteral("window.txt"));
        HttpClient client;
        QStringList noLst;
        RunRangeQuery(
            form, noLst, { client, simulator.ServiceBase(), Path(QStringLiteral("cfg.ini")), CodePage::Gbk, [] {} });
        if (listed)
            *listed = form.listLines;
        return TestFiles::Contents(*form.saveFileName);
    }

    QByteArray WindowHolderExport(const QString &holder)
    {
        FakeForm form;
        form.fields = { { FormOperations::Field::LabeledEdit1, holder } };
        form.answerYes = true;
        form.saveFileName = Path(QStringLiteral("window-holder.txt"));
        HttpClient client;
        RunHolderQuery(
            form, { client, simulator.ServiceBase(), Path(QStringLiteral("cfg.ini")), CodePage::Gbk, [] {} });
        return TestFiles::Contents(*form.saveFileName);
    }

    // The pages of the journal beside the output, after its first line.
    qsizetype JournalPages(const QString &outputName) const
    {
        return TestFiles::Contents(JournalPath(Path(outputName))).count('\n') - 1;
    }
};

TEST_F(CliRunTest, RangeExportIsTheWindowsFileByteForByte)
{
    const QByteArray window = WindowRangeExport(1, 24);
    ASSERT_FALSE(window.isEmpty());

    EXPECT_EQ(Run(RangeArguments(1, 24, QStringLiteral("cli.txt"))), ExitStatus::Done) << errors.toStdString();
    EXPECT_EQ(TestFiles::Contents(Path(QStringLiteral("cli.txt"))), window);
    EXPECT_TRUE(output.isEmpty());
    // A complete scan leaves no journal; every page is followed by the pause.
    EXPECT_FALSE(QFile::exists(JournalPath(Path(QStringLiteral("cli.txt")))));
    EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>(24, 1000ms));

    // Without -o the same bytes go to standard output.
    EXPECT_EQ(Run({ QStringLiteral("range"), Fixed, QStringLiteral("1"), QStringLiteral("24"),
                  QStringLiteral("--pause"), QStringLiteral("1500") }),
        ExitStatus::Done);
    EXPECT_EQ(output, window);
    EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>(24, 1500ms));
}

TEST_F(CliRunTest, AllWritesWhatTheWindowLists)
{
    QStringList listed;
    WindowRangeExport(60560, 60575, &listed);
    ASSERT_EQ(listed.size(), 16);

    EXPECT_EQ(
        Run(RangeArguments(60560, 60575, QStringLiteral("all.txt")) << QStringLiteral("--all")), ExitStatus::Done);
    EXPECT_EQ(TestFiles::Contents(Path(QStringLiteral("all.txt"))),
        ToCodePage(listed.join(QStringLiteral("\r\n")) + "\r\n", CodePage::Gbk));
}

TEST_F(CliRunTest, HolderReportIsTheWindowsFileByteForByte)
{
    for (const QString &holder :
        { QStringLiteral("香港華訊網絡科技有限公司"), QStringLiteral("Northwind Software Co., Ltd."),
            QString::fromStdString(SimulatedRegister().front().holder) }) {
        const QByteArray window = WindowHolderExport(holder);
        ASSERT_FALSE(window.isEmpty()) << holder.toStdString();
        EXPECT_EQ(Run({ QStringLiteral("holder"), holder, QStringLiteral("-o"), Path(QStringLiteral("holder.txt")) }),
            ExitStatus::Done)
            << errors.toStdString();
        EXPECT_EQ(TestFiles::Contents(Path(QStringLiteral("holder.txt"))), window) << holder.toStdString();
    }
}

// An interruption after the page in flight: the entries so far are written and the journal holds
// every finished page; --resume fetches only the pages after them and ends with the file an
// uninterrupted run writes.
TEST_F(CliRunTest, InterruptedScanResumesToTheUninterruptedFile)
{
    ASSERT_EQ(Run(RangeArguments(1, 30, QStringLiteral("whole.txt"))), ExitStatus::Done);
    const QByteArray whole = TestFiles::Contents(Path(QStringLiteral("whole.txt")));

    for (const int stopAtPage : { 1, 13, 29 }) {
        SCOPED_TRACE(stopAtPage);
        const QString name = QStringLiteral("part%1.txt").arg(stopAtPage);
        beforeFetch = [this, stopAtPage](int fetch) {
            if (fetch == stopAtPage)
                Stop();
        };
        EXPECT_EQ(Run(RangeArguments(1, 30, name)), ExitStatus::Interrupted);
        EXPECT_EQ(addresses.size(), stopAtPage);
        EXPECT_EQ(JournalPages(name), stopAtPage);
        EXPECT_TRUE(errors.contains(QStringLiteral("--resume"))) << errors.toStdString();
        EXPECT_TRUE(whole.startsWith(TestFiles::Contents(PartialPath(Path(name)))));
        EXPECT_FALSE(QFile::exists(Path(name)));

        beforeFetch = nullptr;
        EXPECT_EQ(Run(RangeArguments(1, 30, name) << QStringLiteral("--resume")), ExitStatus::Done)
            << errors.toStdString();
        EXPECT_EQ(addresses.size(), 30 - stopAtPage);
        EXPECT_TRUE(
            addresses.first().contains(QStringLiteral("2013SR0%1").arg(stopAtPage + 1, 6, 10, QLatin1Char('0'))));
        EXPECT_EQ(TestFiles::Contents(Path(name)), whole);
        EXPECT_FALSE(QFile::exists(JournalPath(Path(name))));
        EXPECT_FALSE(QFile::exists(PartialPath(Path(name))));
    }
}

// A run that does not complete leaves the output as it was, also where there was none, and writes
// what it kept beside it to FILE.partial; the run that completes writes the output and removes the
// partial output.
TEST_F(CliRunTest, IncompleteRunLeavesTheOutputAsItWas)
{
    struct Case {
        const char *name;
        bool outputExisted;
        int endAtFetch;
        bool interrupt;
        int status;
    };
    const Case cases[] = {
        { "503 at the first page over a good file", true, 1, false, ExitStatus::Failure },
        { "503 at page 10, no file before", false, 10, false, ExitStatus::Failure },
        { "interrupted at page 10 over a good file", true, 10, true, ExitStatus::Interrupted },
        { "interrupted at the first page, no file before", false, 1, true, ExitStatus::Interrupted },
    };
    ASSERT_EQ(Run(RangeArguments(1, 12, QStringLiteral("whole.txt"))), ExitStatus::Done);
    const QByteArray whole = TestFiles::Contents(Path(QStringLiteral("whole.txt")));
    const QByteArray good("a complete earlier run\r\n");
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QString name = QStringLiteral("out%1.txt").arg(&row - cases);
        const QString partial = PartialPath(Path(name));
        if (row.outputExisted) {
            ASSERT_TRUE(TestFiles::Write(Path(name), good));
        }
        beforeFetch = [this, &row](int fetch) {
            if (fetch < row.endAtFetch)
                return;
            if (!row.interrupt)
                throw TallimarError(QStringLiteral("HTTP/1.1 503 Service Unavailable."));
            Stop();
        };
        EXPECT_EQ(Run(RangeArguments(1, 12, name)), row.status);
        EXPECT_EQ(TestFiles::Contents(Path(name)), row.outputExisted ? good : TestFiles::NoFile);
        EXPECT_TRUE(QFile::exists(partial));
        EXPECT_TRUE(whole.startsWith(TestFiles::Contents(partial)));
        EXPECT_EQ(TestFiles::Contents(partial).isEmpty(), row.endAtFetch == 1 && !row.interrupt);
        EXPECT_TRUE(errors.contains(QStringLiteral("written to %1.").arg(QDir::toNativeSeparators(partial))))
            << errors.toStdString();

        beforeFetch = nullptr;
        EXPECT_EQ(Run(RangeArguments(1, 12, name) << QStringLiteral("--resume")), ExitStatus::Done);
        EXPECT_EQ(TestFiles::Contents(Path(name)), whole);
        EXPECT_FALSE(QFile::exists(partial));
        EXPECT_FALSE(QFile::exists(JournalPath(Path(name))));
    }
}

// Every replacement of a run holds off a second request to stop, which would otherwise leave the
// replacement's temporary file beside its target: the journal's start, the partial output, the
// output.
TEST_F(CliRunTest, ReplacementsHoldOffAStopAtOnce)
{
    beforeFetch = [this](int fetch) {
        if (fetch == 3)
            Stop();
    };
    ASSERT_EQ(Run(RangeArguments(1, 6, QStringLiteral("out.txt"))), ExitStatus::Interrupted);
    EXPECT_EQ(madeWhileHeld, (QStringList { "out.txt.journal", "out.txt.partial" }));
    beforeFetch = nullptr;
    ASSERT_EQ(Run(RangeArguments(1, 6, QStringLiteral("out.txt")) << QStringLiteral("--resume")), ExitStatus::Done);
    EXPECT_EQ(madeWhileHeld, QStringList { "out.txt" });
    ASSERT_EQ(Run({ QStringLiteral("holder"), QStringLiteral("Northwind"), QStringLiteral("-o"),
                  Path(QStringLiteral("holder.txt")) }),
        ExitStatus::Done);
    EXPECT_EQ(madeWhileHeld, QStringList { "holder.txt" });
}

// A stop asked for while the last page is in flight comes too late to stop anything.
TEST_F(CliRunTest, StopDuringTheLastPageCompletesTheScan)
{
    beforeFetch = [this](int fetch) {
        if (fetch == 5)
            Stop();
    };
    EXPECT_EQ(Run(RangeArguments(1, 5, QStringLiteral("out.txt"))), ExitStatus::Done);
    EXPECT_FALSE(QFile::exists(JournalPath(Path(QStringLiteral("out.txt")))));
}

// A journal whose last line was cut by a lost process or a power cut: that line alone is dropped
// and its page fetched again.
TEST_F(CliRunTest, CutJournalLineIsDroppedAndItsPageFetchedAgain)
{
    ASSERT_EQ(Run(RangeArguments(1, 20, QStringLiteral("whole.txt"))), ExitStatus::Done);
    beforeFetch = [this](int fetch) {
        if (fetch == 8)
            Stop();
    };
    ASSERT_EQ(Run(RangeArguments(1, 20, QStringLiteral("out.txt"))), ExitStatus::Interrupted);
    beforeFetch = nullptr;
    const QString journal = JournalPath(Path(QStringLiteral("out.txt")));
    QByteArray bytes = TestFiles::Contents(journal);
    bytes.chop(9);
    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_EQ(JournalPages(QStringLiteral("out.txt")), 7);

    EXPECT_EQ(Run(RangeArguments(1, 20, QStringLiteral("out.txt")) << QStringLiteral("--resume")), ExitStatus::Done);
    EXPECT_TRUE(errors.contains(QStringLiteral("cut off"))) << errors.toStdString();
    EXPECT_EQ(addresses.size(), 13);
    EXPECT_EQ(
        TestFiles::Contents(Path(QStringLiteral("out.txt"))), TestFiles::Contents(Path(QStringLiteral("whole.txt"))));
}

TEST_F(CliRunTest, TransientFailureIsTriedAgainAfterAWait)
{
    ASSERT_EQ(Run(RangeArguments(1, 6, QStringLiteral("whole.txt"))), ExitStatus::Done);
    bool failed = false;
    beforeFetch = [&failed](int fetch) {
        if (fetch == 3 && !std::exchange(failed, true))
            throw SocketError(10054, QStringLiteral("Connection reset by peer."));
    };
    EXPECT_EQ(Run(RangeArguments(1, 6, QStringLiteral("out.txt"))), ExitStatus::Done);
    EXPECT_EQ(addresses.size(), 7);
    EXPECT_EQ(addresses.at(2), addresses.at(3));
    EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds> { 1s, 1s, 5s, 1s, 1s, 1s, 1s }));
    EXPECT_TRUE(
        errors.contains(QStringLiteral("Fetching 2013SR0000003 failed: Socket Error # 10054 Connection reset by "
                                       "peer.; trying again in 5 s (retry 1 of 3).")))
        << errors.toStdString();
    EXPECT_EQ(
        TestFiles::Contents(Path(QStringLiteral("out.txt"))), TestFiles::Contents(Path(QStringLiteral("whole.txt"))));
}

// A failure that retries do not mend ends the scan as an interruption does, with exit status 1:
// the entries so far written, the journal kept for --resume.
TEST_F(CliRunTest, FailureEndsTheScanWithTheJournalKept)
{
    struct Case {
        const char *name;
        std::function<void()> fail;
        std::vector<std::chrono::milliseconds> waits;
        QString message;
    };
    const Case cases[] = {
        { "tries spent", [] { throw SocketError(10061, QStringLiteral("Connection refused.")); },
            { 1s, 1s, 5s, 30s, 2min },
            QStringLiteral("Fetching 2013SR0000003 failed: Socket Error # 10061 Connection refused.") },
        { "read timed out", [] { throw ReadTimedOutError(); }, { 1s, 1s, 5s, 30s, 2min },
            QStringLiteral("Fetching 2013SR0000003 failed: Read timed out.") },
        { "HTTP status, not retried", [] { throw TallimarError(QStringLiteral("HTTP/1.1 503 Service Unavailable.")); },
            { 1s, 1s }, QStringLiteral("Fetching 2013SR0000003 failed: HTTP/1.1 503 Service Unavailable.") },
    };
    ASSERT_EQ(Run(RangeArguments(1, 6, QStringLiteral("whole.txt"))), ExitStatus::Done);
    for (const Case &failure : cases) {
        SCOPED_TRACE(failure.name);
        QFile::remove(JournalPath(Path(QStringLiteral("out.txt"))));
        beforeFetch = [&failure](int fetch) {
            if (fetch >= 3)
                failure.fail();
        };
        EXPECT_EQ(Run(RangeArguments(1, 6, QStringLiteral("out.txt"))), ExitStatus::Failure);
        EXPECT_EQ(waits, failure.waits);
        EXPECT_TRUE(errors.contains(failure.message)) << errors.toStdString();
        EXPECT_EQ(JournalPages(QStringLiteral("out.txt")), 2);
        EXPECT_TRUE(QFile::exists(PartialPath(Path(QStringLiteral("out.txt")))));

        beforeFetch = nullptr;
        EXPECT_EQ(Run(RangeArguments(1, 6, QStringLiteral("out.txt")) << QStringLiteral("--resume")), ExitStatus::Done);
        EXPECT_EQ(addresses.size(), 4);
        EXPECT_EQ(TestFiles::Contents(Path(QStringLiteral("out.txt"))),
            TestFiles::Contents(Path(QStringLiteral("whole.txt"))));
    }
}

// A journal that cannot take the next page (the disk is full) ends the scan as a failed fetch
// ends it: the output as it was, what was kept in FILE.partial, the journal kept for --resume.
TEST_F(CliRunTest, JournalThatCannotBeWrittenEndsTheScanAsAFailedFetchDoes)
{
    const QStringList scan
        = { "range", Fixed, "60560", "60571", "--all", "--no-register", "-q", "-o", Path("out.txt") };
    ASSERT_EQ(Run(QStringList(scan).replaceInStrings(QStringLiteral("out.txt"), QStringLiteral("whole.txt"))),
        ExitStatus::Done);
    const QByteArray whole = TestFiles::Contents(Path("whole.txt"));
    const ScanIdentity identity { Fixed, { 60560, 60571 }, simulator.ServiceBase() };
    {
        // Room for the journal's first line and a few pages, not for all twelve.
        const WriteBarriers::FileSizeLimit limit(JournalHeader(identity).size() + 400);
        if (!limit.Holds())
            GTEST_SKIP() << limit.Why().toStdString();
        EXPECT_EQ(Run(scan), ExitStatus::Failure);
    }
    EXPECT_TRUE(errors.contains(QStringLiteral("Stream write error"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QDir::toNativeSeparators(PartialPath(Path("out.txt"))))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(Path("out.txt")));
    const QByteArray partial = TestFiles::Contents(PartialPath(Path("out.txt")));
    EXPECT_NE(partial, TestFiles::NoFile);
    EXPECT_FALSE(partial.isEmpty());
    EXPECT_TRUE(whole.startsWith(partial));
    EXPECT_LT(addresses.size(), 12);
    EXPECT_EQ(Run(QStringList(scan) << "--resume"), ExitStatus::Done) << errors.toStdString();
    EXPECT_EQ(TestFiles::Contents(Path("out.txt")), whole);
}

// Bad input is refused with a message before anything is fetched, and nothing is written.
TEST_F(CliRunTest, BadInputIsRefusedAndWritesNothing)
{
    struct Case {
        QStringList arguments;
        int status;
        QString message;
    };
    const QString out = Path(QStringLiteral("out.txt"));
    const Case cases[] = {
        { { "range", Fixed, "25", "24", "-o", out }, ExitStatus::Usage, "tallimar-cli: 开始不能大于结束\n" },
        { { "range", Fixed, "1", "2x", "-o", out }, ExitStatus::Usage,
            "tallimar-cli: '2x' is not a valid integer value\n" },
        // Both values wrong: the window names the end's text.
        { { "range", Fixed, "a", "b", "-o", out }, ExitStatus::Usage,
            "tallimar-cli: 'b' is not a valid integer value\n" },
        { { "range", Fixed, "1", "2", "--speed", "9" }, ExitStatus::Usage, "Unknown option 'speed'." },
        { { "range", Fixed, "1", "2", "--pause", "999" }, ExitStatus::Usage, "--pause 999 is shorter than 1000 ms" },
        { { "range", Fixed, "1", "2", "--pause", "86400001" }, ExitStatus::Usage,
            "--pause 86400001 is longer than a day (86400000 ms)" },
        { { "range", Fixed, "1", "2", "--pause", "10000000000000" }, ExitStatus::Usage,
            "--pause 10000000000000 is longer than a day" },
        { { "range", Fixed, "1", "2", "--pause", "999-3000" }, ExitStatus::Usage,
            "--pause 999 is shorter than 1000 ms" },
        { { "range", Fixed, "1", "2", "--pause", "1000-86400001" }, ExitStatus::Usage,
            "--pause 86400001 is longer than a day" },
        { { "range", Fixed, "1", "2", "--pause", "3000-1000" }, ExitStatus::Usage,
            "--pause 3000-1000 names its longer pause first" },
        { { "range", Fixed, "1", "2", "--pause", "1000-" }, ExitStatus::Usage,
            "--pause takes a number of milliseconds" },
        { { "range", Fixed, "1", "2", "--format", "xml" }, ExitStatus::Usage,
            "--format must be text, csv, jsonl or xlsx" },
        // A workbook is a file: without -o it is refused, whichever command would write it.
        { { "range", Fixed, "1", "2", "--format", "xlsx" }, ExitStatus::Usage,
            "tallimar-cli: --format xlsx needs -o FILE: a workbook is a file, not a stream.\n"
            "Try 'tallimar-cli --help'.\n" },
        { { "holder", "x", "--format", "xlsx" }, ExitStatus::Usage, "--format xlsx needs -o FILE" },
        { { "search", "x", "--format", "xlsx" }, ExitStatus::Usage, "--format xlsx needs -o FILE" },
        { { "range", Fixed, "1", "2", "--resume" }, ExitStatus::Usage, "--resume needs the -o FILE" },
        { { "range", Fixed, "1" }, ExitStatus::Usage, "range takes FIXED START END." },
        // Each command owns its options: one it has no use for is unknown to it.
        { { "holder", "x", "--all" }, ExitStatus::Usage,
            "tallimar-cli: Unknown option 'all'.\nTry 'tallimar-cli --help'.\n" },
        { { "holder", "x", "--resume" }, ExitStatus::Usage,
            "--resume continues a holder lookup of --names-from FILE; one NAME has no journal." },
        { { "holder", "x", "--names-from", Path("names.txt") }, ExitStatus::Usage,
            "holder takes one NAME or --names-from FILE, not both." },
        { { "holder" }, ExitStatus::Usage, "holder takes one NAME." },
        { { "holder", "--names-from", Path("names.txt"), "--resume" }, ExitStatus::Usage,
            "--resume needs the -o FILE" },
        { { "holder", "--names-from", Path("missing.txt") }, ExitStatus::Failure, "Cannot read the list of names" },
        { { "holder", "x", "-q" }, ExitStatus::Usage, "Unknown option 'q'." },
        { { "register", "--format", "csv", "--pause", "5000", "--quiet" }, ExitStatus::Usage,
            "Unknown options: format, pause, quiet." },
        { { "register", "import", "x.jsonl", "-o", out }, ExitStatus::Usage, "Unknown option 'o'." },
        { { "search", "--pause", "5000" }, ExitStatus::Usage, "Unknown option 'pause'." },
        { { "search", "x", "--service-base", "http://x" }, ExitStatus::Usage, "Unknown option 'service-base'." },
        { { "range", Fixed, "1", "2", "--holder", "x" }, ExitStatus::Usage, "Unknown option 'holder'." },
        { { "find", "x" }, ExitStatus::Usage, "unknown command 'find': range, holder, follow, search or register." },
        { { "range", Fixed, "1", "2", "--service-base", "ftp://x" }, ExitStatus::Usage, "--service-base must be" },
        { { "range", Fixed, "1", "2", "-o", Path("missing/out.txt") }, ExitStatus::Failure,
            "The output folder " + QDir::toNativeSeparators(Path("missing")) + " does not exist." },
        { { "holder", "x", "-o", dir.path() }, ExitStatus::Failure, "is a folder." },
    };
    for (const Case &bad : cases) {
        SCOPED_TRACE(bad.arguments.join(u' ').toStdString());
        EXPECT_EQ(Run(bad.arguments), bad.status);
        EXPECT_TRUE(errors.contains(bad.message)) << errors.toStdString();
        EXPECT_TRUE(addresses.isEmpty());
        EXPECT_TRUE(output.isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
}

// --pause LEAST-MOST: after every page of a range scan and of a holder's pages, a pause between the
// two, not one fixed beat.
TEST_F(CliRunTest, PauseBetweenTwoBoundsVaries)
{
    for (const QStringList &command :
        { QStringList { "range", Fixed, "1", "30", "-q" }, QStringList { "holder", "北京", "--all-pages" } }) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        ASSERT_EQ(Run(QStringList(command) << "--pause"
                                           << "1000-3000"
                                           << "--no-register"),
            ExitStatus::Done)
            << errors.toStdString();
        ASSERT_GE(waits.size(), 5U);
        std::set<qint64> seen;
        for (const std::chrono::milliseconds wait : waits) {
            EXPECT_GE(wait, 1000ms);
            EXPECT_LE(wait, 3000ms);
            seen.insert(wait.count());
        }
        EXPECT_GT(seen.size(), 1U);
    }
}

// A pause of a day is the longest there is; it is taken as given.
TEST_F(CliRunTest, PauseOfADayIsTaken)
{
    EXPECT_EQ(Run({ QStringLiteral("range"), Fixed, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("--pause"),
                  QStringLiteral("86400000") }),
        ExitStatus::Done);
    EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>(2, 24h));
}

// Targets that the final replacement would refuse are refused before anything is fetched, with the
// replacement's own test: a file without write permission (also for root, whom the system would
// let write it), a device or a pipe, and names Windows takes for devices on every platform. Only
// the files that were there stay.
TEST_F(CliRunTest, TargetsTheReplacementRefusesAreRefusedAtOnce)
{
    struct Case {
        const char *name;
        QString output;
        QString message;
        // The holder query keeps no partial output.
        bool rangeOnly = false;
    };
    const QString redirect = QStringLiteral(": leave out -o and redirect standard output instead.");
    const auto deviceName = [&](const QString &name) {
        return QStringLiteral("The output name %1 is a device name (CON, NUL, COM1 and the like), not a file name")
                   .arg(name)
            + redirect;
    };
    const auto deviceOrPipe = [&](const QString &path) {
        return QStringLiteral("The output %1 is a device or a pipe, not a file").arg(QDir::toNativeSeparators(path))
            + redirect;
    };
    const auto refused = [](const QString &path) {
        return QStringLiteral("Cannot create file \"%1\".").arg(QDir::toNativeSeparators(path));
    };
    ASSERT_TRUE(TestFiles::Write(Path(QStringLiteral("readonly.txt")), "kept"));
    ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("readonly.txt")), QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_TRUE(TestFiles::Write(PartialPath(Path(QStringLiteral("out.txt"))), "kept"));
    ASSERT_TRUE(QFile::setPermissions(PartialPath(Path(QStringLiteral("out.txt"))), QFile::ReadOwner));
    std::vector<Case> cases = {
        { "NUL", Path(QStringLiteral("NUL")), deviceName(QStringLiteral("NUL")) },
        { "con.txt", Path(QStringLiteral("con.txt")), deviceName(QStringLiteral("con.txt")) },
        { "COM1.tar.gz", Path(QStringLiteral("COM1.tar.gz")), deviceName(QStringLiteral("COM1.tar.gz")) },
        { "Lpt3 with a dot", Path(QStringLiteral("Lpt3.")), deviceName(QStringLiteral("Lpt3.")) },
        { "read-only file", Path(QStringLiteral("readonly.txt")), refused(Path(QStringLiteral("readonly.txt"))) },
        { "read-only partial output", Path(QStringLiteral("out.txt")),
            refused(PartialPath(Path(QStringLiteral("out.txt")))), true },
    };
    if (const std::optional<QString> device = DiscardingDevice())
        cases.push_back({ "device", *device, deviceOrPipe(*device) });
    if (MakeNamedPipe(Path(QStringLiteral("pipe"))))
        cases.push_back({ "named pipe", Path(QStringLiteral("pipe")), deviceOrPipe(Path(QStringLiteral("pipe"))) });
    const QStringList entries = Entries();
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Run({ QStringLiteral("range"), Fixed, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("-o"),
                      row.output }),
            ExitStatus::Failure);
        EXPECT_TRUE(errors.contains(row.message)) << errors.toStdString();
        EXPECT_TRUE(addresses.isEmpty());
        EXPECT_EQ(Entries(), entries);
        if (row.rangeOnly)
            continue;
        EXPECT_EQ(Run({ QStringLiteral("holder"), QStringLiteral("x"), QStringLiteral("-o"), row.output }),
            ExitStatus::Failure);
        EXPECT_TRUE(errors.contains(row.message)) << errors.toStdString();
        EXPECT_TRUE(addresses.isEmpty());
    }
    EXPECT_EQ(TestFiles::Contents(Path(QStringLiteral("readonly.txt"))), "kept");
}

// A journal left by another scan, or by this one without --resume, is never overwritten.
TEST_F(CliRunTest, ForeignOrUnresumedJournalIsLeftAlone)
{
    beforeFetch = [this](int fetch) {
        if (fetch == 2)
            Stop();
    };
    ASSERT_EQ(Run(RangeArguments(1, 5, QStringLiteral("out.txt"))), ExitStatus::Interrupted);
    beforeFetch = nullptr;
    const QByteArray journal = TestFiles::Contents(JournalPath(Path(QStringLiteral("out.txt"))));

    EXPECT_EQ(Run(RangeArguments(1, 5, QStringLiteral("out.txt"))), ExitStatus::Usage);
    EXPECT_TRUE(errors.contains(QStringLiteral("Continue that scan with --resume"))) << errors.toStdString();
    EXPECT_EQ(Run(RangeArguments(1, 6, QStringLiteral("out.txt")) << QStringLiteral("--resume")), ExitStatus::Usage);
    EXPECT_TRUE(errors.contains(QStringLiteral("belongs to another scan (range 2013SR0 1 5"))) << errors.toStdString();
    EXPECT_TRUE(addresses.isEmpty());
    EXPECT_EQ(TestFiles::Contents(JournalPath(Path(QStringLiteral("out.txt")))), journal);
}

} // namespace

namespace
{

// The lookups of a scan, made days ago from the service base, written into the local register as
// a scan of that time would have left them.
void RecordLookups(const QString &registerPath, const QString &serviceBase, int start, int end, int daysAgo)
{
    LocalRegister local(registerPath, LocalRegisterAccess::Record);
    for (int number = start; number <= end; ++number) {
        const QString registrationNumber = QStringLiteral("2013SR0%1").arg(number, 6, 10, QLatin1Char('0'));
        const RegisterSim::Registration *registration = SimulatedRegistration(registrationNumber);
        local.Record(NumberLookupPage { serviceBase, QDateTime::currentDateTimeUtc().addDays(-daysAgo),
            registrationNumber, registration ? std::optional(SimulatedHolderCell(*registration)) : std::nullopt, {} });
    }
}

// --skip-known answers the numbers the local register has looked up, listed or not, without a
// request or a pause, and writes what a fetched scan writes, in every format.
TEST_F(CliRunTest, SkipKnownWritesTheFetchedScanWithoutARequest)
{
    // 5995..6000 are registrations; 6001..6010 list nothing.
    const QStringList formats[] = { {}, { "--all" }, { "--format", "csv", "--all" }, { "--format", "jsonl" } };
    for (const QStringList &format : formats) {
        SCOPED_TRACE(format.join(u' ').toStdString());
        ASSERT_EQ(Run(RangeArguments(5995, 6010, QStringLiteral("fetched")) << format), ExitStatus::Done);
        ASSERT_EQ(addresses.size(), 16);
        EXPECT_EQ(
            Run(RangeArguments(5995, 6010, QStringLiteral("known")) << format << "--skip-known"), ExitStatus::Done)
            << errors.toStdString();
        EXPECT_TRUE(addresses.isEmpty());
        EXPECT_TRUE(waits.empty());
        EXPECT_EQ(
            TestFiles::Contents(Path(QStringLiteral("known"))), TestFiles::Contents(Path(QStringLiteral("fetched"))));
    }
}

// Lookups from another service base, or older than --known-within, are not trusted: those pages are
// fetched, and recorded anew.
TEST_F(CliRunTest, SkipKnownTrustsOnlyLookupsOfTheServiceBaseAndTime)
{
    struct Case {
        const char *name;
        bool sameServiceBase;
        int daysAgo;
        QStringList options;
        qsizetype fetched;
    };
    const Case cases[] = {
        { "another service base", false, 0, { "--skip-known" }, 10 },
        { "the same service base", true, 0, { "--skip-known" }, 0 },
        { "older than --known-within", true, 10, { "--skip-known", "--known-within", "5" }, 10 },
        { "within --known-within", true, 10, { "--skip-known", "--known-within", "11" }, 0 },
        { "without --skip-known", true, 0, {}, 10 },
    };
    ASSERT_EQ(
        Run(RangeArguments(60560, 60569, QStringLiteral("fetched.txt")) << "--register" << Path("fetched.sqlite3")),
        ExitStatus::Done);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QString registerFile = Path(QStringLiteral("%1.sqlite3").arg(&row - cases));
        RecordLookups(registerFile,
            row.sameServiceBase ? simulator.ServiceBase() : QStringLiteral("http://other.example"), 60560, 60569,
            row.daysAgo);
        EXPECT_EQ(Run(RangeArguments(60560, 60569, QStringLiteral("known.txt"))
                      << row.options << "--register" << registerFile),
            ExitStatus::Done)
            << errors.toStdString();
        EXPECT_EQ(addresses.size(), row.fetched);
        EXPECT_EQ(TestFiles::Contents(Path(QStringLiteral("known.txt"))),
            TestFiles::Contents(Path(QStringLiteral("fetched.txt"))));
        EXPECT_EQ(LocalRegister(registerFile, LocalRegisterAccess::Search).Summary().lookups, 10 + row.fetched);
    }
}

// A scan with --skip-known that is interrupted goes on with --resume as any other: the known
// pages in the journal too, and the file the uninterrupted scan writes.
TEST_F(CliRunTest, SkipKnownResumesWithTheJournal)
{
    ASSERT_EQ(Run(RangeArguments(1, 20, QStringLiteral("whole.txt"))), ExitStatus::Done);
    RecordLookups(Path("half.sqlite3"), simulator.ServiceBase(), 1, 10, 0);
    const QStringList arguments = RangeArguments(1, 20, QStringLiteral("out.txt"))
        << "--skip-known"
        << "--register" << Path("half.sqlite3");
    beforeFetch = [this](int fetch) {
        if (fetch == 3)
            Stop();
    };
    ASSERT_EQ(Run(arguments), ExitStatus::Interrupted);
    EXPECT_EQ(JournalPages(QStringLiteral("out.txt")), 13);
    beforeFetch = nullptr;
    EXPECT_EQ(Run(QStringList(arguments) << "--resume"), ExitStatus::Done) << errors.toStdString();
    EXPECT_EQ(addresses.size(), 7);
    EXPECT_EQ(
        TestFiles::Contents(Path(QStringLiteral("out.txt"))), TestFiles::Contents(Path(QStringLiteral("whole.txt"))));
}

const char RefusalTrigger[] = "refused_lookup";
// What the refusal gives as its cause, in SQLite's words for a failing medium.
const char RefusalCause[] = "disk I/O error";

// The local register refuses to record the lookup of one number, as a full disk or a failing
// medium refuses a write: through a trigger of SQLite's own, which the run's connection meets
// inside its transaction, and which no file permission decides (the tests run as root). The
// register is created where there is none, as a run creates it.
void RefuseLookupOf(const QString &registerPath, const QString &registrationNumber)
{
    const QString trigger = QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON lookups "
                                           "WHEN NEW.registration_number = '%2' BEGIN SELECT RAISE(ABORT, '%3'); END")
                                .arg(QLatin1String(RefusalTrigger), registrationNumber, QLatin1String(RefusalCause));
    OpenLocalRegisterFile(registerPath, LocalRegisterAccess::Record, FileStorage {})
        ->Execute(trigger.toUtf8().constData());
}

void RecordAgain(const QString &registerPath)
{
    OpenLocalRegisterFile(registerPath, LocalRegisterAccess::Record, FileStorage {})
        ->Execute(QByteArray("DROP TRIGGER ") + RefusalTrigger);
}

// A page that the local register cannot record ends the scan as a failed fetch ends it: the
// journal, written first, keeps that page, the output stays as it was and FILE.partial holds the
// entries so far. --resume with a working register goes on after the page, records the pages it
// fetches and ends with the uninterrupted scan's file.
TEST_F(CliRunTest, RecordingFailureEndsTheScanAndResumeCompletesIt)
{
    const QString out = Path(QStringLiteral("out.txt"));
    const auto scan = [&](int end, const QString &output) {
        return RangeArguments(1, end, output) << QStringList { "--all", "-q" };
    };
    ASSERT_EQ(Run(scan(5, QStringLiteral("whole.txt")) << "--no-register"), ExitStatus::Done);
    ASSERT_EQ(Run(scan(3, QStringLiteral("three.txt")) << "--no-register"), ExitStatus::Done);
    const QByteArray whole = TestFiles::Contents(Path(QStringLiteral("whole.txt")));
    ASSERT_NE(TestFiles::Contents(Path(QStringLiteral("three.txt"))), whole);
    const auto numbers = [](int first, int last) {
        QStringList listed;
        for (int number = first; number <= last; ++number)
            listed << QStringLiteral("2013SR0%1").arg(number, 6, 10, QLatin1Char('0'));
        return listed;
    };
    const auto recorded = [&] {
        LocalRegister local(registerPath, LocalRegisterAccess::Search);
        QStringList known;
        for (const QString &number : numbers(1, 5))
            if (local.KnownNumber(simulator.ServiceBase(), number))
                known << number;
        return std::pair(known, local.Summary().lookups);
    };
    const QByteArray good("a complete earlier run\r\n");
    ASSERT_TRUE(TestFiles::Write(out, good));
    RefuseLookupOf(registerPath, QStringLiteral("2013SR0000003"));

    EXPECT_EQ(Run(scan(5, QStringLiteral("out.txt"))), ExitStatus::Failure);
    EXPECT_EQ(addresses.size(), 3);
    const QStringList lines = errors.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << errors.toStdString();
    EXPECT_TRUE(lines[0].startsWith(
        QStringLiteral("tallimar-cli: The local register could not record the page of 2013SR0000003: ")));
    EXPECT_TRUE(lines[0].endsWith(QLatin1String(RefusalCause))) << errors.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("tallimar-cli: the scan stopped after 3 of 5 pages;")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" written to %1. ").arg(QDir::toNativeSeparators(PartialPath(out)))));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("run the same command again with --resume."))) << errors.toStdString();
    EXPECT_EQ(TestFiles::Contents(out), good);
    EXPECT_EQ(TestFiles::Contents(PartialPath(out)), TestFiles::Contents(Path(QStringLiteral("three.txt"))));
    const ScanIdentity identity { Fixed, { 1, 5 }, simulator.ServiceBase() };
    QStringList journalled;
    for (const PageRecord &page : ParseJournal(TestFiles::Contents(JournalPath(out)), identity, JournalPath(out)).pages)
        journalled << page.registrationNumber;
    EXPECT_EQ(journalled, numbers(1, 3));
    EXPECT_EQ(recorded(), std::pair(numbers(1, 2), qint64(2)));

    RecordAgain(registerPath);
    EXPECT_EQ(Run(scan(5, QStringLiteral("out.txt")) << "--resume"), ExitStatus::Done) << errors.toStdString();
    EXPECT_EQ(addresses.size(), 2);
    EXPECT_TRUE(addresses.first().contains(QStringLiteral("2013SR0000004"))) << addresses.first().toStdString();
    EXPECT_EQ(TestFiles::Contents(out), whole);
    EXPECT_FALSE(QFile::exists(PartialPath(out)));
    EXPECT_FALSE(QFile::exists(JournalPath(out)));
    // The refused page stays out of the register: the journal answered for it, so it was not
    // fetched again.
    EXPECT_EQ(recorded(), std::pair(numbers(1, 2) + numbers(4, 5), qint64(4)));
}

// A local register that cannot be used ends the run before anything is fetched, its bytes as they
// were; --no-register keeps nothing.
TEST_F(CliRunTest, UnusableRegisterEndsTheRunBeforeAnyFetch)
{
    ASSERT_TRUE(TestFiles::Write(Path("notes.txt"), "my notes\n"));
    struct Case {
        QStringList options;
        int status;
        QString message;
    };
    const Case cases[] = {
        { { "--register", Path("notes.txt") }, ExitStatus::Failure,
            QDir::toNativeSeparators(Path("notes.txt")) + " is not a local register: it is no SQLite database." },
        { { "--register", dir.path() }, ExitStatus::Failure, "is a folder, not a local register." },
        { { "--register", Path("a"), "--no-register" }, ExitStatus::Usage, "--register and --no-register exclude" },
        { { "--no-register", "--skip-known" }, ExitStatus::Usage, "--no-register leaves out the local register" },
        { { "--known-within", "3" }, ExitStatus::Usage, "--known-within goes with --skip-known." },
        { { "--all-pages" }, ExitStatus::Usage, "Unknown option 'all-pages'." },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.options.join(u' ').toStdString());
        EXPECT_EQ(Run(QStringList { "range", Fixed, "1", "3" } << row.options), row.status);
        EXPECT_TRUE(errors.contains(row.message)) << errors.toStdString();
        EXPECT_TRUE(addresses.isEmpty());
        EXPECT_EQ(TestFiles::Contents(Path("notes.txt")), "my notes\n");
        EXPECT_EQ(Entries(), QStringList { "notes.txt" });
    }
    EXPECT_EQ(Run({ "range", Fixed, "1", "3", "--no-register" }), ExitStatus::Done);
    EXPECT_EQ(addresses.size(), 3);
    EXPECT_FALSE(QFile::exists(registerPath));
}

} // namespace
