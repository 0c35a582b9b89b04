#include "records/LocalRegister.h"

#include "records/CharacterReferences.h"
#include "records/ConsistentRead.h"
#include "records/LocalRegisterCheck.h"
#include "records/RegistrationLines.h"
#include "records/RegistrationRow.h"
#include "records/Sqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <limits>
#include <sqlite3.h>

namespace
{

// The recorded texts of a registration after its number, in the order of Registration.
const char *const TextColumns[] = { "cell", "classification", "full_name", "short_name", "version",
    "holder_with_nationality", "first_published", "registered" };

// The searched texts whose reading (CharacterReferences.h) is kept beside them, each with its
// column of the reading.
const char *const ReadColumns[][2] = { { "cell", "cell_read" }, { "full_name", "full_name_read" },
    { "short_name", "short_name_read" }, { "holder_with_nationality", "holder_read" } };

// Whether the text of the excluded (merged) row wins over the recorded one, in SQL.
QByteArray MergedWins(const char *column)
{
    return QByteArray("excluded.") + column + " IS NOT NULL AND (" + column
        + " IS NULL OR excluded.last_seen >= last_seen)";
}

// One statement merges a registration into the register, for pages and imports alike: a text
// with a value wins over none, the one of the later last sighting where both have one; a text's
// reading goes with it.
const char *MergeRegistrationSql()
{
    static const QByteArray sql = [] {
        QByteArray columns = "number";
        QByteArray values = "?1";
        QByteArrayList updates;
        int parameter = 1;
        for (const char *column : TextColumns) {
            columns += QByteArray(", ") + column;
            values += ", ?" + QByteArray::number(++parameter);
            updates << QByteArray(column) + " = CASE WHEN " + MergedWins(column) + " THEN excluded." + column + " ELSE "
                    + column + " END";
        }
        columns += ", first_seen, last_seen";
        values += ", ?" + QByteArray::number(parameter + 1) + ", ?" + QByteArray::number(parameter + 2);
        parameter += 2;
        for (const auto &[column, readColumn] : ReadColumns) {
            columns += QByteArray(", ") + readColumn;
            values += ", ?" + QByteArray::number(++parameter);
            updates << QByteArray(readColumn) + " = CASE WHEN " + MergedWins(column) + " THEN excluded." + readColumn
                    + " ELSE " + readColumn + " END";
        }
        updates << "first_seen = min(first_seen, excluded.first_seen)"
                << "last_seen = max(last_seen, excluded.last_seen)";
        return "INSERT INTO registrations (" + columns + ") VALUES (" + values + ") ON CONFLICT (number) DO UPDATE SET "
            + updates.join(", ");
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
const char KeptSql[] = "SELECT number, cell, classification, full_name, short_name, version, holder_with_nationality, "
                       "first_published, registered, first_seen, last_seen FROM registrations WHERE number = ?1";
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
    StatementUse merge(m_database->Prepared(MergeRegistrationSql()));
    merge->Bind(1, registration.number);
    merge->Bind(2, registration.cell);
    for (int place = 0; place < DetailCount; ++place)
        merge->Bind(3 + place, registration.details[place]);
    merge->Bind(3 + DetailCount, registration.firstSeen.toSecsSinceEpoch());
    merge->Bind(4 + DetailCount, registration.lastSeen.toSecsSinceEpoch());
    merge->Bind(5 + DetailCount, TextAsRead(registration.cell));
    merge->Bind(6 + DetailCount, TextAsRead(DetailOf(registration.details, Detail::FullName)));
    merge->Bind(7 + DetailCount, TextAsRead(DetailOf(registration.details, Detail::ShortName)));
    merge->Bind(8 + DetailCount, TextAsRead(DetailOf(registration.details, Detail::HolderWithNationality)));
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

bool LocalRegister::HoldsRegistration(const QString &registrationNumber)
{
    return Guarded([&] {
        StatementUse holds(m_database->Prepared(HoldsRegistrationSql));
        holds->Bind(1, registrationNumber.trimmed());
        return holds->Step();
    });
}

qint64 LocalRegister::Search(const SearchCriteria &criteria, const std::function<void(const Registration &)> &each)
{
    const SearchQuery query = RegistrationSearchQuery(criteria);
    return Guarded([&] {
        return ReadConsistently(m_path, [&](qint64 &found) {
            if (query.readsRuns)
                m_database->Execute(RunsTableSql);
            SqliteStatement statement(*m_database, QString::fromUtf8(query.sql));
            for (int place = 0; place < int(query.values.size()); ++place)
                std::visit([&](const auto &value) { statement.Bind(place + 1, value); }, query.values[place]);
            while (statement.Step()) {
                if (statement.IsNull(0))
                    throw SqliteError(SQLITE_CORRUPT, MissingRowsProblem());
                each(RowRegistration(statement));
                ++found;
            }
            return found;
        });
    });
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
    StatementUse kept(m_database->Prepared(KeptSql));
    kept->Bind(1, registrationNumber);
    if (!kept->Step())
        return std::nullopt;
    return RowRegistration(*kept);
}

qint64 LocalRegister::Import(QIODevice &lines, const QString &shownName)
{
    return ImportTallied(lines, shownName).Lines();
}

ImportTally LocalRegister::ImportTallied(QIODevice &lines, const QString &shownName)
{
    // The same reading twice: first every line is checked, then each is merged, all in one
    // transaction, so that a line that went bad meanwhile still leaves nothing imported. Whatever
    // fails (a line, the disk) leaves the register as it was, and says so.
    try {
        ReadRegistrationLines(lines, shownName, [](const Registration &) {});
        if (!lines.seek(0))
            throw TallimarError(QCoreApplication::translate("LocalRegister", "%1 could not be read: %2")
                                    .arg(shownName, lines.errorString()));
        return Guarded([&] {
            SqliteTransaction transaction(*m_database);
            ImportTally tally;
            ReadRegistrationLines(lines, shownName, [&](const Registration &registration) {
                const std::optional<Registration> before = Kept(registration.number);
                MergeRegistration(registration);
                if (!before)
                    ++tally.added;
                else if (Kept(registration.number) == before)
                    ++tally.unchanged;
                else
                    ++tally.updated;
            });
            NoteWritten();
            transaction.Commit();
            return tally;
        });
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
