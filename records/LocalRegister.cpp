#include "records/LocalRegister.h"

#include "records/CharacterReferences.h"
#include "records/ConsistentRead.h"
#include "records/LocalRegisterCheck.h"
#include "records/LocalRegisterFile.h"
#include "records/LocalRegisterSchema.h"
#include "records/RegistrationLines.h"
#include "records/RegistrationRow.h"
#include "records/RowRelay.h"
#include "records/Sqlite.h"
#include "records/TextIndexPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace
{

// The recorded texts of a registration after its number, in the order of Registration.
const char *const TextColumns[] = { "cell", "classification", "full_name", "short_name", "version",
    "holder_with_nationality", "first_published", "registered" };

// The searched texts whose reading (CharacterReferences.h) is kept beside them, each with its
// column of the reading; the listed cell's (cell_read) apart, with the cell.
const char *const ReadColumns[][2] = { { "full_name", "full_name_read" }, { "short_name", "short_name_read" },
    { "holder_with_nationality", "holder_read" } };

// The recorded or the merged value, of the excluded (merged) row's text and the recorded one: a
// text with a value wins over none, the one of the later last sighting where both have one.
QByteArray MergedValue(const QByteArray &mergedText, const QByteArray &keptText, const QByteArray &mergedValue,
    const QByteArray &keptValue)
{
    return "CASE WHEN " + mergedText + " IS NOT NULL AND (" + keptText
        + " IS NULL OR excluded.last_seen >= last_seen) THEN " + mergedValue + " ELSE " + keptValue + " END";
}

QByteArray Merged(const QByteArray &column, const QByteArray &valueColumn)
{
    return MergedValue("excluded." + column, column, "excluded." + valueColumn, valueColumn);
}

// One statement merges a registration into the register, for pages and imports alike: a text
// with a value wins over none, the one of the later last sighting where both have one; a text's
// reading goes with it. The listed cell and the holder are merged each on its own, and the cell
// kept as the schema has it (KeptCellSql) afterwards.
const char *MergeRegistrationSql()
{
    static const QByteArray sql = [] {
        // ?1 the number, ?2 the cell, the details, the first and last sightings, the readings.
        const QByteArray cell = "?2";
        const QByteArray holder = "?" + QByteArray::number(3 + int(Detail::HolderWithNationality));
        const QByteArray cellReading = "?" + QByteArray::number(5 + DetailCount);
        QByteArrayList columns { "number", "cell" };
        QByteArrayList values { "?1", "%cell" };
        QByteArrayList updates;
        for (const char *column : TextColumns) {
            if (QByteArrayView(column) == "cell")
                continue;
            columns << column;
            values << "?" + QByteArray::number(values.size() + 1);
            updates << column + QByteArray(" = ") + Merged(column, column);
        }
        for (const char *column : { "first_seen", "last_seen" }) {
            columns << column;
            values << "?" + QByteArray::number(values.size() + 1);
        }
        columns << "cell_read";
        values << "%cell_read";
        for (const auto &[column, readColumn] : ReadColumns) {
            columns << readColumn;
            values << "?" + QByteArray::number(values.size() + 1);
            updates << readColumn + QByteArray(" = ") + Merged(column, readColumn);
        }
        const KeptCell added = KeptCellSql(cell, cellReading, holder);
        values.replace(values.indexOf("%cell"), added.cell);
        values.replace(values.indexOf("%cell_read"), added.cellRead);

        const QByteArray mergedCell = CellSql("excluded");
        const QByteArray keptCell = CellSql("registrations");
        const KeptCell merged = KeptCellSql(MergedValue(mergedCell, keptCell, mergedCell, keptCell),
            MergedValue(mergedCell, keptCell, CellReadingSql("excluded"), CellReadingSql("registrations")),
            Merged("holder_with_nationality", "holder_with_nationality"));
        updates << "cell = " + merged.cell << "cell_read = " + merged.cellRead
                << "first_seen = min(first_seen, excluded.first_seen)"
                << "last_seen = max(last_seen, excluded.last_seen)";
        return "INSERT INTO registrations (" + columns.join(", ") + ") VALUES (" + values.join(", ")
            + ") ON CONFLICT (number) DO UPDATE SET " + updates.join(", ");
    }();
    return sql.constData();
}

const char ServiceBaseSql[] = "SELECT id FROM service_bases WHERE base = ?1";
const char NewServiceBaseSql[] = "INSERT INTO service_bases (base) VALUES (?1) RETURNING id";
const char NumberLookupSql[] = "INSERT INTO lookups (service_base, looked_up_at, registration_number, listed_cell, "
                               "registrations_listed) VALUES (?1, ?2, ?3, ?4, ?5)";
const char HolderLookupSql[] = "INSERT INTO lookups (service_base, looked_up_at, holder_name, holder_page, "
                               "registrations_listed) VALUES (?1, ?2, ?3, ?4, ?5)";
const char WrittenSql[] = "INSERT INTO register_writes (id, last_written) VALUES (1, ?1) "
                          "ON CONFLICT (id) DO UPDATE SET last_written = excluded.last_written";
const char KnownNumberSql[] = "SELECT l.listed_cell, l.looked_up_at FROM lookups l "
                              "JOIN service_bases s ON s.id = l.service_base "
                              "WHERE l.registration_number = ?1 AND s.base = ?2 AND l.looked_up_at >= ?3 "
                              "ORDER BY l.looked_up_at DESC, l.id DESC LIMIT 1";
// The numbers of one fixed value sort as their running numbers, all six digits long, so the
// index of the lookups' numbers finds the highest at once.
const char HighestListedNumberSql[]
    = "SELECT l.registration_number FROM lookups l "
      "JOIN service_bases s ON s.id = l.service_base "
      "WHERE l.registration_number BETWEEN ?1 || '000000' AND ?1 || '999999' "
      "AND length(l.registration_number) = length(?1) + 6 "
      "AND substr(l.registration_number, length(?1) + 1) GLOB '[0-9][0-9][0-9][0-9][0-9][0-9]' "
      "AND l.listed_cell IS NOT NULL AND s.base = ?2 "
      "ORDER BY l.registration_number DESC LIMIT 1";
const char HoldsRegistrationSql[] = "SELECT 1 FROM registrations WHERE number = ?1";
const char *KeptSql()
{
    static const QByteArray sql = "SELECT number, " + CellSql("registrations")
        + ", classification, full_name, short_name, version, holder_with_nationality, first_published, registered, "
          "first_seen, last_seen FROM registrations WHERE number = ?1";
    return sql.constData();
}
const char RowIdsSql[] = "SELECT ids_in_number_order FROM main.register_layout WHERE id = 1";
const char DataVersionSql[] = "PRAGMA data_version";
const char OptimizeTextIndexSql[] = "INSERT INTO registration_texts (registration_texts) VALUES ('optimize')";
const char SummarySql[] = "SELECT (SELECT count(*) FROM registrations), (SELECT count(*) FROM lookups), "
                          "(SELECT last_written FROM register_writes WHERE id = 1)";

QString NothingImported(const QString &failure)
{
    return QCoreApplication::translate("LocalRegister", "%1. Nothing was imported.").arg(failure);
}

// A page's sighting of registrations: each with its number trimmed, seen first and last now.
std::vector<Registration> Sighted(const std::vector<PageRegistration> &listed, const QDateTime &when)
{
    const QDateTime seen = FromSeconds(when.toSecsSinceEpoch());
    std::vector<Registration> registrations;
    for (const PageRegistration &registration : listed)
        if (!registration.number.trimmed().isEmpty())
            registrations.push_back({ registration.number.trimmed(), std::nullopt, registration.details, seen, seen });
    return registrations;
}

std::vector<Registration> NumberPageRegistrations(const NumberLookupPage &page)
{
    std::vector<Registration> registrations = Sighted(page.registrations, page.when);
    if (!page.listedCell)
        return registrations;
    // The listed cell is the third number cell, in the page's first row: it belongs to the
    // registration that row carries, which the register may list for another number than the one
    // asked (it matches the asked number as part of one). Only a page whose rows could not be read
    // leaves it to the number asked for.
    if (!registrations.empty()) {
        registrations.front().cell = page.listedCell;
        return registrations;
    }
    const QString asked = page.registrationNumber.trimmed();
    const QDateTime seen = FromSeconds(page.when.toSecsSinceEpoch());
    registrations.push_back({ asked, page.listedCell, {}, seen, seen });
    return registrations;
}

// A cache of its own for one piece of work (ImportCacheSql, SearchCacheSql), the connection's
// reading cache again afterwards.
class WorkCache
{
public:
    WorkCache(SqliteDatabase &database, const char *settings)
        : m_database(database)
    {
        m_database.Execute(settings);
    }
    ~WorkCache() { sqlite3_exec(m_database.Handle(), ReadingCacheSql, nullptr, nullptr, nullptr); }
    WorkCache(const WorkCache &) = delete;
    WorkCache &operator=(const WorkCache &) = delete;

private:
    SqliteDatabase &m_database;
};

// An import's pages kept in memory until it commits, rather than written out to the -wal and
// written again as the rows after them change them.
const char ImportCacheSql[] = "PRAGMA cache_size = -524288; PRAGMA secure_delete = OFF";

// A search's rows are read once each: a small cache hands the memory of the pages read on to the
// next ones. A large one takes fresh memory for every page it reads, and the system's first touch
// of each 4 KB of it (a page fault) costs more than reading the page again from the system's file
// cache; the few pages read over and over (the tables' upper levels, the text index's) stay in it.
const char SearchCacheSql[] = "PRAGMA cache_size = -512";

// The text index of an import's registrations, made in a few statements at the end rather than by
// the triggers row by row: FTS5 (3.40) writes its pending rows out at the end of every statement
// that writes it, which is a segment of its own per registration. Its triggers are left out for
// the import's transaction and made again, from their own SQL, before it commits; the texts the
// index holds of a registration the import changes are noted before its first change.
class ImportedTexts
{
public:
    explicit ImportedTexts(SqliteDatabase &database)
        : m_database(database)
        , m_before(database.IntegerOf("SELECT coalesce(max(id), 0) FROM registrations"))
    {
        SqliteStatement triggers(m_database,
            QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'trigger' AND name IN "
                           "('registration_texts_added', 'registration_texts_changed')"));
        while (triggers.Step())
            m_triggers << triggers.Bytes(0).toByteArray();
        m_database.Execute("DROP TRIGGER IF EXISTS registration_texts_added; "
                           "DROP TRIGGER IF EXISTS registration_texts_changed; "
                           "CREATE TEMP TABLE IF NOT EXISTS import_replaced (id INTEGER PRIMARY KEY, texts TEXT) ; "
                           "DELETE FROM temp.import_replaced");
        m_replaced = std::make_unique<SqliteStatement>(m_database,
            QString::fromUtf8("INSERT OR IGNORE INTO temp.import_replaced SELECT id, "
                + SearchedTextsSql("registrations") + " FROM registrations WHERE number = ?1 AND id <= ?2"));
    }
    ImportedTexts(const ImportedTexts &) = delete;
    ImportedTexts &operator=(const ImportedTexts &) = delete;

    // A registration kept before the import, about to be merged.
    void Replacing(QByteArrayView number)
    {
        m_replaced->BindBytes(1, number);
        m_replaced->Bind(2, m_before);
        m_replaced->Step();
        m_replaced->Reset();
    }

    // The index's rows of the changed registrations replaced, the new ones' added, in row-id order.
    void Index()
    {
        m_replaced.reset();
        m_database.Execute("INSERT INTO registration_texts (registration_texts, rowid, texts) "
                           "SELECT 'delete', id, texts FROM temp.import_replaced");
        SqliteStatement added(m_database,
            QString::fromUtf8("INSERT INTO registration_texts (rowid, texts) SELECT id, "
                + SearchedTextsSql("registrations")
                + " FROM registrations WHERE id > ?1 OR id IN (SELECT id FROM temp.import_replaced) ORDER BY id"));
        added.Bind(1, m_before);
        added.Step();
        m_database.Execute("DELETE FROM temp.import_replaced");
        for (const QByteArray &trigger : std::as_const(m_triggers))
            m_database.Execute(trigger.constData());
    }

private:
    SqliteDatabase &m_database;
    qint64 m_before;
    QByteArrayList m_triggers;
    std::unique_ptr<SqliteStatement> m_replaced;
};

} // namespace

