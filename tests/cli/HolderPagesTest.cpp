// holder NAME --all-pages against the register simulator: every result page read with only
// curPage changed and the pause between pages, a service that ignores the page number, and runs
// that fail or are interrupted part way.
#include "scans/HolderPages.h"

#include "cli/CliRunner.h"
#include "records/LocalRegister.h"
#include "scans/ScanFiles.h"
#include "store/ResultExport.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTranslator>
#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;

// Every registration whose holder contains the text, in register order.
std::vector<const RegisterSim::Registration *> HolderRegistrationsOf(const QString &holder)
{
    std::vector<const RegisterSim::Registration *> found;
    for (const auto &registration : SimulatedRegister())
        if (QString::fromStdString(registration.holder).contains(holder))
            found.push_back(&registration);
    return found;
}

// The window's report of the registrations, in GBK.
QByteArray Report(const std::vector<const RegisterSim::Registration *> &registrations)
{
    const QStringList labels
        = { "分类号:", "软件全称:", "软件简称:", "版本号:", "著作权人（国籍）:", "首次发表日期:", "登记日期:" };
    QStringList lines;
    for (const auto *registration : registrations) {
        lines << QStringLiteral("登记号：") + QString::fromStdString(registration->number);
        const QStringList details = SimulatedDetailTexts(*registration);
        for (int d = 0; d < details.size(); ++d)
            lines << labels.at(d) + details.at(d);
        lines << QStringLiteral("=========================");
    }
    return ExportBytes(lines, CodePage::Gbk);
}

std::vector<const RegisterSim::Registration *> FirstOf(
    const std::vector<const RegisterSim::Registration *> &registrations, std::size_t count)
{
    return { registrations.begin(), registrations.begin() + std::ptrdiff_t(std::min(count, registrations.size())) };
}

class HolderPagesTest : public CliRunner
{
};

TEST_F(HolderPagesTest, EveryResultPageIsReadWithOnlyCurPageChanged)
{
    qint64 pagesRead = 0;
    for (const QString &holder :
        { QStringLiteral("Northwind Software Co., Ltd."), QStringLiteral("香港華訊網絡科技有限公司"),
            QStringLiteral("北京"), QString::fromStdString(SimulatedRegister().front().holder) }) {
        SCOPED_TRACE(holder.toStdString());
        const auto registrations = HolderRegistrationsOf(holder);
        const int pages = int(registrations.size()) / 40 + 1;
        ASSERT_EQ(Run({ "holder", holder, "--all-pages", "--pause", "1500" }), ExitStatus::Done)
            << errors.toStdString();
        EXPECT_EQ(output, Report(registrations));
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        ASSERT_EQ(addresses.size(), pages);
        for (int page = 2; page <= pages; ++page)
            EXPECT_EQ(addresses.at(page - 1),
                QString(addresses.first())
                    .replace(QStringLiteral("&curPage=1&"), QStringLiteral("&curPage=%1&").arg(page)));
        EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>(pages - 1, 1500ms));
        pagesRead += pages;
    }
    // Every page read is in the local register.
    EXPECT_EQ(LocalRegister(registerPath, LocalRegisterAccess::Search).Summary().lookups, pagesRead);
}

TEST_F(HolderPagesTest, JsonLinesListEachRegistrationOnceInPageOrder)
{
    const auto registrations = HolderRegistrationsOf(QStringLiteral("北京"));
    ASSERT_EQ(
        Run({ "holder", "北京", "--all-pages", "--format", "jsonl", "-o", Path("beijing.jsonl") }), ExitStatus::Done);
    const QList<QByteArray> lines = TestFiles::Contents(Path("beijing.jsonl")).split('\n');
    ASSERT_EQ(lines.size(), qsizetype(registrations.size()) + 1);
    for (std::size_t line = 0; line < registrations.size(); ++line)
        EXPECT_TRUE(lines[qsizetype(line)].startsWith(
            "{\"registrationNumber\":\"" + QByteArray::fromStdString(registrations[line]->number) + "\""));
}

// A service that answers every page with the first: the second page lists nothing new, which is said,
// and the first page's registrations are written once.
TEST_F(HolderPagesTest, ServiceIgnoringThePageNumberIsNoticed)
{
    RegisterSimulator ignoring({ QStringLiteral("--ignore-page") });
    const QString holder = QStringLiteral("香港華訊網絡科技有限公司");
    ASSERT_GT(HolderRegistrationsOf(holder).size(), 40U);
    EXPECT_EQ(Run({ "holder", holder, "--all-pages", "--service-base", ignoring.ServiceBase() }), ExitStatus::Done);
    EXPECT_EQ(addresses.size(), 2);
    EXPECT_EQ(output, Report(FirstOf(HolderRegistrationsOf(holder), 40)));
    EXPECT_TRUE(errors.contains(QStringLiteral("result page 2 of the holder lookup of %1 lists only registrations of "
                                               "the pages before it: the register service seems to ignore the page "
                                               "number.")
                                    .arg(holder)))
        << errors.toStdString();
}

