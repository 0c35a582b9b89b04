#include "scans/HolderListJournal.h"

#include "scans/ScanRefusal.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

const HolderListIdentity Identity { { QStringLiteral("北京星河教育技术有限公司"), QStringLiteral("Say \"Hi\"\\ Ltd"),
                                        QStringLiteral("Acme") },
    true, QStringLiteral("http://127.0.0.1:18080") };

HolderRegistration Registration(const QString &number)
{
    return { number,
        { "30100-0000", "系统 \"一\"", "", "V1.0", "北京星河教育技术有限公司（中国）", "", "2016-03-04" } };
}

// A registration past the report's limit has no details.
const std::vector<NameLookup> Lookups = {
    { Identity.names.at(0), 2, HolderPagesEnd::LastPage,
        { Registration("2016SR000001"), { QStringLiteral("2016SR000002"), {} } } },
    { Identity.names.at(1), 1, HolderPagesEnd::RepeatedPage, {} },
};

QByteArray JournalOf(const std::vector<NameLookup> &lookups)
{
    QByteArray bytes = HolderListJournalHeader(Identity);
    for (std::size_t index = 0; index < lookups.size(); ++index)
        bytes += HolderListJournalLine(qsizetype(index), lookups[index]);
    return bytes;
}

void ExpectSame(const std::vector<NameLookup> &read, const std::vector<NameLookup> &written)
{
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t index = 0; index < read.size(); ++index) {
        EXPECT_EQ(read[index].name, written[index].name);
        EXPECT_EQ(read[index].pagesRead, written[index].pagesRead);
        EXPECT_EQ(read[index].end, written[index].end);
        ASSERT_EQ(read[index].registrations.size(), written[index].registrations.size());
        for (std::size_t place = 0; place < read[index].registrations.size(); ++place) {
            EXPECT_EQ(read[index].registrations[place].number, written[index].registrations[place].number);
            EXPECT_EQ(read[index].registrations[place].details, written[index].registrations[place].details);
        }
    }
}

TEST(HolderListJournalTest, NamesReadBackAsWritten)
{
    const QByteArray bytes = JournalOf(Lookups);
    const HolderListJournalContents contents = ParseHolderListJournal(bytes, Identity, QStringLiteral("j"));
    ExpectSame(contents.names, Lookups);
    EXPECT_EQ(contents.validBytes, bytes.size());
    EXPECT_FALSE(contents.cutLineDropped);
    EXPECT_EQ(bytes.count('\n'), 3);
}

// A write cut short leaves part of the last line: it is dropped and its name looked up again. Any
// other line that does not read, or that names another name than the list's next, is damage.
TEST(HolderListJournalTest, CutLastLineIsDroppedAndEarlierDamageRefused)
{
    const QByteArray whole = JournalOf(Lookups);
    const QByteArray first = JournalOf({ Lookups.front() });
    for (qsizetype cut = first.size() + 1; cut < whole.size(); ++cut) {
        const HolderListJournalContents contents
            = ParseHolderListJournal(whole.first(cut), Identity, QStringLiteral("j"));
        ASSERT_EQ(contents.names.size(), 1U) << cut;
        EXPECT_EQ(contents.validBytes, first.size());
        EXPECT_TRUE(contents.cutLineDropped);
    }
    const QByteArray damaged[] = {
        first + "{\"index\":1,\"name\n" + HolderListJournalLine(2, Lookups.back()),
        // The second line names the third name.
        first + HolderListJournalLine(1, { Identity.names.at(2), 1, HolderPagesEnd::LastPage, {} })
            + HolderListJournalLine(2, Lookups.back()),
        // Three details are no registration's.
        HolderListJournalHeader(Identity)
            + HolderListJournalLine(
                0, { Identity.names.at(0), 1, HolderPagesEnd::LastPage, { { "2016SR1", { "a", "b", "c" } } } })
            + first.sliced(HolderListJournalHeader(Identity).size()),
    };
    for (const QByteArray &bytes : damaged)
        EXPECT_THROW(ParseHolderListJournal(bytes, Identity, QStringLiteral("j")), TallimarError) << bytes.constData();
}

// A journal of another list, or of another kind, is never continued.
TEST(HolderListJournalTest, JournalOfAnotherListIsRefused)
{
    const QByteArray bytes = JournalOf(Lookups);
    for (const HolderListIdentity &other : { HolderListIdentity { { "Acme" }, true, Identity.serviceBase },
             HolderListIdentity { Identity.names, false, Identity.serviceBase },
             HolderListIdentity { Identity.names, true, QStringLiteral("http://127.0.0.1:18081") } })
        EXPECT_THROW(ParseHolderListJournal(bytes, other, QStringLiteral("j")), ScanRefusal);
    try {
        ParseHolderListJournal(
            "{\"journal\":\"tallimar-cli range journal\",\"version\":1}\n", Identity, QStringLiteral("j"));
        ADD_FAILURE() << "read";
    } catch (const ScanRefusal &) {
        ADD_FAILURE() << "taken for a list's";
    } catch (const TallimarError &error) {
        EXPECT_TRUE(error.Message().contains("is not a journal of a tallimar-cli holder list")) << error.what();
    }
}

// Appended names follow the earlier ones; a resumed run continues the journal, one not resumed is
// refused while the journal is there.
TEST(HolderListJournalTest, ResumedJournalContinuesWhereItEnded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt.journal"));
    const auto ignore = [](const QString &) {};
    {
        HolderListJournal journal(path, Identity, false, ignore);
        EXPECT_TRUE(journal.EarlierNames().empty());
        journal.Append(Lookups.front());
    }
    EXPECT_THROW(HolderListJournal(path, Identity, false, ignore), ScanRefusal);
    {
        HolderListJournal journal(path, Identity, true, ignore);
        ExpectSame(journal.EarlierNames(), { Lookups.front() });
        journal.Append(Lookups.back());
    }
    EXPECT_EQ(TestFiles::Contents(path), JournalOf(Lookups));
    HolderListJournal journal(path, Identity, true, ignore);
    journal.Remove();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