template <typename Work> auto LocalRegister::Guarded(Work &&work)
{
    try {
        return work();
    } catch (const SqliteError &error) {
        std::throw_with_nested(TallimarError(LocalRegisterFailureMessage(m_path, error)));
    }
}

LocalRegister::LocalRegister(const QString &path, LocalRegisterAccess access)
    : LocalRegister(path, access, StorageOf(FileBehindLinks(path)))
{
}

LocalRegister::LocalRegister(const QString &path, LocalRegisterAccess access, const FileStorage &storage)
    : m_path(path)
    , m_database(OpenLocalRegisterFile(FileBehindLinks(path), access, storage))
{
}

LocalRegister::LocalRegister(QString path, std::unique_ptr<SqliteDatabase> database)
    : m_path(std::move(path))
    , m_database(std::move(database))
{
}

LocalRegister::~LocalRegister() = default;

void LocalRegister::SetWaitNotice(const std::function<void(const QString &notice)> &notice)
{
    const QString text
        = QCoreApplication::translate(
            "LocalRegister", "Waiting for another program that is writing the local register %1 (at most %2 minutes)…")
              .arg(QDir::toNativeSeparators(m_path), QString::number(LocalRegisterBusyTimeoutMs / 60000));
    m_database->SetBusyWait(LocalRegisterBusyTimeoutMs, [notice, text] { notice(text); });
}

