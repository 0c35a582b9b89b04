// A process killed while it records pages: the register it leaves passes SQLite's integrity check,
// and every page it had recorded (its transaction committed) is found. Large searches, read by
// several connections at once, find what one connection finds, and one snapshot of the file while
// such a process writes.

#include "LocalRegisterTestData.h"
#include "records/LocalRegister.h"
#include "records/RegistrationSearch.h"
#include "records/Sqlite.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QProcess>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <thread>

namespace
{

using LocalRegisterTestData::LocalRegisterFolder;

// The last page the child reports as recorded, once it has reported at least `pages`.
int LastRecordedPage(QProcess &child, int pages)
{
    int last = 0;
    QDeadlineTimer deadline(std::chrono::minutes(2));
    while (last < pages && !deadline.hasExpired()) {
        if (!child.canReadLine() && !child.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (child.canReadLine())
            last = child.readLine().trimmed().toInt();
    }
    return last;
}

TEST(LocalRegisterCrash, KilledWriterLeavesEveryRecordedPage)
{
    LocalRegisterFolder folder;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(TALLIMAR_REGISTER_WRITER), { folder.Path() });
    ASSERT_TRUE(child.waitForStarted());
    int recorded = LastRecordedPage(child, 60);
    ASSERT_GE(recorded, 60) << "the child recorded too few pages";
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    // Lines written between the last read and the kill name pages that were committed too.
    while (child.canReadLine())
        recorded = child.readLine().trimmed().toInt();

    {
        SqliteDatabase database(folder.Path(), SQLITE_OPEN_READWRITE);
        EXPECT_EQ(database.TextOf("PRAGMA integrity_check"), QStringLiteral("ok"));
    }
    LocalRegister localRegister(folder.Path(), LocalRegisterAccess::Search);
    EXPECT_GE(localRegister.Summary().registrations, recorded);
    for (int running = 1; running <= recorded; ++running) {
        const QString number = QStringLiteral("2013SR0%1").arg(running, 6, 10, QChar(u'0'));
        ASSERT_TRUE(localRegister.KnownNumber(QStringLiteral("http://127.0.0.1:18080"), number)) << running;
        const qint64 found = localRegister.Search({ .holder = QStringLiteral("星河数据科技有限公司%1（").arg(running) },
            [&](const Registration &registration) { EXPECT_EQ(registration.number, number); });
        ASSERT_EQ(found, 1) << running;
    }
}

// A registration's searched texts as a JSON line holds them: full name, short name (null for
// none), holder, each a JSON value.
struct LineTexts {
    QByteArray fullName;
    QByteArray shortName;
    QByteArray holder;
};

// Two holders and two names by turns.
LineTexts TwoHoldersByTurns(int running)
{
    return { running % 3 == 0 ? R"("星河仓储管理系统")" : R"("天河办公平台")", "null",
        running % 2 == 0 ? R"("北京星河数据科技有限公司（中国）")" : R"("上海云图信息技术有限公司（中国）")" };
}

// Registrations 2012SR0000001 to the count, in number order (so their row ids are too), with the
// texts of each; the writer child's numbers follow them.
void ImportRegistrations(const QString &path, int count, LineTexts (*textsOf)(int) = TwoHoldersByTurns)
{
    QByteArray lines;
    for (int running = 1; running <= count; ++running) {
        const LineTexts texts = textsOf(running);
        lines += R"({"registrationNumber":"2012SR0)" + QByteArray::number(running).rightJustified(6, '0')
            + R"(","cell":null,"classification":null,"fullName":)" + texts.fullName + R"(,"shortName":)"
            + texts.shortName + R"(,"version":"V1.0","holderWithNationality":)" + texts.holder
            + R"(,"firstPublished":null,"registered":null,"firstSeen":"2024-05-01T00:00:00Z",)"
              R"("lastSeen":"2024-05-01T00:00:00Z"})"
              "\n";
    }
    QBuffer buffer(&lines);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    LocalRegister(path, LocalRegisterAccess::Record).Import(buffer, QStringLiteral("lines"));
}

// The numbers and texts of a search's rows, as SearchRows hands them over.
QStringList RowsFound(LocalRegister &localRegister, const SearchCriteria &criteria, qint64 &found)
{
    QStringList rows;
    found = localRegister.SearchRows(criteria, [&](const RegistrationRowView &row) {
        rows << QString::fromUtf8(row.number) + u' '
                + QString::fromUtf8(row.details[int(Detail::FullName)].value_or("-")) + u' '
                + QString::fromUtf8(row.details[int(Detail::HolderWithNationality)].value_or("-"));
    });
    return rows;
}

