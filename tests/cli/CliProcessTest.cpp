// The tallimar-cli program as scripts run it, a child process against the register simulator: its
// files and redirected output, and scans stopped by a signal, killed, or cut off, then resumed.
#include "base/CodePage.h"
#include "cli/ChildLanguage.h"
#include "cli/ChildStop.h"
#include "cli/SpecialFiles.h"
#include "scans/ScanFiles.h"
#include "scans/ScanJournal.h"
#include "store/ResultExport.h"
#include "support/QtPrinters.h"
#include "support/RegisterSimulator.h"
#include "support/TestFiles.h"
#include "support/TestPaths.h"
#include "support/Tinyproxy.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace
{

// Time limits that only keep a broken run from hanging the suite.
constexpr int RunLimitMs = 120000;

QString RegistrationNumber(int number)
{
    return QStringLiteral("2013SR0%1").arg(number, 6, 10, QLatin1Char('0'));
}

// The window's export of the range, as its own end-to-end test computes it from the register, in
// the system's ANSI code page that both programs write.
QByteArray ExpectedRangeExport(int start, int end)
{
    QStringList kept;
    for (int number = start; number <= end; ++number) {
        const QString cell = SimulatedHolderCell(*SimulatedRegistration(RegistrationNumber(number)));
        if (cell.contains(QStringLiteral("北京")))
            kept << cell;
    }
    return ExportBytes(kept, AnsiCodePage());
}

QByteArray ExpectedHolderReport(const QString &holder)
{
    const QStringList labels
        = { "分类号:", "软件全称:", "软件简称:", "版本号:", "著作权人（国籍）:", "首次发表日期:", "登记日期:" };
    QStringList lines;
    for (const auto *registration : SimulatedHolderPage(holder)) {
        lines << QStringLiteral("登记号：") + QString::fromStdString(registration->number);
        const QStringList details = SimulatedDetailTexts(*registration);
        for (int d = 0; d < details.size(); ++d)
            lines << labels.at(d) + details.at(d);
        lines << QStringLiteral("=========================");
    }
    return ExportBytes(lines, AnsiCodePage());
}

class CliProcessTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString &name) const { return dir.filePath(name); }

    QStringList Range(int start, int end, const QString &outputName, const QString &testWaitMs = "0") const
    {
        return { "range", "2013SR0", QString::number(start), QString::number(end), "-o", Path(outputName),
            "--service-base", simulator.ServiceBase(), "--test-wait-ms", testWaitMs };
    }

    // The program speaks English unless a test gives it another language; its data folder and
    // home are folders of the test, so that no run reaches the user's local register.
    void Start(QProcess &process, const QStringList &arguments)
    {
        if (process.processEnvironment().isEmpty())
            SetChildLanguage(process, English);
        QProcessEnvironment environment = process.processEnvironment();
        if (environment.isEmpty())
            environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
        environment.insert(QStringLiteral("LOCALAPPDATA"), dataHome.path());
        environment.insert(QStringLiteral("HOME"), home.path());
        process.setProcessEnvironment(environment);
        process.start(TestPaths::CliTool(), arguments);
        ASSERT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
    }

    // Runs the program to its end; its exit status, or -1 when it did not exit by itself.
    int Run(const QStringList &arguments)
    {
        QProcess process;
        Start(process, arguments);
        return Finish(process);
    }

    int Finish(QProcess &process)
    {
        process.waitForFinished(RunLimitMs);
        output = process.readAllStandardOutput();
        errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Waits until the journal beside the output holds the pages, or the process has ended.
    bool WaitForJournalPages(QProcess &process, const QString &outputName, qsizetype pages)
    {
        const QDeadlineTimer deadline(RunLimitMs);
        while (TestFiles::Contents(JournalPath(Path(outputName))).count('\n') - 1 < pages) {
            if (process.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
            QThread::msleep(5);
        }
        return true;
    }

    const LocaleVariables English { { "LANG", "C" } };
    const LocaleVariables Chinese { { "LANG", "zh_CN.UTF-8" } };

    RegisterSimulator simulator;
    QTemporaryDir dir;
    QTemporaryDir dataHome;
    QTemporaryDir home;
    QByteArray output;
    QString errors;
};

TEST_F(CliProcessTest, ExportsGoToTheFileAndToRedirectedOutputAlike)
{
    const QByteArray range = ExpectedRangeExport(1, 24);
    ASSERT_EQ(range.count("\r\n"), 5);
    ASSERT_EQ(Run(Range(1, 24, "range.txt")), 0) << errors.toStdString();
    EXPECT_EQ(TestFiles::Contents(Path("range.txt")), range);
    // Progress to a file or pipe: plain lines, no carriage return, the last one at the end.
    EXPECT_TRUE(errors.contains(QStringLiteral("page 24/24 (100.0%), 5 kept"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(u'\r'));

    ASSERT_EQ(Run({ "range", "2013SR0", "1", "24", "--service-base", simulator.ServiceBase(), "--test-wait-ms", "0",
                  "--quiet" }),
        0);
    EXPECT_EQ(output, range);
    EXPECT_EQ(errors, QString());

    // A name every ANSI code page can carry; the program's code page is the system's, as the test's.
    const QString holder = QStringLiteral("Northwind Software Co., Ltd.");
    const QByteArray report = ExpectedHolderReport(holder);
    ASSERT_EQ(report.count("=========================\r\n"), 40);
    ASSERT_EQ(Run({ "holder", holder, "--service-base", simulator.ServiceBase() }), 0) << errors.toStdString();
    EXPECT_EQ(output, report);
}

// Ctrl+C (SIGINT) ends the page in flight and writes what was kept; a kill -9 leaves only the
// journal; a power cut may leave its last line cut. Each way --resume ends with the file that an
// uninterrupted run writes.
TEST_F(CliProcessTest, StoppedScanResumesToTheUninterruptedFile)
{
    enum class Stop { Interrupt, Kill, KillAndCutLine };
    ASSERT_EQ(Run(Range(1, 40, "whole.txt")), 0) << errors.toStdString();
    const QByteArray whole = TestFiles::Contents(Path("whole.txt"));
    ASSERT_EQ(whole, ExpectedRangeExport(1, 40));

    for (const Stop stop : { Stop::Interrupt, Stop::Kill, Stop::KillAndCutLine }) {
        SCOPED_TRACE(int(stop));
        const QString name = QStringLiteral("part%1.txt").arg(int(stop));
        QProcess process;
        Start(process, Range(1, 40, name, "20"));
        ASSERT_TRUE(WaitForJournalPages(process, name, 5));
        if (stop == Stop::Interrupt) {
            if (!SendInterrupt(process.processId()))
                GTEST_SKIP() << "this platform cannot send Ctrl+C to a child";
            ASSERT_TRUE(process.waitForFinished(RunLimitMs));
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), 130);
            const QString said = QString::fromUtf8(process.readAllStandardError());
            EXPECT_TRUE(said.contains(QStringLiteral("interrupted: the scan stopped after"))) << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("--resume")));
            EXPECT_TRUE(whole.startsWith(TestFiles::Contents(PartialPath(Path(name)))));
        } else {
            process.kill();
            ASSERT_TRUE(process.waitForFinished(RunLimitMs));
            EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        }
        const QString journal = JournalPath(Path(name));
        if (stop == Stop::KillAndCutLine) {
            QFile file(journal);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.resize(file.size() - 5));
        }
        const qsizetype journalPages = TestFiles::Contents(journal).count('\n') - 1;
        EXPECT_GE(journalPages, 4);
        EXPECT_LT(journalPages, 40);

        ASSERT_EQ(Run(Range(1, 40, name) << "--resume"), 0) << errors.toStdString();
        EXPECT_EQ(TestFiles::Contents(Path(name)), whole);
        EXPECT_FALSE(QFile::exists(journal));
        EXPECT_EQ(errors.contains(QStringLiteral("cut off")), stop == Stop::KillAndCutLine) << errors.toStdString();
    }
}