qint64 LocalRegister::ServiceBaseId(const QString &serviceBase)
{
    {
        StatementUse known(m_database->Prepared(ServiceBaseSql));
        known->Bind(1, serviceBase);
        if (known->Step())
            return known->Integer(0);
    }
    StatementUse added(m_database->Prepared(NewServiceBaseSql));
    added->Bind(1, serviceBase);
    added->Step();
    return added->Integer(0);
}

void LocalRegister::MergeRegistration(const Registration &registration)
{
    MergeRegistration(RegistrationBytes(registration).View());
}

namespace
{

// A text's reading (CharacterReferences.h), of its UTF-8 bytes: only a text with a reference has
// one.
std::optional<QString> ReadingOf(std::optional<QByteArrayView> text)
{
    if (!text || !text->contains('&'))
        return std::nullopt;
    return TextAsRead(QString::fromUtf8(*text));
}

} // namespace

void LocalRegister::MergeRegistration(const RegistrationRowView &registration)
{
    StatementUse merge(m_database->Prepared(MergeRegistrationSql()));
    merge->BindBytes(1, registration.number);
    merge->BindBytes(2, registration.cell);
    for (int place = 0; place < DetailCount; ++place)
        merge->BindBytes(3 + place, registration.details[place]);
    merge->Bind(3 + DetailCount, registration.firstSeen);
    merge->Bind(4 + DetailCount, registration.lastSeen);
    merge->Bind(5 + DetailCount, ReadingOf(registration.cell));
    merge->Bind(6 + DetailCount, ReadingOf(registration.details[int(Detail::FullName)]));
    merge->Bind(7 + DetailCount, ReadingOf(registration.details[int(Detail::ShortName)]));
    merge->Bind(8 + DetailCount, ReadingOf(registration.details[int(Detail::HolderWithNationality)]));
    merge->Step();
}