TEST(LocalRegisterStripes, LargeSearchesFindWhatOneConnectionFinds)
{
    LocalRegisterFolder folder;
    ImportRegistrations(folder.Path(), 9000);
    LocalRegister localRegister(folder.Path(), LocalRegisterAccess::Search);
    // Through the trigram index and through the runs of two characters, more and fewer rows than
    // the first reading holds, with conditions the index leaves to the rows.
    const SearchCriteria searches[] = { { .text = QStringLiteral("星河") }, { .text = QStringLiteral("北京") },
        { .holder = QStringLiteral("星河数据科技") }, { .software = QStringLiteral("管理系统") },
        { .text = QStringLiteral("数据科技"), .software = QStringLiteral("仓储") },
        { .text = QStringLiteral("云图"), .numberPrefix = QStringLiteral("2012SR00012") },
        { .text = QStringLiteral("天河办公") } };
    for (const SearchCriteria &criteria : searches) {
        QStringList expected;
        localRegister.Search(criteria, [&](const Registration &registration) {
            expected << registration.number + u' '
                    + DetailOf(registration.details, Detail::FullName).value_or(QStringLiteral("-")) + u' '
                    + DetailOf(registration.details, Detail::HolderWithNationality).value_or(QStringLiteral("-"));
        });
        qint64 found = 0;
        EXPECT_EQ(RowsFound(localRegister, criteria, found), expected) << criteria.text.toStdString();
        EXPECT_EQ(found, expected.size());
    }
}

// Writes each row's number and a line break, noting the threads it formats on; fails on the row of
// the number it is given, its number half written.
class NumberLines final : public RowFormatter
{
public:
    explicit NumberLines(QByteArray failingNumber = {})
        : m_failingNumber(std::move(failingNumber))
    {
    }

    std::set<std::thread::id> Threads() const
    {
        const std::lock_guard lock(m_mutex);
        return m_threads;
    }

protected:
    void Format(FormattedRows &rows, const RegistrationRowView &row) const override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_threads.insert(std::this_thread::get_id());
        }
        rows.bytes += row.number.first(4);
        if (row.number == m_failingNumber)
            throw TallimarError(QStringLiteral("not formatted"));
        rows.bytes += row.number.sliced(4);
        rows.bytes += '\n';
    }

private:
    QByteArray m_failingNumber;
    mutable std::mutex m_mutex;
    mutable std::set<std::thread::id> m_threads;
};

// A large search read by several connections formats its rows on their threads and hands them to
// the caller's thread in their order, whole rows; a row that cannot be formatted, in the first rows
// or in a reader's run, ends the search with its failure after some of the rows before it and
// nothing after it, as does a failure of the caller's own.
TEST(LocalRegisterStripes, FormattedRowsComeInOrderFromTheReadersThreads)
{
    LocalRegisterFolder folder;
    ImportRegistrations(folder.Path(), 9000);
    LocalRegister localRegister(folder.Path(), LocalRegisterAccess::Search);
    const SearchCriteria criteria { .holder = QStringLiteral("星河数据科技") };
    QByteArray expected;
    QByteArrayList numbers;
    localRegister.Search(criteria, [&](const Registration &registration) {
        numbers << registration.number.toUtf8();
        expected += numbers.back() + '\n';
    });
    ASSERT_EQ(numbers.size(), 4500);
    struct Case {
        const char *name;
        int failingRow;
        int failingBatch;
        QString failure;
    };
    const Case cases[] = {
        { "every row", -1, -1, QString() },
        { "a row in the first ones not formatted", 100, -1, QStringLiteral("not formatted") },
        { "a row in a reader's run not formatted", 3500, -1, QStringLiteral("not formatted") },
        { "the caller failing", -1, 3, QStringLiteral("not written") },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const NumberLines formatter(test.failingRow < 0 ? QByteArray() : numbers.at(test.failingRow));
        QByteArray written;
        qint64 rows = 0;
        int batches = 0;
        std::set<std::thread::id> handedOn;
        QString failure;
        qint64 found = -1;
        try {
            found = localRegister.SearchFormatted(criteria, formatter, [&](const FormattedRows &batch) {
                handedOn.insert(std::this_thread::get_id());
                if (batches++ == test.failingBatch)
                    throw TallimarError(QStringLiteral("not written"));
                written += batch.bytes;
                rows += batch.rows;
            });
        } catch (const TallimarError &error) {
            failure = error.Message();
        }
        EXPECT_EQ(failure, test.failure);
        EXPECT_TRUE(handedOn.empty() || handedOn == std::set { std::this_thread::get_id() });
        EXPECT_EQ(rows, written.count('\n'));
        if (test.failure.isEmpty()) {
            EXPECT_EQ(written, expected);
            EXPECT_EQ(found, numbers.size());
            std::set<std::thread::id> readers = formatter.Threads();
            readers.erase(std::this_thread::get_id());
            EXPECT_GE(readers.size(), 2U) << "the rows were not formatted by the readers";
            continue;
        }
        EXPECT_EQ(written, expected.first(written.size()));
        if (test.failingRow >= 0) {
            EXPECT_LE(rows, test.failingRow);
        }
        if (test.failingRow >= 0 && test.failingRow < 2048) {
            EXPECT_TRUE(written.isEmpty());
        }
        if (test.failingBatch >= 0) {
            EXPECT_EQ(batches, test.failingBatch + 1);
        }
    }
}

// The character after a text of two characters: as many after 北京 as one query of the index names
// at most, and one more after 上海, which are read through the runs' table as a whole.
QByteArray Following(int running, int kinds)
{
    return QString(QChar(char16_t(0x5000 + running % kinds))).toUtf8();
}

