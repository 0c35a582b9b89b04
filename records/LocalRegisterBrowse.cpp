#include "records/ConsistentRead.h"
#include "records/LocalRegister.h"
#include "records/LocalRegisterCheck.h"
#include "records/RegistrationRow.h"
#include "records/Sqlite.h"
#include "records/TextIndexPages.h"

#include <sqlite3.h>

// The reads a window makes of the register as it is browsed: a search's count, a page of its
// registrations, a registration's lookups; each may be ended from another thread.

namespace
{

const char LookupsOfSql[] = "SELECT l.looked_up_at, s.base, l.registration_number, l.listed_cell, "
                            "l.registrations_listed FROM lookups l JOIN service_bases s ON s.id = l.service_base "
                            "WHERE l.registration_number = ?1 ORDER BY l.looked_up_at DESC, l.id DESC";

// The statement of a search's query with its values bound, the index's runs made readable first.
std::unique_ptr<SqliteStatement> BoundSearch(SqliteDatabase &database, const SearchQuery &query, const QByteArray &sql)
{
    if (query.readsRuns)
        database.Execute(RunsTableSql);
    auto statement = std::make_unique<SqliteStatement>(database, QString::fromUtf8(sql));
    BindAll(*statement, query);
    return statement;
}

[[noreturn]] void ThrowMissingRows()
{
    throw SqliteError(SQLITE_CORRUPT, MissingRowsProblem());
}

} // namespace

// Never shown: the one who interrupts a read has no more use for it, and drops this.
SearchInterrupted::SearchInterrupted()
    : TallimarError(QStringLiteral("The search was interrupted."))
{
}

template <typename Work> auto LocalRegister::Interruptible(Work &&work)
{
    if (m_interrupted)
        throw SearchInterrupted();
    try {
        return work();
    } catch (const SqliteError &error) {
        if (m_interrupted || (error.ResultCode() & 0xff) == SQLITE_INTERRUPT)
            throw SearchInterrupted();
        std::throw_with_nested(TallimarError(LocalRegisterFailureMessage(m_path, error)));
    } catch (const TallimarError &) {
        if (m_interrupted)
            throw SearchInterrupted();
        throw;
    }
}

qint64 LocalRegister::Count(const SearchCriteria &criteria)
{
    return Interruptible([&] {
        return ReadConsistently(m_path, [&](qint64 &) {
            const SqliteReadTransaction snapshot(*m_database);
            const SearchQuery query = RegistrationSearchQuery(criteria, SearchOrder {}, RowIds(), false,
                IndexRuns { SearchTrigramPages(*m_database, criteria), std::nullopt });
            // A row of the index without its registration is damage, as Search reports it.
            const auto count = BoundSearch(
                *m_database, query, "SELECT count(*), coalesce(sum(number IS NULL), 0) FROM (" + query.sql + ")");
            count->Step();
            if (count->Integer(1) > 0)
                ThrowMissingRows();
            return count->Integer(0);
        });
    });
}

std::vector<Registration> LocalRegister::Page(
    const SearchCriteria &criteria, const SearchOrder &order, qint64 offset, int limit)
{
    return Interruptible([&] {
        std::vector<Registration> page;
        ReadConsistently(m_path, [&](qint64 &handedOver) {
            page.clear();
            const SqliteReadTransaction snapshot(*m_database);
            const SearchQuery query = RegistrationSearchQuery(criteria, order, RowIds(), false,
                IndexRuns { SearchTrigramPages(*m_database, criteria), std::nullopt });
            const auto parameters = qsizetype(query.values.size());
            const QByteArray sql = query.sql + " LIMIT ?" + QByteArray::number(parameters + 1) + " OFFSET ?"
                + QByteArray::number(parameters + 2);
            const auto rows = BoundSearch(*m_database, query, sql);
            rows->Bind(int(parameters + 1), qint64(limit));
            rows->Bind(int(parameters + 2), offset);
            while (rows->Step()) {
                if (rows->IsNull(0))
                    ThrowMissingRows();
                page.push_back(RowRegistration(*rows));
            }
            // Nothing is handed over before the page is whole, so a raced read is run again.
            return handedOver;
        });
        return page;
    });
}

std::vector<PeriodCount> LocalRegister::CountByPeriod(const SearchCriteria &criteria, int periodLength)
{
    const SearchQuery query = RegistrationSearchQuery(criteria);
    const QByteArray length = QByteArray::number(periodLength);
    const QByteArray sql = "SELECT substr(registered, 1, " + length + ") AS period, count(*) FROM (" + query.sql
        + ") WHERE length(registered) >= " + length + " GROUP BY period ORDER BY period";
    return Interruptible([&] {
        std::vector<PeriodCount> counts;
        ReadConsistently(m_path, [&](qint64 &handedOver) {
            counts.clear();
            const auto rows = BoundSearch(*m_database, query, sql);
            while (rows->Step())
                counts.push_back({ rows->Text(0), rows->Integer(1) });
            return handedOver;
        });
        return counts;
    });
}

std::vector<RegistrationLookup> LocalRegister::LookupsOf(const QString &registrationNumber)
{
    return Interruptible([&] {
        std::vector<RegistrationLookup> lookups;
        StatementUse rows(m_database->Prepared(LookupsOfSql));
        rows->Bind(1, registrationNumber.trimmed());
        while (rows->Step())
            lookups.push_back({ FromSeconds(rows->Integer(0)), rows->Text(1), rows->Text(2), rows->OptionalText(3),
                rows->Integer(4) });
        return lookups;
    });
}

void LocalRegister::Interrupt()
{
    m_interrupted = true;
    sqlite3_interrupt(m_database->Handle());
}

void LocalRegister::ResumeReads()
{
    m_interrupted = false;
}