// A holder with more result pages than --all-pages reads: the lookup stops after the last page it
// reads, says so, and writes the registrations of those pages.
TEST_F(HolderPagesTest, LookupStopsAtThePageLimit)
{
    const QString holder = QStringLiteral("百页软件有限公司");
    const int registrations = MostHolderPages * RegistrationsPerHolderPage + 1;
    QByteArray rows;
    for (int row = 0; row < registrations; ++row)
        rows += QStringLiteral("2016SR%1\t30100-0000\t百页系统 %2\t\t1.0\t%3\t中国\t2016-01-02\t2016-03-04\n")
                    .arg(row, 6, 10, QLatin1Char('0'))
                    .arg(row)
                    .arg(holder)
                    .toUtf8();
    const QString data = Path("register.tsv");
    ASSERT_TRUE(TestFiles::Write(data, rows));
    RegisterSimulator large({ QStringLiteral("--data"), data });
    const QString out = Path("out.jsonl");
    ASSERT_EQ(Run({ "holder", holder, "--all-pages", "--no-register", "--format", "jsonl", "-o", out, "--service-base",
                  large.ServiceBase() }),
        ExitStatus::Done);
    EXPECT_EQ(addresses.size(), MostHolderPages);
    EXPECT_TRUE(addresses.last().contains(QStringLiteral("&curPage=%1&").arg(MostHolderPages)))
        << addresses.last().toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("the holder lookup of %1 stopped after %2 result pages, the most that "
                                               "--all-pages reads. The %3 registrations read are written.")
                                    .arg(holder)
                                    .arg(MostHolderPages)
                                    .arg(registrations - 1)))
        << errors.toStdString();
    const QList<QByteArray> lines = TestFiles::Contents(out).split('\n');
    ASSERT_EQ(lines.size(), registrations);
    EXPECT_TRUE(lines[registrations - 2].startsWith(
        "{\"registrationNumber\":\"2016SR" + QByteArray::number(registrations - 2).rightJustified(6, '0') + "\""))
        << lines[registrations - 2].toStdString();
    EXPECT_FALSE(QFile::exists(PartialPath(out)));
}

// Without --all-pages nothing changes: the first result page alone.
TEST_F(HolderPagesTest, WithoutAllPagesOnlyTheFirstPageIsRead)
{
    EXPECT_EQ(Run({ "holder", "北京" }), ExitStatus::Done);
    EXPECT_EQ(addresses.size(), 1);
    EXPECT_EQ(output, Report(FirstOf(HolderRegistrationsOf(QStringLiteral("北京")), 40)));
    EXPECT_TRUE(waits.empty());
}

// Interrupted or failed part way, the lookup leaves FILE as it was and writes the registrations
// of the pages read to FILE.partial; a complete run then removes it.
TEST_F(HolderPagesTest, IncompleteRunLeavesTheOutputAsItWas)
{
    struct Case {
        const char *name;
        bool interrupt;
        int status;
        std::size_t written;
        QString message;
    };
    const Case cases[] = {
        { "interrupted during page 3", true, ExitStatus::Interrupted, 120,
            "interrupted: the holder lookup of 北京 stopped after 3 result pages; the 120 registrations" },
        { "503 at page 3", false, ExitStatus::Failure, 80,
            "Fetching result page 3 of the holder lookup of 北京 failed: HTTP/1.1 503 Service Unavailable." },
    };
    const auto registrations = HolderRegistrationsOf(QStringLiteral("北京"));
    const QString out = Path("out.txt");
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(TestFiles::Write(out, "a complete earlier run\r\n"));
        beforeFetch = [this, &row](int fetch) {
            if (fetch != 3)
                return;
            if (!row.interrupt)
                throw TallimarError(QStringLiteral("HTTP/1.1 503 Service Unavailable."));
            Stop();
        };
        EXPECT_EQ(Run({ "holder", "北京", "--all-pages", "-o", out }), row.status);
        EXPECT_TRUE(errors.contains(row.message)) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QDir::toNativeSeparators(PartialPath(out)))) << errors.toStdString();
        EXPECT_EQ(TestFiles::Contents(out), "a complete earlier run\r\n");
        EXPECT_EQ(TestFiles::Contents(PartialPath(out)), Report(FirstOf(registrations, row.written)));
    }
    beforeFetch = nullptr;
    EXPECT_EQ(Run({ "holder", "北京", "--all-pages", "-o", out }), ExitStatus::Done);
    EXPECT_EQ(TestFiles::Contents(out), Report(registrations));
    EXPECT_FALSE(QFile::exists(PartialPath(out)));
}

// Sentences said one after another as the user's language joins them: Chinese without a blank.
class ChineseSentences : public QTranslator
{
public:
    QString translate(
        const char *context, const char *source, const char * /*disambiguation*/, int /*n*/) const override
    {
        return qstrcmp(context, "CliRun") == 0 && qstrcmp(source, "%1 %2") == 0 ? QStringLiteral("%1%2") : QString();
    }
    bool isEmpty() const override { return false; }
};

TEST_F(HolderPagesTest, StopMessageJoinsItsSentencesAsTheLanguageDoes)
{
    int argc = 1;
    char name[] = "HolderPagesTest";
    char *argv[] = { name, nullptr };
    const QCoreApplication application(argc, argv);
    ChineseSentences translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const QString out = Path(QStringLiteral("out.txt"));
    beforeFetch = [](int fetch) {
        if (fetch == 2)
            throw TallimarError(QStringLiteral("HTTP/1.1 503 Service Unavailable."));
    };
    EXPECT_EQ(Run({ "holder", "北京", "--all-pages", "-o", out }), ExitStatus::Failure);
    EXPECT_TRUE(errors.contains(QDir::toNativeSeparators(PartialPath(out)) + ".The output file itself"))
        << errors.toStdString();
}

} // namespace