// A second request to stop does not wait for the page in flight.
TEST_F(CliProcessTest, SecondInterruptStopsAtOnce)
{
    RegisterSimulator slow({ "--delay-ms", "1000" });
    QProcess process;
    Start(process,
        { "range", "2013SR0", "1", "10", "-o", Path("out.txt"), "--service-base", slow.ServiceBase(), "--test-wait-ms",
            "0" });
    ASSERT_TRUE(WaitForJournalPages(process, "out.txt", 1));
    if (!SendInterrupt(process.processId()) || !SendSecondInterrupt(process.processId()))
        GTEST_SKIP() << "this platform cannot send Ctrl+C to a child";
    ASSERT_TRUE(process.waitForFinished(RunLimitMs));
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("stopped at once")));
    EXPECT_GE(TestFiles::Contents(JournalPath(Path("out.txt"))).count('\n') - 1, 1);
}

// An import into a new register stopped at once: the register it was building goes with it, so
// neither the register's name nor any other file is left in its folder.
TEST_F(CliProcessTest, ImportStoppedAtOnceLeavesNoNewRegister)
{
    QByteArray lines;
    for (int running = 1; running <= 60000; ++running)
        lines += R"({"registrationNumber":")" + RegistrationNumber(running).toUtf8()
            + R"(","cell":null,"classification":null,"fullName":"星河仓储管理系统","shortName":null,)"
              R"("version":"V1.0","holderWithNationality":"北京星河数据科技有限公司（中国）","firstPublished":null,)"
              R"("registered":null,"firstSeen":"2024-05-01T00:00:00Z","lastSeen":"2024-05-01T00:00:00Z"})"
              "\n";
    ASSERT_TRUE(TestFiles::Write(Path("lines.jsonl"), lines));
    QDir folder(Path("registers"));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    QProcess process;
    Start(process, { "register", "import", Path("lines.jsonl"), "--register", folder.filePath("register.sqlite3") });
    const QDeadlineTimer deadline(RunLimitMs);
    while (folder.entryList(QDir::Files).isEmpty() && process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QThread::msleep(1);
    ASSERT_EQ(folder.entryList(QDir::Files).filter(QStringLiteral(".new-")).size(), 1) << "the import ended first";
    if (!SendInterrupt(process.processId()) || !SendSecondInterrupt(process.processId()))
        GTEST_SKIP() << "this platform cannot send Ctrl+C to a child";
    ASSERT_TRUE(process.waitForFinished(RunLimitMs));
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System), QStringList());
}

