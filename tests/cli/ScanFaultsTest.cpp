// Scans against a register simulator that cuts, replaces or misshapes one reply: what the local
// register keeps is only what the register said, and an output never replaces the register.
#include "base/files/PlatformFiles.h"
#include "cli/CliRunner.h"
#include "records/LocalRegister.h"
#include "scans/ScanFiles.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString Hongkong = QStringLiteral("香港華訊網絡科技有限公司");

class ScanFaultsTest : public CliRunner
{
protected:
    LocalRegister Register() const { return LocalRegister(registerPath, LocalRegisterAccess::Search); }

    std::map<QString, std::optional<QString>> RecordedCells() const
    {
        std::map<QString, std::optional<QString>> cells;
        Register().Search(
            {}, [&](const Registration &registration) { cells[registration.number] = registration.cell; });
        return cells;
    }

    std::optional<KnownLookup> Lookup(const QString &base, const QString &number) const
    {
        return Register().KnownNumber(base, number, QDateTime());
    }

    // The bytes a run against the plain simulator writes, with a register of its own.
    QByteArray CleanOutput(QStringList arguments)
    {
        arguments << "--register" << Path("clean.sqlite3");
        EXPECT_EQ(Run(arguments), ExitStatus::Done) << errors.toStdString();
        return output;
    }
};

// The second number's reply is cut short or is no result page. A cut body is fetched again and the
// run is the clean run; a foreign page lists nothing, as in the window, and is not recorded.
TEST_F(ScanFaultsTest, RangePageCutShortOrForeign)
{
    struct Case {
        const char *name;
        QString fault;
        int fetches;
        QString said;
        bool secondRecorded;
    };
    const Case cases[] = {
        { "body cut short", "--cut-body", 4, "The reply's body ended before the length its head declared", true },
        { "maintenance notice", "--notice-page", 3, "The page of 2013SR0000002 is not a result page of the register",
            false },
    };
    const QStringList range { "range", "2013SR0", "1", "3", "--all", "-q" };
    const QByteArray clean = CleanOutput(range);
    const QString second = QStringLiteral("2013SR0000002");
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        QFile::remove(registerPath);
        RegisterSimulator faulty({ row.fault, "2" });
        EXPECT_EQ(Run(range + QStringList { "--service-base", faulty.ServiceBase() }), ExitStatus::Done)
            << errors.toStdString();
        EXPECT_EQ(addresses.size(), row.fetches);
        EXPECT_TRUE(errors.contains(row.said)) << errors.toStdString();
        const std::optional<KnownLookup> lookup = Lookup(faulty.ServiceBase(), second);
        EXPECT_EQ(lookup.has_value(), row.secondRecorded);
        if (row.secondRecorded) {
            EXPECT_EQ(output, clean);
            EXPECT_EQ(lookup->listedCell, SimulatedHolderCell(*SimulatedRegistration(second)));
        } else {
            EXPECT_FALSE(output.isEmpty());
            EXPECT_FALSE(QString::fromLocal8Bit(output).contains(SimulatedHolderCell(*SimulatedRegistration(second))));
        }
        EXPECT_EQ(Register().Summary().lookups, 3 - (row.secondRecorded ? 0 : 1));
    }
}

// holder --all-pages whose second page is cut short, no result page, or has cells that do not line
// up: the cut page is fetched again and the run is whole; the others end the run, page 1 written
// to the part and nothing of page 2 recorded.
TEST_F(ScanFaultsTest, HolderPageCutShortForeignOrMisshapen)
{
    struct Case {
        const char *name;
        QString fault;
        int status;
        QString said;
    };
    const Case cases[] = {
        { "body cut short", "--cut-body", ExitStatus::Done,
            "The reply's body ended before the length its head declared" },
        { "maintenance notice", "--notice-page", ExitStatus::Failure,
            "the reply is not a whole result page of the register" },
        { "a surplus detail cell", "--surplus-cell", ExitStatus::Failure, "did not have the expected shape" },
        { "a missing detail cell", "--missing-cell", ExitStatus::Failure, "did not have the expected shape" },
    };
    const QStringList holder { "holder", Hongkong, "--all-pages", "-o", Path("holder.txt") };
    CleanOutput({ "holder", Hongkong, "--all-pages" });
    const QByteArray whole = output;
    CleanOutput({ "holder", Hongkong });
    const QByteArray firstPage = output;
    ASSERT_NE(whole, firstPage);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        QFile::remove(registerPath);
        QFile::remove(Path("holder.txt"));
        QFile::remove(PartialPath(Path("holder.txt")));
        RegisterSimulator faulty({ row.fault, "2" });
        EXPECT_EQ(Run(holder + QStringList { "--service-base", faulty.ServiceBase() }), row.status)
            << errors.toStdString();
        EXPECT_TRUE(errors.contains(row.said)) << errors.toStdString();
        EXPECT_FALSE(errors.contains("List index out of bounds")) << errors.toStdString();
        const bool done = row.status == ExitStatus::Done;
        EXPECT_EQ(ReadBytes(done ? Path("holder.txt") : PartialPath(Path("holder.txt"))), done ? whole : firstPage);
        EXPECT_EQ(QFile::exists(Path("holder.txt")), done);
        EXPECT_EQ(Register().Summary().lookups, done ? 2 : 1);
    }
}

