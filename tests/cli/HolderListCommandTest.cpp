// holder --names-from FILE against the register simulator: one report of every name of the list,
// the name each registration came from, and runs that stop or fail part way and are resumed.
#include "cli/HolderListCommand.h"

#include "base/files/PlatformFiles.h"
#include "cli/CliRunner.h"
#include "queries/HolderReport.h"
#include "scans/ScanFiles.h"
#include "scans/ScanJournal.h"
#include "store/ResultExport.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace
{

const QString Tianjin = QStringLiteral("天津瑞达传媒网络有限公司"); // 17 registrations: one page
const QString Northwind = QStringLiteral("Northwind Software Co., Ltd."); // 60: two pages
const QString Xinghe = QStringLiteral("北京星河教育技术有限公司"); // 161: five pages
const QString Hongkong = QStringLiteral("香港華訊網絡科技有限公司"); // 58: two pages

struct Expected {
    QString number;
    QString lookupName;
};

// The registrations of the names' lookups as the register orders them, each once, with the first
// name that listed it; the first 40 of each name without --all-pages.
std::vector<Expected> ExpectedOf(const QStringList &names, bool allPages)
{
    std::vector<Expected> expected;
    QSet<QString> had;
    for (const QString &name : names) {
        std::size_t listed = 0;
        for (const auto &registration : SimulatedRegister()) {
            const QString number = QString::fromStdString(registration.number);
            if (!QString::fromStdString(registration.holder).contains(name) || (!allPages && listed == 40))
                continue;
            ++listed;
            if (!had.contains(number))
                expected.push_back({ number, name });
            had.insert(number);
        }
    }
    return expected;
}

// The holder report's lines in GBK, as holder NAME writes them.
QByteArray Report(const std::vector<Expected> &expected)
{
    std::vector<HolderRegistration> registrations;
    for (const Expected &entry : expected)
        for (const auto &registration : SimulatedRegister())
            if (QString::fromStdString(registration.number) == entry.number)
                registrations.push_back({ entry.number, SimulatedDetailTexts(registration) });
    return ExportBytes(HolderReportLines(registrations), CodePage::Gbk);
}

class HolderListCommandTest : public CliRunner
{
public:
    QString List(const QString &name, const QByteArray &bytes)
    {
        const QString path = Path(name);
        EXPECT_TRUE(TestFiles::Write(path, bytes));
        return path;
    }

    QString Address(const QString &name) const
    {
        return HolderPageAddress(name, CodePage::Gbk, simulator.ServiceBase());
    }
};

// Excel's "Unicode text" of a sheet: each line's first field is a name, in the file's order; a
// blank line and a repeat are skipped and said, and a registration that a later name lists too
// (北京星河 is part of 北京星河教育技术有限公司) is written once.
TEST_F(HolderListCommandTest, OneReportOfEveryNameInTheFilesOrder)
{
    const QStringList names { Tianjin, Northwind, Xinghe, QStringLiteral("北京星河") };
    const QString sheet
        = Tianjin + "\t1\r\n" + Northwind + "\t2\r\n\t\r\n" + Xinghe + "\t3\r\n" + Tianjin + "\t4\r\n北京星河\t5\r\n";
    const QString list = List(
        QStringLiteral("names.txt"), QStringEncoder(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom)(sheet));
    ASSERT_EQ(Run({ "holder", "--names-from", list, "--pause", "1500" }), ExitStatus::Done) << errors.toStdString();
    EXPECT_EQ(output, Report(ExpectedOf(names, false)));
    QStringList requested;
    for (const QString &name : names)
        requested << Address(name);
    EXPECT_EQ(addresses, requested);
    EXPECT_EQ(waits.size(), 4U);
    EXPECT_TRUE(errors.contains(QStringLiteral("%1 line 5: %2 repeats the name of line 1; it is looked up once.")
                                    .arg(QDir::toNativeSeparators(list), Tianjin)))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral(": blank lines skipped: 1."))) << errors.toStdString();
}

// In csv the last column, in jsonl a member, names the name each registration came from; a csv list's
// quoted name keeps its comma, and its header row is looked up as a name too.
TEST_F(HolderListCommandTest, EachRegistrationNamesTheNameItCameFrom)
{
    const QString list = List(QStringLiteral("names.csv"),
        "\xEF\xBB\xBF"
            + QStringLiteral("著作权人,备注\r\n\"%1\",\"a, b\"\r\n%2,\r\n").arg(Northwind, Hongkong).toUtf8());
    const std::vector<Expected> expected = ExpectedOf({ Northwind, Hongkong }, true);
    ASSERT_EQ(Run({ "holder", "--names-from", list, "--all-pages", "--format", "jsonl", "-o", Path("out.jsonl") }),
        ExitStatus::Done)
        << errors.toStdString();
    EXPECT_EQ(addresses.first(), Address(QStringLiteral("著作权人")));
    EXPECT_EQ(addresses.at(1), Address(Northwind));
    EXPECT_EQ(addresses.size(), 5);
    QList<QByteArray> lines = TestFiles::Contents(Path("out.jsonl")).split('\n');
    ASSERT_EQ(lines.takeLast(), QByteArray());
    ASSERT_EQ(lines.size(), qsizetype(expected.size()));
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const QJsonObject object = QJsonDocument::fromJson(lines[line]).object();
        EXPECT_EQ(object.value("registrationNumber").toString(), expected[line].number);
        EXPECT_EQ(object.value("lookupName").toString(), expected[line].lookupName);
    }
    ASSERT_EQ(Run({ "holder", "--names-from", list, "--all-pages", "--format", "csv" }), ExitStatus::Done);
    QList<QByteArray> rows = output.split('\n');
    EXPECT_TRUE(rows.first().endsWith(QStringLiteral(",登记日期,查询名称\r").toUtf8())) << rows.first().toStdString();
    EXPECT_TRUE(rows.at(1).startsWith(expected.front().number.toUtf8() + ','));
    EXPECT_TRUE(rows.at(1).endsWith(",\"Northwind Software Co., Ltd.\"\r")) << rows.at(1).toStdString();
    EXPECT_TRUE(rows.at(qsizetype(expected.size())).endsWith(Hongkong.toUtf8() + '\r'));
    EXPECT_FALSE(QFile::exists(JournalPath(Path("out.jsonl"))));
}