void LocalRegister::NoteWritten()
{
    StatementUse written(m_database->Prepared(WrittenSql));
    written->Bind(1, QDateTime::currentSecsSinceEpoch());
    written->Step();
}

void LocalRegister::RecordLookup(const char *lookupSql, const QString &serviceBase, const QDateTime &when,
    const std::function<void(SqliteStatement &)> &bindRequest, const std::vector<Registration> &registrations)
{
    Guarded([&] {
        SqliteTransaction transaction(*m_database);
        {
            StatementUse lookup(m_database->Prepared(lookupSql));
            lookup->Bind(1, ServiceBaseId(serviceBase));
            lookup->Bind(2, when.toSecsSinceEpoch());
            bindRequest(*lookup);
            lookup->Step();
        }
        for (const Registration &registration : registrations)
            MergeRegistration(registration);
        NoteWritten();
        transaction.Commit();
    });
}

void LocalRegister::Record(const NumberLookupPage &page)
{
    RecordLookup(
        NumberLookupSql, page.serviceBase, page.when,
        [&](SqliteStatement &lookup) {
            lookup.Bind(3, page.registrationNumber.trimmed());
            lookup.Bind(4, page.listedCell);
            lookup.Bind(5, qint64(page.registrations.size()));
        },
        NumberPageRegistrations(page));
}

void LocalRegister::Record(const HolderLookupPage &page)
{
    RecordLookup(
        HolderLookupSql, page.serviceBase, page.when,
        [&](SqliteStatement &lookup) {
            lookup.Bind(3, page.holderName);
            lookup.Bind(4, qint64(page.page));
            lookup.Bind(5, qint64(page.registrations.size()));
        },
        Sighted(page.registrations, page.when));
}

std::optional<KnownLookup> LocalRegister::KnownNumber(
    const QString &serviceBase, const QString &registrationNumber, const QDateTime &notBefore)
{
    return Guarded([&]() -> std::optional<KnownLookup> {
        StatementUse known(m_database->Prepared(KnownNumberSql));
        known->Bind(1, registrationNumber.trimmed());
        known->Bind(2, serviceBase);
        known->Bind(3, notBefore.isValid() ? notBefore.toSecsSinceEpoch() : std::numeric_limits<qint64>::min());
        if (!known->Step())
            return std::nullopt;
        return KnownLookup { known->OptionalText(0), FromSeconds(known->Integer(1)) };
    });
}

std::optional<qint32> LocalRegister::HighestListedNumber(const QString &serviceBase, const QString &fixedValue)
{
    return Guarded([&]() -> std::optional<qint32> {
        StatementUse highest(m_database->Prepared(HighestListedNumberSql));
        highest->Bind(1, fixedValue);
        highest->Bind(2, serviceBase);
        if (!highest->Step())
            return std::nullopt;
        return highest->Text(0).mid(fixedValue.size()).toInt();
    });
}

bool LocalRegister::Holds(QByteArrayView registrationNumber)
{
    StatementUse holds(m_database->Prepared(HoldsRegistrationSql));
    holds->BindBytes(1, registrationNumber);
    return holds->Step();
}

bool LocalRegister::HoldsRegistration(const QString &registrationNumber)
{
    return Guarded([&] {
        StatementUse holds(m_database->Prepared(HoldsRegistrationSql));
        holds->Bind(1, registrationNumber.trimmed());
        return holds->Step();
    });
}

RowIdOrder LocalRegister::RowIds()
{
    if (!HasLayout(*m_database))
        return RowIdOrder::Any;
    StatementUse layout(m_database->Prepared(RowIdsSql));
    return layout->Step() && layout->Integer(0) == 1 ? RowIdOrder::Number : RowIdOrder::Any;
}