// A register that refuses every connection: each retry said on standard error, then exit status 1
// with the registration number and the failure, and the journal kept.
TEST_F(CliProcessTest, RefusedConnectionsEndTheScanAfterTheRetries)
{
    QString closedBase;
    {
        RegisterSimulator gone;
        closedBase = gone.ServiceBase();
    }
    ASSERT_EQ(Run({ "range", "2013SR0", "1", "3", "-o", Path("out.txt"), "--service-base", closedBase, "--test-wait-ms",
                  "0" }),
        1);
    for (const char *wait : { "in 5 s (retry 1 of 3)", "in 30 s (retry 2 of 3)", "in 2 min (retry 3 of 3)" })
        EXPECT_TRUE(errors.contains(QString::fromLatin1(wait))) << errors.toStdString();
    EXPECT_TRUE(
        errors.contains(QStringLiteral("Fetching 2013SR0000001 failed: Socket Error # 10061 Connection refused.\n")))
        << errors.toStdString();
    EXPECT_TRUE(QFile::exists(JournalPath(Path("out.txt"))));
    EXPECT_TRUE(QFile::exists(PartialPath(Path("out.txt"))));
    EXPECT_FALSE(QFile::exists(Path("out.txt")));
}

// A failed write to standard output is a file failure. A pipe whose reader has gone ends the run
// quietly, with the status shells give a program that the closed pipe ended.
// The program reads http_proxy from its own environment, and leaves HTTP_PROXY alone: here the
// latter names a proxy that nothing listens on, so that a run through it would fail.
TEST_F(CliProcessTest, HttpProxyOfTheEnvironmentCarriesTheRequests)
{
    if (!Tinyproxy::Program())
        GTEST_SKIP() << Tinyproxy::MissingMessage().toStdString();
    Tinyproxy tinyproxy;
    QProcess process;
    SetChildLanguage(process, English);
    QProcessEnvironment environment = process.processEnvironment();
    environment.insert(QStringLiteral("http_proxy"), tinyproxy.Url());
    environment.insert(QStringLiteral("HTTP_PROXY"), QStringLiteral("http://127.0.0.1:1"));
    environment.remove(QStringLiteral("no_proxy"));
    environment.remove(QStringLiteral("NO_PROXY"));
    process.setProcessEnvironment(environment);
    Start(process,
        { "holder", "Northwind Software Co., Ltd.", "--service-base", simulator.ServiceBase(), "--no-register" });
    EXPECT_EQ(Finish(process), 0) << errors.toStdString();
    EXPECT_TRUE(output.contains("Northwind")) << output.toStdString();
    EXPECT_EQ(tinyproxy.RequestsHolding(QStringLiteral("GET http://127.0.0.1:%1/cpcc/").arg(simulator.Port())), 1);
}