// A run stopped or failed part way leaves FILE as it was and what it read in FILE.partial, and
// tells --resume; the resumed run looks up only the names not finished (a name stopped between its

// An output that is the list itself (or its journal, lock or part is) is refused before any fetch:
// the report would replace the names that the run and its --resume read.
TEST_F(HolderListCommandTest, OutputThatIsTheListIsRefused)
{
    const QByteArray names = (Northwind + "\n").toUtf8();
    const QString list = List(QStringLiteral("names.txt"), names);
    // A symbolic link where the system gives this user any (a Windows shortcut is a file of its own).
    const bool linked = PlatformFiles::MakeSymbolicLink(list, Path("link.txt"));
    for (const QString &output : { list, Path("link.txt"), Path("names") }) {
        SCOPED_TRACE(output.toStdString());
        if (output == Path("link.txt") && !linked)
            continue;
        const QString namesFile = output == Path("names") ? Path("names.journal") : list;
        if (namesFile != list) {
            ASSERT_TRUE(TestFiles::Write(namesFile, names));
        }
        EXPECT_EQ(Run({ "holder", "--names-from", namesFile, "-o", output }), ExitStatus::Usage);
        EXPECT_TRUE(errors.contains(QStringLiteral("writing it would replace what it reads"))) << errors.toStdString();
        EXPECT_TRUE(addresses.isEmpty());
        EXPECT_EQ(TestFiles::Contents(namesFile), names);
    }
}

// pages is looked up again whole), and its file is an uninterrupted run's.
TEST_F(HolderListCommandTest, RunStoppedPartWayIsResumedToTheSameFile)
{
    struct Case {
        const char *name;
        bool allPages;
        // The fetch the run stops in, or fails at.
        int fetch;
        bool fail;
        int status;
        int namesDone;
        // The fetches of the names finished, which the resumed run does not make again.
        int fetchesFinished;
    };
    const Case cases[] = {
        { "stopped during the second name", false, 2, false, ExitStatus::Interrupted, 2, 2 },
        { "stopped between a name's pages", true, 1, false, ExitStatus::Interrupted, 0, 0 },
        { "stopped at a name's last page", true, 2, false, ExitStatus::Interrupted, 1, 2 },
        { "the third name fails", true, 4, true, ExitStatus::Failure, 2, 3 },
    };
    const QStringList names { Northwind, Tianjin, Hongkong, QStringLiteral("北京星河") };
    const QString list = List(QStringLiteral("names.txt"), names.join(u'\n').toUtf8());
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QStringList pages = row.allPages ? QStringList { "--all-pages" } : QStringList();
        const QStringList command = QStringList { "holder", "--names-from", list, "--format", "jsonl" } + pages;
        ASSERT_EQ(Run(command), ExitStatus::Done);
        const QByteArray uninterrupted = output;
        const int allFetches = int(addresses.size());
        const QString out = Path("out.jsonl");
        beforeFetch = [this, &row](int fetch) {
            if (fetch == row.fetch && row.fail)
                throw TallimarError(QStringLiteral("HTTP/1.1 503 Service Unavailable."));
            if (fetch == row.fetch)
                Stop();
        };
        EXPECT_EQ(Run(command + QStringList { "-o", out }), row.status);
        EXPECT_TRUE(errors.contains(QStringLiteral("stopped after %1 of its 4 names").arg(row.namesDone)))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains("--resume")) << errors.toStdString();
        EXPECT_EQ(row.fail, errors.contains("HTTP/1.1 503 Service Unavailable.")) << errors.toStdString();
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_TRUE(uninterrupted.startsWith(TestFiles::Contents(PartialPath(out))));
        EXPECT_EQ(TestFiles::Contents(JournalPath(out)).count('\n'), 1 + row.namesDone);
        beforeFetch = nullptr;
        ASSERT_EQ(Run(command + QStringList { "-o", out, "--resume" }), ExitStatus::Done) << errors.toStdString();
        EXPECT_EQ(addresses.size(), allFetches - row.fetchesFinished);
        EXPECT_EQ(TestFiles::Contents(out), uninterrupted);
        EXPECT_FALSE(QFile::exists(PartialPath(out)));
        EXPECT_FALSE(QFile::exists(JournalPath(out)));
        ASSERT_TRUE(QFile::remove(out));
    }
}

} // namespace