qint64 LocalRegister::SearchStatement(
    const SearchCriteria &criteria, const std::function<void(const SqliteStatement &)> &each)
{
    return Guarded([&] {
        return ReadConsistently(m_path, [&](qint64 &found) {
            // The layout and the rows are read from one snapshot of the file.
            const SqliteReadTransaction snapshot(*m_database);
            const SearchQuery query = RegistrationSearchQuery(criteria, SearchOrder {}, RowIds(), false,
                IndexRuns { SearchTrigramPages(*m_database, criteria), std::nullopt });
            if (query.readsRuns)
                m_database->Execute(RunsTableSql);
            SqliteStatement statement(*m_database, QString::fromUtf8(query.sql));
            BindAll(statement, query);
            while (statement.Step()) {
                if (statement.IsNull(0))
                    throw SqliteError(SQLITE_CORRUPT, MissingRowsProblem());
                each(statement);
                ++found;
            }
            return found;
        });
    });
}

qint64 LocalRegister::Search(const SearchCriteria &criteria, const std::function<void(const Registration &)> &each)
{
    return SearchStatement(criteria, [&](const SqliteStatement &row) { each(RowRegistration(row)); });
}

namespace
{

// The rows a search reads on the register's own connection before other connections join it:
// a search with fewer ends there, in the time that opening them would take.
constexpr int FirstRows = 2048;
// How many batches each reader keeps ahead: enough that every reader works while the others' runs
// are written.
constexpr size_t ReaderBatchesAhead = 8;
// A reader's cache: its rows are read once, one after another.
const char ReaderCacheSql[] = "PRAGMA cache_size = -2048";

// How many readers read the runs: each formats the rows it reads, so that the thread that writes
// them has little to do, and a reader per processor that the process may run on but one keeps the
// processors busy (up to eight, past which the readers wait for each other in the system more than
// they gain); but none that would read fewer than two runs of the ones left, as opening its
// connection would cost more.
qint64 MostRunReaders()
{
    return std::clamp<qint64>(QThread::idealThreadCount() - 1, 2, 8);
}

int RunReaders(qint64 runs)
{
    return int(std::clamp<qint64>(runs / 2, 2, MostRunReaders()));
}

// About how many rows each run of row ids holds, of a search of about `rows` rows to be read in
// runs. Each run's query seeks into the index's list of every run of three characters it names
// again, in every segment of the index (a text of one character may name dozens of runs): a run of
// a large search is as long as what a reader keeps ahead, 8 batches of 256 rows; a smaller search's
// are shorter, down to 512 rows, so that every reader has two runs of it.
qint64 RowsPerRun(qint64 rows)
{
    return std::clamp<qint64>(rows / (2 * MostRunReaders()), 512, 2048);
}

// Counts down the readers that have still to begin, and waits for none to be left. Not std::latch:
// GCC 12's library for MinGW-w64, which has no futex, waits in a latch by reading the count and
// then waiting on a condition it locks only after that reading, and the last count_down's notice
// can come between the two: the wait then never ends. Here the count is read under the lock that
// the notice is given under.
class StartCount
{
public:
    explicit StartCount(int count)
        : m_left(count)
    {
    }

    void CountDown()
    {
        const std::lock_guard lock(m_mutex);
        --m_left;
        m_changed.notify_all();
    }

    void Wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_left <= 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_left;
};

// The runs of a search's row ids: run n holds the ids after after + n width up to the next run,
// until last. Read by several readers, each on a thread and a connection of its own, reader i the
// runs i, i + count, i + 2 count...; each begins its read transaction (counting down started)
// before its first row, and formats the rows it reads. The relays are abandoned and the threads
// joined when they go.
class RunReading
{
public:
    RunReading(const QString &path, SearchCriteria criteria, IndexRuns runs, const RowFormatter &formatter,
        qint64 after, qint64 last, qint64 width, int count)
        : m_criteria(std::move(criteria))
        , m_runs(std::move(runs))
        , m_after(after)
        , m_last(last)
        , m_width(width)
        , m_count(count)
        , m_started(count)
    {
        m_relays.reserve(size_t(count));
        for (int index = 0; index < count; ++index)
            m_relays.push_back(std::make_unique<RowRelay>(formatter, ReaderBatchesAhead));
        for (int index = 0; index < count; ++index)
            m_threads.emplace_back([this, path, index] { Read(path, index); });
    }
    ~RunReading()
    {
        for (const auto &relay : m_relays)
            relay->Abandon();
        for (std::thread &thread : m_threads)
            thread.join();
    }
    RunReading(const RunReading &) = delete;
    RunReading &operator=(const RunReading &) = delete;

    // Waits until every reader has its snapshot of the file, or has failed; whether all have it.
    bool WaitStarted()
    {
        m_started.Wait();
        return !m_failedToStart;
    }