TEST_F(CliProcessTest, FailedWritesToStandardOutput)
{
    const QStringList commands[] = {
        { "range", "2013SR0", "1", "3", "--service-base", simulator.ServiceBase(), "--test-wait-ms", "0", "--quiet" },
        { "holder", "Northwind Software Co., Ltd.", "--service-base", simulator.ServiceBase() },
    };
    for (const QStringList &arguments : commands) {
        SCOPED_TRACE(arguments.first().toStdString());
        if (const std::optional<QString> full = FullDevice()) {
            QProcess process;
            process.setStandardOutputFile(*full);
            Start(process, arguments);
            EXPECT_EQ(Finish(process), 1);
            EXPECT_EQ(errors,
                QStringLiteral(
                    "tallimar-cli: Cannot write to standard output. There is not enough space on the disk\n"));
        }
        QProcess process;
        if (!ConnectToClosedPipe(process, QProcess::StandardOutput))
            GTEST_SKIP() << "this platform gives no child a closed pipe";
        Start(process, arguments);
        EXPECT_EQ(Finish(process), 141);
        EXPECT_EQ(errors, QString());
    }
}

// Progress to a standard error whose reader has gone is dropped; the scan goes on to its end.
TEST_F(CliProcessTest, ClosedStandardErrorDoesNotEndTheScan)
{
    QProcess process;
    if (!ConnectToClosedPipe(process, QProcess::StandardError))
        GTEST_SKIP() << "this platform gives no child a closed pipe";
    Start(process, Range(1, 40, "out.txt"));
    EXPECT_EQ(Finish(process), 0);
    EXPECT_EQ(TestFiles::Contents(Path("out.txt")), ExpectedRangeExport(1, 40));
}

// A signal the program inherited as ignored (nohup; a shell's "&" for Ctrl+C) stays ignored and the
// scan goes on to its end; the others still stop it.
TEST_F(CliProcessTest, SignalsInheritedAsIgnoredStayIgnored)
{
    struct Case {
        const char *name;
        StopSignal ignored;
        StopSignal sent;
        int status;
    };
    const Case cases[] = {
        { "nohup, then the hang-up of the logout", StopSignal::HangUp, StopSignal::HangUp, 0 },
        { "in the background, then Ctrl+C", StopSignal::Interrupt, StopSignal::Interrupt, 0 },
        { "nohup, then kill", StopSignal::HangUp, StopSignal::Terminate, 130 },
    };
    ASSERT_EQ(Run(Range(1, 30, "whole.txt")), 0) << errors.toStdString();
    const QByteArray whole = TestFiles::Contents(Path("whole.txt"));
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QString name = QStringLiteral("out%1.txt").arg(&row - cases);
        QProcess process;
        if (!IgnoreInChild(process, row.ignored))
            GTEST_SKIP() << "this platform has no signals";
        Start(process, Range(1, 30, name, "20"));
        ASSERT_TRUE(WaitForJournalPages(process, name, 3));
        ASSERT_TRUE(SendStopSignal(process.processId(), row.sent));
        EXPECT_EQ(Finish(process), row.status) << errors.toStdString();
        EXPECT_EQ(QFile::exists(Path(name)), row.status == 0);
        if (row.status == 0) {
            EXPECT_EQ(TestFiles::Contents(Path(name)), whole);
        }
    }
}