// A holder lookup of one page whose cells do not line up: its report is the window's, but nothing
// of it is recorded, and the run says so.
TEST_F(ScanFaultsTest, MisshapenHolderPageIsNotRecorded)
{
    RegisterSimulator faulty({ "--surplus-cell", "1" });
    EXPECT_EQ(Run({ "holder", Hongkong, "--service-base", faulty.ServiceBase() }), ExitStatus::Done)
        << errors.toStdString();
    EXPECT_FALSE(output.isEmpty());
    EXPECT_TRUE(errors.contains("it is not recorded in the local register")) << errors.toStdString();
    EXPECT_EQ(Register().Summary().lookups, 0);
    EXPECT_TRUE(RecordedCells().empty());
}

// The register matches a number as part of one: the lookup of 2013SR000001 lists 2013SR0000010 (and
// the numbers after it). No registration 2013SR000001 is made; the listed cell is 2013SR0000010's,
// also when the page's detail cells do not line up.
TEST_F(ScanFaultsTest, LookupListingAnotherNumberRecordsThatNumber)
{
    const QString asked = QStringLiteral("2013SR000001");
    const QString listed = QStringLiteral("2013SR0000010");
    const QString listedCell = SimulatedHolderCell(*SimulatedRegistration(listed));
    for (const QStringList &faults : { QStringList(), QStringList { "--surplus-cell", "1" } }) {
        SCOPED_TRACE(faults.join(u' ').toStdString());
        QFile::remove(registerPath);
        RegisterSimulator service(faults);
        ASSERT_EQ(Run({ "range", "2013SR", "1", "1", "--all", "-q", "--service-base", service.ServiceBase() }),
            ExitStatus::Done)
            << errors.toStdString();
        const auto cells = RecordedCells();
        EXPECT_EQ(cells.count(asked), 0U);
        ASSERT_EQ(cells.count(listed), 1U);
        EXPECT_EQ(cells.at(listed), listedCell);
        EXPECT_EQ(cells.count(QStringLiteral("2013SR0000011")), 1U);
        const std::optional<KnownLookup> lookup = Lookup(service.ServiceBase(), asked);
        ASSERT_TRUE(lookup);
        EXPECT_EQ(lookup->listedCell, listedCell);
    }
}

// -o naming the local register, a link to it or a file beside it that the run would write: refused
// before any fetch, the register untouched.
TEST_F(ScanFaultsTest, OutputThatIsTheLocalRegisterIsRefused)
{
    ASSERT_EQ(Run({ "range", "2013SR0", "60565", "60565", "-q" }), ExitStatus::Done) << errors.toStdString();
    const QByteArray before = ReadBytes(registerPath);
    ASSERT_FALSE(before.isEmpty());
    // Symbolic links where the system gives this user any (a Windows shortcut is a file of its own).
    const bool linked = PlatformFiles::MakeSymbolicLink(registerPath, Path("link.sqlite3"))
        && PlatformFiles::MakeSymbolicLink(registerPath, Path("out.txt.journal"))
        && PlatformFiles::MakeSymbolicLink(registerPath, Path("other.txt.lock"));
    struct Case {
        const char *name;
        QStringList arguments;
        bool throughALink = false;
    };
    const Case cases[] = {
        { "range -o the register", { "range", "2013SR0", "1", "2", "-o", registerPath } },
        { "range -o a link to it", { "range", "2013SR0", "1", "2", "-o", Path("link.sqlite3") }, true },
        { "range -o another spelling of its path",
            { "range", "2013SR0", "1", "2", "-o",
                registerDir.filePath(
                    QStringLiteral("./../%1/register.sqlite3").arg(QFileInfo(registerDir.path()).fileName())) } },
        { "range whose journal is the register", { "range", "2013SR0", "1", "2", "-o", Path("out.txt") }, true },
        { "range whose lock is the register", { "range", "2013SR0", "1", "2", "-o", Path("other.txt") }, true },
        { "holder -o the register", { "holder", Hongkong, "--all-pages", "-o", registerPath } },
        { "search -o the register", { "search", "--format", "jsonl", "-o", registerPath } },
        { "search -o a link to it", { "search", "-o", Path("link.sqlite3") }, true },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        if (row.throughALink && !linked)
            continue;
        EXPECT_EQ(Run(row.arguments), ExitStatus::Usage) << errors.toStdString();
        EXPECT_TRUE(errors.contains("is a file of the local register")) << errors.toStdString();
        EXPECT_TRUE(addresses.isEmpty());
        EXPECT_EQ(ReadBytes(registerPath), before);
    }
}

// With --all the stop message counts what the part holds: every listed entry, not only the kept.
TEST_F(ScanFaultsTest, StopMessageCountsTheEntriesWritten)
{
    qint32 first = 1;
    const auto beijing = [](qint32 number) {
        return SimulatedHolderCell(
            *SimulatedRegistration(QStringLiteral("2013SR0%1").arg(number, 6, 10, QLatin1Char('0'))))
            .contains(QStringLiteral("北京"));
    };
    while (beijing(first) || beijing(first + 1))
        ++first;
    beforeFetch = [this](int fetch) {
        if (fetch == 2)
            Stop();
    };
    EXPECT_EQ(Run({ "range", "2013SR0", QString::number(first), QString::number(first + 4), "--all", "-q", "-o",
                  Path("all.txt") }),
        ExitStatus::Interrupted)
        << errors.toStdString();
    EXPECT_EQ(ReadBytes(PartialPath(Path("all.txt"))).count('\n'), 2);
    EXPECT_TRUE(errors.contains("2 entries kept so far are written to")) << errors.toStdString();
}

} // namespace