    // Hands the rows over in row-id order, run after run, each from the reader that read it.
    qint64 HandOver(const std::function<void(const FormattedRows &)> &each)
    {
        qint64 found = 0;
        FormattedRows batch;
        for (;;) {
            RowRelay *next = nullptr;
            qint64 nextRun = 0;
            for (const auto &relay : m_relays) {
                qint64 run = 0;
                if (relay->NextRun(run) && (next == nullptr || run < nextRun)) {
                    next = relay.get();
                    nextRun = run;
                }
            }
            if (next == nullptr)
                return found;
            qint64 run = nextRun;
            while (run == nextRun && next->Next(batch)) {
                each(batch);
                found += batch.rows;
                if (!next->NextRun(run))
                    break;
            }
        }
    }

private:
    void Read(const QString &path, int index)
    {
        RowRelay &relay = *m_relays[size_t(index)];
        bool counted = false;
        try {
            const std::unique_ptr<SqliteDatabase> database = OpenLocalRegisterReader(path);
            database->Execute(ReaderCacheSql);
            const SearchQuery query
                = RegistrationSearchQuery(m_criteria, SearchOrder {}, RowIdOrder::Number, true, m_runs);
            const SqliteReadTransaction snapshot(*database);
            database->IntegerOf(DataVersionSql);
            counted = true;
            m_started.CountDown();
            if (query.rangeParameter == 0)
                throw SqliteError(SQLITE_INTERNAL, QStringLiteral("a search without a range of row ids"));
            SqliteStatement statement(*database, QString::fromUtf8(query.sql));
            std::array<QByteArray, 2 + DetailCount> repaired;
            for (qint64 run = index; m_after + run * m_width < m_last; run += m_count) {
                statement.Reset();
                BindAll(statement, query);
                statement.Bind(query.rangeParameter, m_after + run * m_width);
                statement.Bind(query.rangeParameter + 1, m_after + (run + 1) * m_width);
                while (statement.Step()) {
                    if (statement.IsNull(0))
                        throw SqliteError(SQLITE_CORRUPT, MissingRowsProblem());
                    relay.Add(RowView(statement, repaired), run);
                }
                relay.Flush();
            }
            relay.Finish();
        } catch (...) {
            if (!counted) {
                m_failedToStart = true;
                m_started.CountDown();
            }
            relay.Finish(std::current_exception());
        }
    }

    const SearchCriteria m_criteria;
    // What the first connection read of the index: every reader asks the index the same.
    const IndexRuns m_runs;
    const qint64 m_after;
    const qint64 m_last;
    const qint64 m_width;
    const int m_count;
    StartCount m_started;
    std::atomic<bool> m_failedToStart = false;
    std::vector<std::unique_ptr<RowRelay>> m_relays;
    std::vector<std::thread> m_threads;
};

// The runs of the text index that a search's text of one or two characters begins, every one of
// them, as RegistrationRunListing lists them, and how many rows hold one (a row that holds two
// counted twice).
struct ListedRuns {
    QStringList runs;
    qint64 rows = 0;
};

// Nothing where there are more than MostListedRuns, or a run whose bytes a QString would not give
// back as they are (a foreign file's bytes beyond U+10FFFF, which the query must name exactly).
std::optional<ListedRuns> ListRuns(SqliteDatabase &database, const RunListing &listing)
{
    database.Execute(RunTermsTableSql);
    SqliteStatement statement(database, QString::fromUtf8(listing.sql));
    BindAll(statement, SearchQuery { {}, listing.values });
    ListedRuns listed;
    while (statement.Step()) {
        const QByteArrayView bytes = statement.Bytes(0);
        listed.runs << QString::fromUtf8(bytes);
        listed.rows += statement.Integer(1);
        if (listed.runs.size() > MostListedRuns || listed.runs.back().toUtf8() != bytes)
            return std::nullopt;
    }
    return listed;
}

qint64 HighestId(SqliteDatabase &database)
{
    return database.IntegerOf("SELECT coalesce(max(id), 0) FROM registrations");
}

// The first rows of a ranged search, up to FirstRows of them; the row ids of its first and last.
std::pair<qint64, qint64> ReadFirstRows(
    SqliteDatabase &database, const SearchQuery &query, const RowFormatter &formatter, FormattedRows &first)
{
    SqliteStatement statement(database, QString::fromUtf8(query.sql));
    BindAll(statement, query);
    std::array<QByteArray, 2 + DetailCount> repaired;
    const int idColumn = 2 + DetailCount + 2;
    qint64 firstId = 0;
    qint64 lastId = 0;
    while (first.rows < FirstRows && statement.Step()) {
        if (statement.IsNull(0))
            throw SqliteError(SQLITE_CORRUPT, MissingRowsProblem());
        formatter.Add(first, RowView(statement, repaired));
        lastId = statement.Integer(idColumn);
        if (first.rows == 1)
            firstId = lastId;
    }
    return { firstId, lastId };
}

} // namespace