// A second run on an output that a run is writing is refused at once, and the first run's journal
// stays whole: it completes with the file an uninterrupted run writes.
TEST_F(CliProcessTest, SecondRunOnTheSameOutputIsRefused)
{
    ASSERT_EQ(Run(Range(1, 40, "whole.txt")), 0) << errors.toStdString();
    QProcess first;
    Start(first, Range(1, 40, "out.txt", "50"));
    ASSERT_TRUE(WaitForJournalPages(first, "out.txt", 3));
    for (const QStringList &second : { Range(1, 40, "out.txt") << "--resume", Range(1, 40, "out.txt") }) {
        EXPECT_EQ(Run(second), 2);
        EXPECT_TRUE(errors.contains(
            QStringLiteral("Another run is writing %1 (it holds %2).")
                .arg(QDir::toNativeSeparators(Path("out.txt")), QDir::toNativeSeparators(LockPath(Path("out.txt"))))))
            << errors.toStdString();
    }
    ASSERT_EQ(first.state(), QProcess::Running) << "the first run ended before the second was refused";
    EXPECT_EQ(Finish(first), 0) << errors.toStdString();
    EXPECT_EQ(TestFiles::Contents(Path("out.txt")), TestFiles::Contents(Path("whole.txt")));
    EXPECT_FALSE(QFile::exists(JournalPath(Path("out.txt"))));
    EXPECT_FALSE(QFile::exists(LockPath(Path("out.txt"))));
}

// The user's locale chooses the language of the program's own texts, Qt's command-line messages
// included, as Qt programs choose it: Simplified Chinese for every Chinese locale, English for the
// others; the first language listed that has a catalogue wins. The window's texts stay as they are.
TEST_F(CliProcessTest, TextsFollowTheUserLanguage)
{
    struct Case {
        const char *name;
        LocaleVariables locale;
        bool chinese;
    };
    const Case cases[] = {
        { "the C locale", { { "LANG", "C" } }, false },
        { "no locale at all", {}, false },
        { "mainland China", { { "LANG", "zh_CN.UTF-8" } }, true },
        { "Singapore", { { "LANG", "zh_SG.UTF-8" } }, true },
        { "Taiwan, with no Traditional catalogue", { { "LANG", "zh_TW.UTF-8" } }, true },
        { "Germany, with no catalogue", { { "LANG", "de_DE.UTF-8" } }, false },
        { "English listed before Chinese", { { "LANGUAGE", "en_US:zh_CN" }, { "LANG", "zh_CN.UTF-8" } }, false },
        { "Chinese listed before English", { { "LANGUAGE", "zh_CN:en_US" }, { "LANG", "C" } }, true },
        { "LC_MESSAGES over LANG", { { "LC_MESSAGES", "zh_CN.UTF-8" }, { "LANG", "en_US.UTF-8" } }, true },
        { "LC_MESSAGES over LANG, the other way", { { "LC_MESSAGES", "C" }, { "LANG", "zh_CN.UTF-8" } }, false },
        { "LC_ALL over LC_MESSAGES", { { "LC_ALL", "zh_CN.UTF-8" }, { "LC_MESSAGES", "C" } }, true },
    };
    struct Said {
        QStringList arguments;
        int status;
        QString english;
        QString chinese;
    };
    const QString missing = Path("none.sqlite3");
    const QString notes = Path("notes.txt");
    const QString shownNotes = QDir::toNativeSeparators(notes);
    ASSERT_TRUE(TestFiles::Write(notes, "Notes, not a register.\n"));
    const QString lines = Path("lines.jsonl");
    const QString shownLines = QDir::toNativeSeparators(lines);
    ASSERT_TRUE(TestFiles::Write(lines,
        "{\"registrationNumber\":\"2013SR0000001\",\"firstSeen\":\"2024-05-01T08:30:00Z\","
        "\"lastSeen\":\"2024-05-01T08:30:00Z\"}\n{\"cell\":\"北京\"}\n"));
    const Said runs[] = {
        { { "frobnicate" }, 2,
            "tallimar-cli: unknown command 'frobnicate': range, holder, follow, search or register.\nTry 'tallimar-cli "
            "--help'.\n",
            "tallimar-cli: 未知命令 'frobnicate'：请用 range、holder、follow、search 或 register。\n请运行 'tallimar-cli "
            "--help' 查看用法。\n" },
        { { "--bogus" }, 2, "tallimar-cli: Unknown option 'bogus'.\nTry 'tallimar-cli --help'.\n",
            "tallimar-cli: 未知选项“bogus”。\n请运行 'tallimar-cli --help' 查看用法。\n" },
        { { "range", "X", "1", "x" }, 2, "tallimar-cli: 'x' is not a valid integer value\n",
            "tallimar-cli: 'x' is not a valid integer value\n" },
        { { "range", "X", "5", "1" }, 2, "tallimar-cli: 开始不能大于结束\n", "tallimar-cli: 开始不能大于结束\n" },
        // The local register's refusals come from its library, in the same language as the program's.
        { { "register", "--register", notes }, 1,
            "tallimar-cli: " + shownNotes
                + " is not a local register: it is no SQLite database. It was left as it is.\n",
            "tallimar-cli: " + shownNotes + " 不是本地登记库：它不是 SQLite 数据库。文件保持原样。\n" },
        { { "search", "北京", "--register", missing }, 1,
            "tallimar-cli: There is no local register at " + QDir::toNativeSeparators(missing) + ".\n",
            "tallimar-cli: " + QDir::toNativeSeparators(missing) + " 处没有本地登记库。\n" },
        // A bad line of an import: what is wrong with the line, inside the refusal of the whole file.
        { { "register", "import", lines, "--register", Path("register.sqlite3") }, 1,
            "tallimar-cli: " + shownLines
                + ", line 2: registrationNumber is missing, empty or not a text. Nothing was imported.\n",
            "tallimar-cli: " + shownLines + " 第 2 行：registrationNumber 缺失、为空或不是文本。未导入任何登记。\n" },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        for (const Said &run : runs) {
            SCOPED_TRACE(run.arguments.join(u' ').toStdString());
            QProcess process;
            if (!SetChildLanguage(process, row.locale))
                GTEST_SKIP() << "this platform takes a program's language from the user's settings";
            Start(process, run.arguments);
            EXPECT_EQ(Finish(process), run.status);
            EXPECT_EQ(errors, row.chinese ? run.chinese : run.english);
        }
        QProcess process;
        SetChildLanguage(process, row.locale);
        Start(process, { "--help" });
        EXPECT_EQ(Finish(process), 0);
        const QString help = QString::fromUtf8(output);
        EXPECT_TRUE(
            help.startsWith(row.chinese ? QStringLiteral("用法：tallimar-cli range FIXED START END [选项]\n")
                                        : QStringLiteral("Usage: tallimar-cli range FIXED START END [options]\n")))
            << help.toStdString();
        EXPECT_EQ(help.contains(QStringLiteral("  -o, --output FILE       写入 FILE（安全替换）")), row.chinese);
    }
}