LineTexts ManyRunsByTurns(int running)
{
    const QByteArray shortName = running % 3 == 0 ? R"("Äpfel")" : running % 3 == 1 ? R"("äpfel a\"b")" : "null";
    return { R"("上海)" + Following(running, MostListedRuns + 1) + R"(办公平台")", shortName,
        R"("北京)" + Following(running, MostListedRuns) + R"(科技有限公司（中国）")" };
}

// Texts of one or two characters that begin many runs of the index, in more rows than the first
// reading holds: what several readers find through the runs joined in one query (or, beyond the
// most runs it names, one connection through the runs' table) is what one connection finds
// through the runs' table.
TEST(LocalRegisterStripes, ShortTextsFindWhatOneConnectionFinds)
{
    LocalRegisterFolder folder;
    ImportRegistrations(folder.Path(), 6000, ManyRunsByTurns);
    LocalRegister localRegister(folder.Path(), LocalRegisterAccess::Search);
    const struct {
        SearchCriteria criteria;
        qsizetype found;
    } searches[] = { { { .text = QStringLiteral("北京") }, 6000 }, { { .text = QStringLiteral("京") }, 6000 },
        { { .text = QStringLiteral("上海") }, 6000 }, { { .text = QStringLiteral("海") }, 6000 },
        // Every case of a letter the index folds, and the rows compared with its own case.
        { { .text = QStringLiteral("Ä") }, 2000 }, { { .text = QStringLiteral("ä") }, 2000 },
        { { .text = QStringLiteral("\"") }, 2000 }, { { .text = QStringLiteral("a\"") }, 2000 },
        // The last character of a text, and conditions that the runs' rows do not all meet.
        { { .text = QStringLiteral("）") }, 6000 },
        { { .text = QStringLiteral("北京"), .software = QStringLiteral("办公") }, 6000 },
        { { .holder = QStringLiteral("北京"), .numberPrefix = QStringLiteral("2012SR00012") }, 100 },
        { { .software = QStringLiteral("京") }, 0 } };
    for (const auto &search : searches) {
        QStringList expected;
        localRegister.Search(search.criteria, [&](const Registration &registration) {
            expected << registration.number + u' '
                    + DetailOf(registration.details, Detail::FullName).value_or(QStringLiteral("-")) + u' '
                    + DetailOf(registration.details, Detail::HolderWithNationality).value_or(QStringLiteral("-"));
        });
        const std::string shown = (search.criteria.text + u'|' + search.criteria.software).toStdString();
        EXPECT_EQ(expected.size(), search.found) << shown;
        qint64 found = 0;
        EXPECT_EQ(RowsFound(localRegister, search.criteria, found), expected) << shown;
        EXPECT_EQ(found, expected.size()) << shown;
    }
}

TEST(LocalRegisterStripes, LargeSearchesReadOneSnapshotWhileAnotherProgramWrites)
{
    LocalRegisterFolder folder;
    ImportRegistrations(folder.Path(), 6000);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(TALLIMAR_REGISTER_WRITER), { folder.Path(), QStringLiteral("2012SR0000002") });
    ASSERT_TRUE(child.waitForStarted());
    const int before = LastRecordedPage(child, 5);
    ASSERT_GE(before, 5) << "the child recorded too few pages";
    LocalRegister localRegister(folder.Path(), LocalRegisterAccess::Search);
    // Every search sees the imported holder's registrations and the child's first pages, each
    // page with all before it, and the first registration (read first, on the register's own
    // connection) as the last of those pages left it: a mix of two moments would leave a gap,
    // or another version.
    int latest = 0;
    for (int search = 0; search < 40; ++search) {
        qint64 found = 0;
        QStringList numbers;
        QString firstVersion;
        // The trigram index's rows (read by several connections), and the runs of two characters.
        const SearchCriteria criteria = search % 2 == 0
            ? SearchCriteria { .holder = QStringLiteral("星河数据科技有限公司") }
            : SearchCriteria { .text = QStringLiteral("北京") };
        found = localRegister.SearchRows(criteria, [&](const RegistrationRowView &row) {
            if (numbers.isEmpty())
                firstVersion = QString::fromUtf8(row.details[int(Detail::Version)].value_or("-"));
            numbers << QString::fromUtf8(row.number);
        });
        ASSERT_EQ(found, numbers.size());
        ASSERT_GE(numbers.size(), 3000 + before);
        for (int place = 0; place < 3000; ++place)
            ASSERT_EQ(numbers[place], QStringLiteral("2012SR0%1").arg(2 * (place + 1), 6, 10, QChar(u'0'))) << place;
        for (int page = 1; page <= numbers.size() - 3000; ++page)
            ASSERT_EQ(numbers[3000 + page - 1], QStringLiteral("2013SR0%1").arg(page, 6, 10, QChar(u'0')))
                << "search " << search << ", page " << page;
        latest = int(numbers.size()) - 3000;
        ASSERT_EQ(firstVersion, QStringLiteral("V%1").arg(latest)) << "search " << search;
    }
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_GT(latest, before) << "the searches saw none of the pages recorded meanwhile";
}

} // namespace