// A large search whose rows lie in number order is read by several connections at once. The
// register's own connection reads the first rows; where there are more, readers of runs of the
// row ids after them (RunReading) open their read transactions, and the rows go out only if no
// writer committed between the first read's start and the moment every reader had begun: then
// all read the same snapshot of the file (PRAGMA data_version changes with every commit that one
// connection sees). Otherwise, or where a reader could not begin, nothing was handed over and the
// search is read on one connection. A text of one or two characters is looked for as the runs of
// the index it begins, listed in the same read: their lists tell how many rows hold them, and
// where that is more than the first rows, the readers read all of them from the first row id on.
std::optional<qint64> LocalRegister::SearchRowsInRuns(const SearchCriteria &criteria, const RowFormatter &formatter,
    const std::function<void(const FormattedRows &)> &each)
{
    // Other connections read beside this one only where the write-ahead log lets them, and the file
    // has the -shm that tells them of every commit (not on read-only storage).
    if (sqlite3_db_readonly(m_database->Handle(), "main") != 0
        || m_database->TextOf("PRAGMA journal_mode") != QLatin1String("wal")
        || m_database->TextOf("PRAGMA locking_mode") != QLatin1String("normal"))
        return std::nullopt;
    FormattedRows first;
    std::unique_ptr<RunReading> runs;
    qint64 version = 0;
    {
        const SqliteReadTransaction snapshot(*m_database);
        version = m_database->IntegerOf(DataVersionSql);
        if (RowIds() != RowIdOrder::Number)
            return std::nullopt;
        IndexRuns indexRuns { SearchTrigramPages(*m_database, criteria), std::nullopt };
        const RunListing listing = RegistrationRunListing(criteria);
        std::optional<ListedRuns> listed;
        if (!listing.sql.isEmpty() && !(listed = ListRuns(*m_database, listing)))
            return std::nullopt;
        if (listed)
            indexRuns.listed = listed->runs;
        // The runs of row ids after `after`, for about `rows` rows in them.
        const auto readRuns = [&](qint64 after, qint64 highest, qint64 rows) {
            const qint64 runRows = RowsPerRun(rows);
            const qint64 width = std::max<qint64>(1, qint64(double(highest - after) * double(runRows) / double(rows)));
            runs = std::make_unique<RunReading>(FileBehindLinks(m_path), criteria, indexRuns, formatter, after, highest,
                width, RunReaders((highest - after) / width));
        };
        if (listed && listed->rows > FirstRows) {
            const qint64 before = m_database->IntegerOf("SELECT coalesce(min(id), 1) - 1 FROM registrations");
            readRuns(before, HighestId(*m_database), listed->rows);
        } else {
            const SearchQuery query
                = RegistrationSearchQuery(criteria, SearchOrder {}, RowIdOrder::Number, true, indexRuns);
            if (query.rangeParameter == 0)
                return std::nullopt;
            const auto [firstId, lastId] = ReadFirstRows(*m_database, query, formatter, first);
            if (first.rows == FirstRows) {
                // As many rows after the first ones as among them, for as many row ids.
                const qint64 highest = HighestId(*m_database);
                readRuns(lastId, highest,
                    std::max<qint64>(1, qint64(double(highest - lastId) * FirstRows / double(lastId - firstId + 1))));
            }
        }
        // A reader that could not begin (another connection's moment of recovering the -wal, say)
        // leaves the search to the one connection.
        if (runs && !runs->WaitStarted())
            return std::nullopt;
    }
    if (runs && m_database->IntegerOf(DataVersionSql) != version)
        return std::nullopt;
    if (first.rows > 0) {
        formatter.Complete(first);
        each(first);
    }
    return first.rows + (runs ? runs->HandOver(each) : 0);
}

// The rows are read on a thread of their own and handed over in batches (RowRelay.h), so that
// SQLite reads the next rows while the last ones are formatted and written: the one reading thread
// has SQLite's work alone, which takes longer than the rest. The connection is the reading
// thread's for the search's length; what each throws ends the reading at its next row.
qint64 LocalRegister::SearchFormatted(const SearchCriteria &criteria, const RowFormatter &formatter,
    const std::function<void(const FormattedRows &)> &each)
{
    const auto cache = Guarded([&] { return std::make_unique<WorkCache>(*m_database, SearchCacheSql); });
    if (const std::optional<qint64> found = Guarded([&] { return SearchRowsInRuns(criteria, formatter, each); }))
        return *found;
    const RowCopies copies;
    RowRelay relay(copies);
    qint64 found = 0;
    std::thread reading([&] {
        try {
            std::array<QByteArray, 2 + DetailCount> repaired;
            found = SearchStatement(criteria, [&](const SqliteStatement &row) { relay.Add(RowView(row, repaired)); });
            relay.Finish();
        } catch (...) {
            relay.Finish(std::current_exception());
        }
    });
    try {
        FormattedRows copied;
        FormattedRows rows;
        while (relay.Next(copied)) {
            rows.bytes.resize(0);
            rows.text.resize(0);
            rows.rows = 0;
            RowCopies::Read(copied, [&](const RegistrationRowView &row) { formatter.Add(rows, row); });
            formatter.Complete(rows);
            each(rows);
        }
    } catch (...) {
        relay.Abandon();
        reading.join();
        throw;
    }
    reading.join();
    return found;
}