// Ctrl+C during a scan: what was kept and how to go on, in the user's language.
TEST_F(CliProcessTest, InterruptionIsToldInTheUserLanguage)
{
    const std::pair<LocaleVariables, QStringList> cases[] = {
        { English,
            { "tallimar-cli: interrupted: the scan stopped after ",
                " The output file itself is written when the scan is complete. To go on, run the same command "
                "again with --resume.\n" } },
        { Chinese,
            { "tallimar-cli: 已中断：扫描在第 ",
                "。输出文件本身在扫描完成时才写入。加 --resume 再次运行同一命令即可继续。\n" } },
    };
    for (const auto &[locale, said] : cases) {
        const QString name = QStringLiteral("out%1.txt").arg(&said - &cases[0].second);
        SCOPED_TRACE(said.first().toStdString());
        QProcess process;
        if (!SetChildLanguage(process, locale))
            GTEST_SKIP() << "this platform takes a program's language from the user's settings";
        Start(process, Range(1, 40, name, "20") << "--quiet");
        ASSERT_TRUE(WaitForJournalPages(process, name, 3));
        if (!SendInterrupt(process.processId()))
            GTEST_SKIP() << "this platform cannot send Ctrl+C to a child";
        EXPECT_EQ(Finish(process), 130);
        EXPECT_TRUE(errors.startsWith(said.at(0))) << errors.toStdString();
        EXPECT_TRUE(errors.endsWith(said.at(1))) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QDir::toNativeSeparators(PartialPath(Path(name))))) << errors.toStdString();
    }
}

