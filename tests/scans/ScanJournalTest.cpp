#include "scans/ScanJournal.h"

#include "scans/ScanRefusal.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

const ScanIdentity Identity { QStringLiteral("2013SR0"), { 1, 24 }, QStringLiteral("http://127.0.0.1:18080") };

const std::vector<PageRecord> Pages = {
    { 0, QStringLiteral("2013SR0000001"), QStringLiteral("北京博远系统软件有限公司（中国）") },
    // A page with fewer than three cells lists nothing; a third cell may be empty.
    { 1, QStringLiteral("2013SR0000002"), std::nullopt },
    { 2, QStringLiteral("2013SR0000003"), QString() },
    { 3, QStringLiteral("2013SR0000004"), QStringLiteral("\"quoted\" \\ back\tslash") },
};

QByteArray JournalOf(const std::vector<PageRecord> &pages)
{
    QByteArray bytes = JournalHeader(Identity);
    for (const PageRecord &page : pages)
        bytes += JournalLine(page);
    return bytes;
}

TEST(ScanJournalTest, PagesReadBackAsWritten)
{
    const QByteArray bytes = JournalOf(Pages);
    const JournalContents contents = ParseJournal(bytes, Identity, QStringLiteral("j"));
    EXPECT_EQ(contents.pages, Pages);
    EXPECT_EQ(contents.validBytes, bytes.size());
    EXPECT_FALSE(contents.cutLineDropped);
    EXPECT_EQ(bytes.count('\n'), 5);
}

// What a write cut short leaves at the end: part of a line, a whole line without its "\n", or the
// zeros a file system may show after a power cut. Only that line is dropped.
TEST(ScanJournalTest, CutLastLineIsDropped)
{
    const QByteArray whole = JournalOf(Pages);
    const QByteArray threePages = JournalOf({ Pages.begin(), Pages.begin() + 3 });
    const QByteArray tails[] = { JournalLine(Pages[3]).first(10), JournalLine(Pages[3]).chopped(1),
        QByteArray(40, '\0'), QByteArray(40, '\0') + '\n' };
    for (const QByteArray &tail : tails) {
        SCOPED_TRACE(tail.toStdString());
        const JournalContents contents = ParseJournal(threePages + tail, Identity, QStringLiteral("j"));
        EXPECT_EQ(contents.pages, std::vector<PageRecord>(Pages.begin(), Pages.begin() + 3));
        EXPECT_EQ(contents.validBytes, threePages.size());
        EXPECT_TRUE(contents.cutLineDropped);
    }
    EXPECT_EQ(ParseJournal(JournalHeader(Identity), Identity, QStringLiteral("j")).pages.size(), 0U);
}

// A bad line before the last one, or pages out of order, is no cut write: the journal is refused.
TEST(ScanJournalTest, DamageBeforeTheLastLineIsRefused)
{
    QByteArray skipped = JournalOf({ Pages[0] }) + JournalLine(Pages[2]) + JournalLine(Pages[3]);
    QByteArray garbled = JournalOf(Pages);
    garbled.replace(JournalLine(Pages[1]), "{\"page\":1,\"numb\n");
    // Identity's range has 24 pages: a 25th is no page of it.
    QByteArray pastTheEnd = JournalHeader(Identity);
    for (int offset = 0; offset < 26; ++offset)
        pastTheEnd += JournalLine({ offset, QStringLiteral("2013SR0%1").arg(offset + 1, 6, 10, QLatin1Char('0')), {} });
    for (const QByteArray &bytes : { skipped, garbled }) {
        try {
            ParseJournal(bytes, Identity, QStringLiteral("/tmp/out.txt.journal"));
            ADD_FAILURE() << "damage accepted";
        } catch (const ScanRefusal &) {
            ADD_FAILURE() << "damage taken for another scan's journal";
        } catch (const TallimarError &error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("is damaged at line 3")))
                << error.Message().toStdString();
        }
    }
    EXPECT_THROW(ParseJournal(pastTheEnd, Identity, QStringLiteral("j")), TallimarError);
}

TEST(ScanJournalTest, JournalOfAnotherScanIsRefused)
{
    const QByteArray bytes = JournalOf(Pages);
    const std::function<void(ScanIdentity &)> changes[] = {
        [](ScanIdentity &other) { other.fixedValue = QStringLiteral("2014SR0"); },
        [](ScanIdentity &other) { other.bounds.start = 2; },
        [](ScanIdentity &other) { other.bounds.end = 25; },
        [](ScanIdentity &other) { other.serviceBase = QStringLiteral("http://www.ccopyright.com.cn"); },
    };
    for (const auto &change : changes) {
        ScanIdentity other = Identity;
        change(other);
        EXPECT_THROW(ParseJournal(bytes, other, QStringLiteral("j")), ScanRefusal);
    }
}