qint64 LocalRegister::SearchRows(
    const SearchCriteria &criteria, const std::function<void(const RegistrationRowView &)> &each)
{
    const RowCopies copies;
    return SearchFormatted(criteria, copies, [&](const FormattedRows &rows) { RowCopies::Read(rows, each); });
}

qint64 LocalRegister::Import(const QString &jsonLinesPath)
{
    const QString shown = QDir::toNativeSeparators(jsonLinesPath);
    QFile file(jsonLinesPath);
    if (!file.open(QIODevice::ReadOnly))
        throw TallimarError(NothingImported(
            QCoreApplication::translate("LocalRegister", "%1 could not be read: %2").arg(shown, file.errorString())));
    return Import(file, shown);
}

std::optional<Registration> LocalRegister::Kept(const QString &registrationNumber)
{
    StatementUse kept(m_database->Prepared(KeptSql()));
    kept->Bind(1, registrationNumber);
    if (!kept->Step())
        return std::nullopt;
    return RowRegistration(*kept);
}

qint64 LocalRegister::Import(QIODevice &lines, const QString &shownName)
{
    return ImportTallied(lines, shownName).Lines();
}

ImportTally LocalRegister::MergeLines(QIODevice &lines, const QString &shownName)
{
    return Guarded([&] {
        const WorkCache cache(*m_database, ImportCacheSql);
        SqliteTransaction transaction(*m_database);
        ImportTally tally;
        ImportedTexts texts(*m_database);
        ReadRegistrationRows(lines, shownName, [&](const RegistrationRowView &registration) {
            // A registration not kept yet is added; one kept is read before and after.
            if (!Holds(registration.number)) {
                MergeRegistration(registration);
                ++tally.added;
                return;
            }
            texts.Replacing(registration.number);
            const QString number = QString::fromUtf8(registration.number);
            const std::optional<Registration> before = Kept(number);
            MergeRegistration(registration);
            if (Kept(number) == before)
                ++tally.unchanged;
            else
                ++tally.updated;
        });
        texts.Index();
        NoteWritten();
        transaction.Commit();
        return tally;
    });
}

ImportTally LocalRegister::ImportTallied(QIODevice &lines, const QString &shownName)
{
    // The same reading twice: first every line is checked, then each is merged, all in one
    // transaction, so that a line that went bad meanwhile still leaves nothing imported. Whatever
    // fails (a line, the disk) leaves the register as it was, and says so.
    try {
        ReadRegistrationRows(lines, shownName, [](const RegistrationRowView &) {});
        if (!lines.seek(0))
            throw TallimarError(QCoreApplication::translate("LocalRegister", "%1 could not be read: %2")
                                    .arg(shownName, lines.errorString()));
        return MergeLines(lines, shownName);
    } catch (const TallimarError &error) {
        std::throw_with_nested(TallimarError(NothingImported(error.Message())));
    }
}

std::optional<ImportTally> LocalRegister::ImportIntoNew(const QString &path, QIODevice &lines, const QString &shownName)
{
    // A register that cannot be made is refused as for a recording. The file is nobody's until it
    // is placed: a line found bad halfway goes with it.
    NewLocalRegisterFile file(FileBehindLinks(path));
    try {
        LocalRegister building(path, file.Connection());
        const ImportTally tally = building.MergeLines(lines, shownName);
        // The text index in one segment rather than the import's several, so that a search reads
        // each run's list of rows once rather than once a segment: a third less time for the
        // largest searches of a million. Only for a new register: in one that exists it would
        // write the whole index again for a few lines, where FTS5's own merging keeps it in order.
        building.Guarded([&] { building.m_database->Execute(OptimizeTextIndexSql); });
        if (!file.Place(std::move(building.m_database)))
            return std::nullopt;
        return tally;
    } catch (const TallimarError &error) {
        std::throw_with_nested(TallimarError(NothingImported(error.Message())));
    }
}

LocalRegisterSummary LocalRegister::Summary()
{
    return Guarded([&] {
        StatementUse summary(m_database->Prepared(SummarySql));
        summary->Step();
        LocalRegisterSummary result { summary->Integer(0), summary->Integer(1), std::nullopt };
        if (!summary->IsNull(2))
            result.lastWritten = FromSeconds(summary->Integer(2));
        return result;
    });
}