// Output is data, not text for a person: a scan and a holder query write the same bytes, to a
// file and to standard output, in every language; only the progress beside them is translated.
TEST_F(CliProcessTest, OutputBytesAreTheSameInEveryLanguage)
{
    const QString holder = QStringLiteral("Northwind Software Co., Ltd.");
    const QStringList commands[] = {
        Range(1, 24, "text.txt"),
        Range(1, 24, "csv.csv") << "--format"
                                << "csv"
                                << "--all",
        Range(1, 24, "jsonl.jsonl") << "--format"
                                    << "jsonl",
        { "range", "2013SR0", "1", "24", "--service-base", simulator.ServiceBase(), "--test-wait-ms", "0", "--all" },
        { "range", "2013SR0", "1", "24", "--service-base", simulator.ServiceBase(), "--test-wait-ms", "0", "--format",
            "csv" },
        { "holder", holder, "--service-base", simulator.ServiceBase() },
        { "holder", holder, "--service-base", simulator.ServiceBase(), "--format", "jsonl" },
    };
    for (const QStringList &arguments : commands) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const qsizetype file = arguments.indexOf("-o") + 1;
        QByteArray written[2];
        for (int chinese = 0; chinese < 2; ++chinese) {
            QProcess process;
            if (!SetChildLanguage(process, chinese ? Chinese : English))
                GTEST_SKIP() << "this platform takes a program's language from the user's settings";
            Start(process, arguments);
            ASSERT_EQ(Finish(process), 0) << errors.toStdString();
            written[chinese] = file > 0 ? TestFiles::Contents(arguments.at(file)) : output;
            if (arguments.first() == "range") {
                EXPECT_TRUE(errors.contains(chinese ? QStringLiteral("tallimar-cli: 第 24/24 页（100.0%），保留 ")
                                                    : QStringLiteral("tallimar-cli: page 24/24 (100.0%), ")))
                    << errors.toStdString();
            }
        }
        EXPECT_FALSE(written[0].isEmpty());
        EXPECT_EQ(written[0], written[1]);
    }
    EXPECT_EQ(TestFiles::Contents(Path("text.txt")), ExpectedRangeExport(1, 24));
    EXPECT_TRUE(TestFiles::Contents(Path("csv.csv")).startsWith(QStringLiteral("\uFEFF登记号,").toUtf8()));
}

} // namespace

namespace
{

QStringList EntriesUnder(const QString &folder)
{
    QStringList entries;
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext())
        entries << QDir(folder).relativeFilePath(walk.next());
    entries.sort();
    return entries;
}

// The program keeps its local register in the data folder the environment names, and leaves the
// home folder as it was.
TEST_F(CliProcessTest, LocalRegisterIsInTheDataFolderAndHomeIsUntouched)
{
    ASSERT_TRUE(TestFiles::Write(home.filePath("profile"), "kept"));
    ASSERT_EQ(Run(Range(1, 3, "out.txt")), 0) << errors.toStdString();
    ASSERT_EQ(Run({ "register" }), 0) << errors.toStdString();
    EXPECT_TRUE(output.contains("Registrations: 3\nLookups: 3\n")) << output.toStdString();
    EXPECT_TRUE(EntriesUnder(dataHome.path()).contains(QStringLiteral("tallimar/register.sqlite3")));
    EXPECT_EQ(EntriesUnder(home.path()), QStringList { "profile" });
    EXPECT_EQ(TestFiles::Contents(home.filePath("profile")), "kept");
}

// A search runs while a scan writes the local register, and sees every page recorded so far.
TEST_F(CliProcessTest, SearchRunsWhileAScanWrites)
{
    QProcess scan;
    Start(scan, Range(1, 60, "out.txt", "20") << "--all");
    ASSERT_TRUE(WaitForJournalPages(scan, "out.txt", 4));
    qsizetype found = 0;
    for (int search = 0; search < 5 && scan.state() == QProcess::Running; ++search) {
        ASSERT_EQ(Run({ "search", "--number", "2013SR0", "--format", "jsonl" }), 0) << errors.toStdString();
        EXPECT_GE(output.count('\n'), found);
        found = output.count('\n');
    }
    EXPECT_GE(found, 3);
    EXPECT_EQ(Finish(scan), 0) << errors.toStdString();
    ASSERT_EQ(Run({ "search", "--number", "2013SR0", "--format", "jsonl" }), 0) << errors.toStdString();
    EXPECT_EQ(output.count('\n'), 60);
}

} // namespace