// A path as messages show it: whole, in the platform's notation.
QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// A user's text is inserted into a message whole: a path or a fixed value holding "%2" is no
// place for the next value.
TEST(ScanJournalTest, MessagesKeepTheUsersTextsAsTheyAre)
{
    const QString path = QStringLiteral("/tmp/%2 and %1/out.txt.journal");
    QByteArray garbled = JournalOf(Pages);
    garbled.replace(JournalLine(Pages[1]), "{\"page\":1,\"numb\n");
    ScanIdentity odd = Identity;
    odd.fixedValue = QStringLiteral("%3X");
    const QByteArray oddJournal = JournalHeader(odd) + JournalLine(Pages[0]);
    struct Case {
        const char *name;
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        { "damaged line", garbled, QStringLiteral("The journal %1 is damaged at line 3;").arg(Shown(path)) },
        { "another scan", oddJournal, QStringLiteral("belongs to another scan (range %3X 1 24, --service-base ") },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        try {
            ParseJournal(row.bytes, Identity, path);
            ADD_FAILURE() << "accepted";
        } catch (const TallimarError &error) {
            EXPECT_TRUE(error.Message().contains(row.expected)) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains(Shown(path))) << error.Message().toStdString();
        }
    }
}

TEST(ScanJournalTest, OtherFileIsNoJournal)
{
    for (const QByteArray &notAJournal : { QByteArray(), QByteArray("hello\n"), JournalHeader(Identity).chopped(1) }) {
        try {
            ParseJournal(notAJournal, Identity, QStringLiteral("j"));
            ADD_FAILURE() << "read as a journal: " << notAJournal.toStdString();
        } catch (const ScanRefusal &) {
            ADD_FAILURE() << "taken for another scan's journal: " << notAJournal.toStdString();
        } catch (const TallimarError &error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("is not a journal"))) << error.Message().toStdString();
        }
    }
}

// The journal on the disk: started with its first line, appended to, continued, removed. A page
// the local register answered is not flushed at once, yet a run that continues the journal reads it.
TEST(ScanJournalTest, JournalFileLifecycle)
{
    QTemporaryDir dir;
    const QString path = JournalPath(dir.filePath(QStringLiteral("out.txt")));
    EXPECT_EQ(path, dir.filePath(QStringLiteral("out.txt.journal")));
    QStringList notes;
    const auto note = [&notes](const QString &text) { notes << text; };
    {
        ScanJournal journal(path, Identity, false, note);
        EXPECT_TRUE(journal.EarlierPages().empty());
        journal.Append(Pages[0], PageSource::Fetched);
        journal.Append(Pages[1], PageSource::Recorded);
    }
    EXPECT_TRUE(notes.isEmpty());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(JournalLine(Pages[2]).first(7));
    }
    ScanJournal continued(path, Identity, true, note);
    EXPECT_EQ(continued.EarlierPages(), std::vector<PageRecord>(Pages.begin(), Pages.begin() + 2));
    EXPECT_EQ(notes.size(), 1);
    continued.Append(Pages[2], PageSource::Fetched);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), JournalOf({ Pages.begin(), Pages.begin() + 3 }));
    file.close();
    continued.Remove();
    EXPECT_FALSE(QFile::exists(path));
}

// What was new is a member of a page line only where it was: the lines of a journal written before
// it existed read as pages that were not new, and a "new" that is no true or false is damage.
TEST(ScanJournalTest, NewPagesReadBackAndOlderLinesLackIt)
{
    PageRecord firstRecorded = Pages[1];
    firstRecorded.firstRecorded = true;
    const std::vector<PageRecord> pages { Pages[0], firstRecorded, Pages[2] };
    const QByteArray bytes = JournalOf(pages);
    EXPECT_EQ(ParseJournal(bytes, Identity, QStringLiteral("j")).pages, pages);
    EXPECT_EQ(JournalLine(Pages[0]).count("\"new\""), 0);

    QByteArray notABool = bytes;
    notABool.replace("\"new\":true", R"("new":"yes")");
    ASSERT_NE(notABool, bytes);
    EXPECT_THROW(ParseJournal(notABool + JournalLine(Pages[3]), Identity, QStringLiteral("j")), TallimarError);
}

// The identity alone, as follow --resume reads it before it knows its start; nothing for a file
// that is no journal.
TEST(ScanJournalTest, IdentityIsReadAlone)
{
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("out.journal"));
    const QString other = dir.filePath(QStringLiteral("other"));
    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(JournalOf(Pages));
    file.close();
    QFile otherFile(other);
    ASSERT_TRUE(otherFile.open(QIODevice::WriteOnly));
    otherFile.write("{\"journal\":\"something else\"}\n");
    otherFile.close();

    const std::optional<ScanIdentity> read = ReadJournalIdentity(journal);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->fixedValue, Identity.fixedValue);
    EXPECT_EQ(read->bounds.start, Identity.bounds.start);
    EXPECT_EQ(read->bounds.end, Identity.bounds.end);
    EXPECT_EQ(read->serviceBase, Identity.serviceBase);
    EXPECT_FALSE(ReadJournalIdentity(other));
    EXPECT_FALSE(ReadJournalIdentity(dir.filePath(QStringLiteral("none"))));
}

} // namespace
