#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

class SqliteStatement;

// What a search of the local register asks for; every criterion given must hold. A text matches
// any part of a recorded text, the Latin letters A to Z in either case.
struct SearchCriteria {
    // A part of the listed cell, the full or short name, or the holder.
    QString text {};
    // A part of the holder detail, or of the listed cell for a registration without that detail.
    QString holder {};
    // A part of the full or short name.
    QString software {};
    // The start of the registration number, the letters A to Z in either case as in the texts.
    QString numberPrefix {};
    // First seen on or after this time.
    std::optional<QDateTime> seenSince {};
};

// The time of `--seen-since DATE`, ISO 8601: a date alone ("2024-05-01") is the start of that day
// in the local time zone; a date and time is read as the JSON lines read theirs (ParseUtcTime),
// with "Z" or its offset from UTC; nothing for any other text.
std::optional<QDateTime> SeenSinceTime(const QString &text);

// A value of a search's parameter: a text, or a time in seconds since the epoch.
using SearchValue = std::variant<QString, qint64>;

// The query of a search: SQL over the registrations, in registration-number order, with its
// values in the order of its parameters.
struct SearchQuery {
    QByteArray sql;
    std::vector<SearchValue> values;
    // Whether it reads the index's runs of three characters by their start (RunsTableSql).
    bool readsRuns = false;
    // Where it reads a range of row ids (RegistrationSearchQuery's rowRange): the parameter of the
    // range's start (after which it begins), the one after it its end (the last id in it). Its row
    // id is then selected after the columns below.
    int rangeParameter = 0;
};

// The table of the text index's runs, in the connection's temporary schema: nothing of it is
// written to the register's file.
inline constexpr char RunsTableSql[] = "CREATE VIRTUAL TABLE IF NOT EXISTS temp.registration_runs "
                                       "USING fts5vocab(main, registration_texts, instance)";

// How many leaf pages of the text index the rows of each run of three characters take, an estimate
// (TextIndexPages), by the run as the index keeps it (its letters folded). A search through the
// index leaves out the runs that take many more pages than its two cheapest ones: every row found
// is compared with the whole text again, so that the runs chosen change no result, only the time.
using TrigramPages = QHash<QString, qint64>;

// The runs of three characters the index is asked for by a search, as the index keeps them: the
// keys of its TrigramPages.
QStringList SearchTrigrams(const SearchCriteria &criteria);

// The table of the text index's runs, one row a run with the number of rows that hold it, in the
// connection's temporary schema.
inline constexpr char RunTermsTableSql[] = "CREATE VIRTUAL TABLE IF NOT EXISTS temp.registration_run_terms "
                                           "USING fts5vocab(main, registration_texts, row)";

// The most runs that a text of one or two characters is looked for by, joined in one query of the
// text index: FTS5 steps through every run of such a query for every row it gives (at 40,000 rows
// of 200,000, 128 runs took half the time of the runs' table, 512 a fifth more). A text that begins
// more runs is read through the runs' table as a whole.
inline constexpr int MostListedRuns = 128;

// The listing of the index's runs that begin with a search's text of one or two characters, each
// way the index may keep it (RunTermsTableSql's table): SQL selecting each run and the number of
// rows that hold it, at most MostListedRuns + 1 of them, with its values; no SQL for a search
// without such a text, or with one of three or more characters too (which the trigram index
// narrows).
struct RunListing {
    QByteArray sql;
    std::vector<SearchValue> values;
};
RunListing RegistrationRunListing(const SearchCriteria &criteria);

// What a search read of the text index before its query, in the same read of the file: the pages
// of its runs of three characters, by which they are chosen (TrigramPages); and the runs that
// RegistrationRunListing listed, all of them, where the text of one or two characters is then
// looked for as any of these runs through the trigram index, which gives its rows in row-id order
// and seeks to a range of them like a longer text's.
struct IndexRuns {
    TrigramPages pages;
    std::optional<QStringList> listed;
};

// The columns a search selects, in this order: number, cell, the seven details, first_seen,
// last_seen. A row whose number is null is a row id of the text index without its registration:
// the register is damaged.
SearchQuery RegistrationSearchQuery(const SearchCriteria &criteria);

// Binds the query's values to the statement made of its SQL (or of SQL around it), in order.
void BindAll(SqliteStatement &statement, const SearchQuery &query);

// A column a search's registrations may be ordered by; registrations that hold the same text
// follow in registration-number order, one without the text (null) before those with one.
enum class SearchOrderColumn {
    Number,
    FullName,
    ShortName,
    Version,
    Holder,
    Classification,
    FirstPublished,
    Registered,
    FirstSeen,
    LastSeen,
};

struct SearchOrder {
    SearchOrderColumn column = SearchOrderColumn::Number;
    bool descending = false;

    bool operator==(const SearchOrder &) const = default;
};

// How the register's row ids lie: in registration-number order (a register whose layout keeps
// them so, LocalRegisterSchema.h), or in any order.
enum class RowIdOrder { Any, Number };

// The same query in the given order: with SearchOrder{} the one above. Where the row ids lie in
// number order, a search through the text index reads its rows in the index's order, which is
// then the number order: no sort, and the rows read one after another in the file's order. With
// rowRange, such a search through the trigram index in ascending order reads the rows of a range
// of row ids, bound as its parameters (SearchQuery::rangeParameter), which the index seeks to.
SearchQuery RegistrationSearchQuery(const SearchCriteria &criteria, const SearchOrder &order,
    RowIdOrder rowIds = RowIdOrder::Any, bool rowRange = false, const IndexRuns &runs = {});
