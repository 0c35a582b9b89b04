#include "records/RegistrationSearch.h"

#include "records/LocalRegisterSchema.h"
#include "records/RegistrationLines.h"
#include "records/Sqlite.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace
{

const QByteArray SelectedColumns = "SELECT r.number, " + CellSql("r")
    + ", r.classification, r.full_name, r.short_name, r.version, r.holder_with_nationality, r.first_published, "
      "r.registered, r.first_seen, r.last_seen";

// The searched texts as a reader of the page sees them: their reading where they have one.
const QByteArray CellAsRead = CellAsReadSql("r");
const char FullNameAsRead[] = "coalesce(r.full_name_read, r.full_name)";
const char ShortNameAsRead[] = "coalesce(r.short_name_read, r.short_name)";
const char HolderAsRead[] = "coalesce(r.holder_read, r.holder_with_nationality)";

// The index holds runs of three characters; a longer text is narrowed by a few of its runs, spread
// over it, and every row the index gives is compared with the whole text again.
constexpr int TrigramLength = 3;
constexpr int MostTrigramsPerText = 16;

QStringList Trigrams(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    const qsizetype runs = codePoints.size() - TrigramLength + 1;
    QStringList trigrams;
    if (runs <= 0)
        return trigrams;
    // Runs side by side that cover the text, the last one ending with it: every character is in
    // one, and each run's list of rows is read once. Runs that overlap narrow the rows little
    // more, and a run common to many rows costs the reading of its whole list.
    const qsizetype covering = (codePoints.size() + TrigramLength - 1) / TrigramLength;
    const qsizetype taken = std::min<qsizetype>(covering, MostTrigramsPerText);
    for (qsizetype step = 0; step < taken; ++step) {
        const qsizetype start = taken == 1 ? 0 : step * (runs - 1) / (taken - 1);
        const QString trigram
            = QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData() + start), TrigramLength);
        if (!trigrams.contains(trigram))
            trigrams << trigram;
    }
    return trigrams;
}

QString IndexForm(const QString &run);

// Beside the two runs whose rows take the fewest pages of the index, a run that takes many more
// narrows the rows to compare little and costs the reading of its pages: of runs whose pages are
// all known, those two are kept and every other one that takes at most twice the pages of the
// dearer of them; otherwise every run. In their order.
QStringList ChosenTrigrams(const QStringList &trigrams, const TrigramPages &pages)
{
    constexpr qsizetype AlwaysKept = 2;
    constexpr qint64 DearestKept = 2;
    if (trigrams.size() <= AlwaysKept)
        return trigrams;
    std::vector<qint64> taken;
    for (const QString &trigram : trigrams) {
        const auto known = pages.constFind(IndexForm(trigram));
        if (known == pages.constEnd())
            return trigrams;
        taken.push_back(*known);
    }
    std::vector<qint64> cheapest = taken;
    std::nth_element(cheapest.begin(), cheapest.begin() + (AlwaysKept - 1), cheapest.end());
    const qint64 most = DearestKept * *std::max_element(cheapest.begin(), cheapest.begin() + AlwaysKept);
    QStringList chosen;
    for (qsizetype place = 0; place < trigrams.size(); ++place)
        if (taken[size_t(place)] <= most)
            chosen << trigrams[place];
    return chosen;
}

QStringList TextTrigrams(const QStringList &texts)
{
    QStringList trigrams;
    for (const QString &text : texts)
        trigrams << Trigrams(text);
    trigrams.removeDuplicates();
    return trigrams;
}

// An FTS5 query of strings joined by AND; a string is quoted, its quotation marks doubled.
QString TrigramQuery(const QStringList &texts, const TrigramPages &pages)
{
    QStringList terms;
    for (const QString &trigram : ChosenTrigrams(TextTrigrams(texts), pages))
        terms << u'"' + QString(trigram).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return terms.join(QStringLiteral(" AND "));
}

const QString LastCodePoint = QString::fromUcs4(U"\U0010FFFF", 1);

// A character as the index may keep it. The trigram tokenizer folds case by Unicode's simple case
// folding (CaseFolding.txt, as fts5_unicode2.c has it: "µ" as "μ", "ς" as "σ", "ſ" as "s"), so the
// query folds by the same rule; beyond A to Z the character is looked for as it stands too, for
// the letters SQLite's tables, older than Qt's, may not fold.
QList<char32_t> IndexForms(char32_t codePoint)
{
    if (codePoint < 0x80)
        return { QChar::toLower(codePoint) };
    const char32_t folded = QChar::toCaseFolded(codePoint);
    return folded == codePoint ? QList<char32_t> { codePoint } : QList<char32_t> { folded, codePoint };
}

// A run as the index keeps it: each character in its first form.
QString IndexForm(const QString &run)
{
    QList<char32_t> folded;
    for (const char32_t codePoint : run.toUcs4())
        folded << IndexForms(codePoint).front();
    return QString::fromUcs4(folded.constData(), folded.size());
}

// The starts of the index's runs for a text of one or two characters, each way the index may keep
// it; nothing for a longer text.
QStringList RunStartsFor(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    if (codePoints.isEmpty() || codePoints.size() >= TrigramLength)
        return {};
    QStringList starts { QString() };
    for (const char32_t codePoint : codePoints) {
        QStringList longer;
        for (const QString &start : starts)
            for (const char32_t form : IndexForms(codePoint))
                longer << start + QString::fromUcs4(&form, 1);
        starts = longer;
    }
    return starts;
}

bool HasAsciiLetter(const QString &text)
{
    for (const QChar character : text)
        if ((character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z'))
            return true;
    return false;
}

// The text with its letters A to Z in upper or in lower case, every other character as it is.
QString InAsciiCase(QString text, bool upper)
{
    for (QChar &character : text)
        if (character.unicode() < 0x80)
            character = upper ? character.toUpper() : character.toLower();
    return text;
}

QString LikePattern(const QString &text)
{
    QString pattern = text;
    pattern.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return u'%' + pattern + u'%';
}

// The index's rows come first and name their registrations (a LEFT JOIN keeps that order, as a
// CROSS JOIN would): a row id of the index whose registration is gone is selected as a row of
// nulls, which the criteria are no condition for, so that a damaged register is not answered
// silently short. Its nulls sort first.
const char MissingRowOr[] = " AND (r.id IS NULL OR (1";
const char MissingRowOrEnd[] = "))";
// The rows of the table alone have no such gap, and keep the number index's range usable.
const char NoIndexRows[] = " AND ((1";

class QueryBuilder
{
public:
    QByteArray Parameter(SearchValue value)
    {
        m_query.values.push_back(std::move(value));
        return "?" + QByteArray::number(qsizetype(m_query.values.size()));
    }

    // SQLite's LIKE folds the letters A to Z; a text without them is found with instr, which
    // compares bytes and is several times faster over a million rows.
    QByteArray Contains(const QByteArray &column, const QByteArray &parameter, bool foldCase)
    {
        if (foldCase)
            return column + " LIKE " + parameter + " ESCAPE '\\'";
        return "instr(" + column + ", " + parameter + ") > 0";
    }

    QByteArray AnyContains(std::initializer_list<QByteArray> columns, const QString &text)
    {
        const bool foldCase = HasAsciiLetter(text);
        const QByteArray parameter = Parameter(foldCase ? LikePattern(text) : text);
        QByteArrayList tests;
        for (const QByteArray &column : columns)
            tests << Contains(column, parameter, foldCase);
        return '(' + tests.join(" OR ") + ')';
    }

    QByteArray HolderContains(const QString &text)
    {
        const bool foldCase = HasAsciiLetter(text);
        const QByteArray parameter = Parameter(foldCase ? LikePattern(text) : text);
        return "(" + Contains(HolderAsRead, parameter, foldCase) + " OR (r.holder_with_nationality IS NULL AND "
            + Contains(CellAsRead, parameter, foldCase) + "))";
    }

    SearchQuery m_query;
    TrigramPages m_pages;
};

// Where the rows come from: the rows the index names for the texts of three or more characters;
// else the rows of the runs that begin with a shorter text; else every row. With inIndexOrder the
// rows come in the order of their row ids and the order that makes it so is set: the trigram
// index's by ORDER BY rowid, which FTS5 answers without a sort; the runs' by grouping their row ids,
// which hands them on in ascending order to the join, whose outer loop they are (a LEFT JOIN keeps
// it outside). Where nothing makes it so, inIndexOrder is cleared.
struct RowSource {
    QByteArray sql;
    QByteArray order;
    // What follows the source's own conditions (MissingRowOr or NoIndexRows).
    QByteArray rest;
    // The row id of the rows where they come in its order and a range of it is sought.
    QByteArray rowId;
};

// The starts of the index's runs for the longest of the texts of one or two characters (the fewest
// runs begin with it); nothing where a text has three or more, or none is given.
QStringList ShortTextStarts(const QStringList &texts)
{
    QStringList starts;
    for (const QString &text : texts)
        if (!text.isEmpty() && (starts.isEmpty() || RunStartsFor(text).value(0).size() > starts.value(0).size()))
            starts = RunStartsFor(text);
    return starts;
}

// Runs are ordered by their UTF-8 bytes; every run that begins with the text sorts from the text
// up to the text followed by the last code point, U+10FFFF.
QByteArray RunsFrom(QueryBuilder &builder, const QString &start)
{
    return "term >= " + builder.Parameter(start) + " AND term < " + builder.Parameter(start + LastCodePoint);
}

// The runs as an FTS5 query of any of them, each quoted as it stands: the trigram tokenizer folds
// the folded run to itself, so each is the one run it names.
QString AnyRunQuery(const QStringList &runs)
{
    QStringList quoted;
    for (const QString &run : runs)
        quoted << u'"' + QString(run).replace(u'"', QStringLiteral("\"\"")) + u'"';
    // An empty query is FTS5's syntax error; an empty phrase is one that no row holds.
    return quoted.isEmpty() ? QStringLiteral("\"\"") : quoted.join(QStringLiteral(" OR "));
}

RowSource Source(QueryBuilder &builder, const SearchCriteria &criteria, bool &inIndexOrder,
    const std::optional<QStringList> &listedRuns)
{
    const QStringList texts = QStringList { criteria.text, criteria.holder, criteria.software };
    const QString trigramQuery = TrigramQuery(texts, builder.m_pages);
    const QStringList starts = ShortTextStarts(texts);
    if (!trigramQuery.isEmpty() || (listedRuns && !starts.isEmpty())) {
        // The index's few rows first, then the registrations they name (CROSS JOIN keeps the order).
        return { " FROM registration_texts t LEFT JOIN registrations r ON r.id = t.rowid WHERE t.registration_texts "
                 "MATCH "
                + builder.Parameter(trigramQuery.isEmpty() ? AnyRunQuery(*listedRuns) : trigramQuery),
            " ORDER BY t.rowid", MissingRowOr, "t.rowid" };
    }
    if (starts.isEmpty()) {
        inIndexOrder = false;
        return { " FROM registrations r WHERE 1", {}, NoIndexRows, {} };
    }
    builder.m_query.readsRuns = true;
    QByteArrayList ranges;
    for (const QString &start : starts)
        ranges << "(" + RunsFrom(builder, start) + ")";
    const QByteArray rowIds = inIndexOrder
        ? "SELECT doc FROM temp.registration_runs WHERE " + ranges.join(" OR ") + " GROUP BY doc"
        : "SELECT DISTINCT doc FROM temp.registration_runs WHERE " + ranges.join(" OR ");
    return { " FROM (" + rowIds + ") t LEFT JOIN registrations r ON r.id = t.doc WHERE 1", {}, MissingRowOr, {} };
}

// The prefix in every case of its letters A to Z, in byte order; nothing for a prefix of more than
// MostCaseLetters of them.
constexpr int MostCaseLetters = 3;

QStringList CaseForms(const QString &prefix)
{
    QStringList forms { QString() };
    int letters = 0;
    for (const QChar character : prefix) {
        QStringList longer;
        const bool letter = character.unicode() < 0x80 && character.isLetter();
        if (letter && ++letters > MostCaseLetters)
            return {};
        for (const QString &form : std::as_const(forms)) {
            if (letter) {
                longer << form + character.toUpper() << form + character.toLower();
            } else {
                longer << form + character;
            }
        }
        forms = longer;
    }
    std::sort(forms.begin(), forms.end(),
        [](const QString &one, const QString &other) { return one.toUtf8() < other.toUtf8(); });
    return forms;
}

// The texts' rule, A to Z in either case: every number that begins with the prefix in some case of
// its letters lies in the number index's range of one of its case forms, where LIKE (which folds A
// to Z alone) decides. The ranges of several forms are read as a list of row ids, one range after
// the other: as an OR of ranges, the planner would read the whole index in number order instead.
// A prefix of many letters takes the range from its upper-case to its lower-case form, which
// holds all of them.
QByteArray NumberPrefixCondition(QueryBuilder &builder, const QString &prefix)
{
    const auto range = [&](const char *column, const QString &low, const QString &high) {
        return QByteArray(column) + " >= " + builder.Parameter(low) + " AND " + column + " < "
            + builder.Parameter(high + LastCodePoint);
    };
    const QByteArray like = " AND r.number LIKE " + builder.Parameter(LikePattern(prefix).sliced(1)) + " ESCAPE '\\'";
    const QStringList forms = CaseForms(prefix);
    if (forms.size() == 1)
        return range("r.number", forms.front(), forms.front()) + like;
    if (forms.isEmpty())
        return range("r.number", InAsciiCase(prefix, true), InAsciiCase(prefix, false)) + like;
    QByteArrayList ranges;
    for (const QString &form : forms)
        ranges << "SELECT id FROM registrations WHERE " + range("number", form, form);
    return "r.id IN (" + ranges.join(" UNION ALL ") + ")" + like;
}

} // namespace

std::optional<QDateTime> SeenSinceTime(const QString &text)
{
    static const QRegularExpression dateForm(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (dateForm.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? std::optional(date.startOfDay()) : std::nullopt;
    }
    return ParseUtcTime(text);
}

RunListing RegistrationRunListing(const SearchCriteria &criteria)
{
    const QStringList texts = QStringList { criteria.text, criteria.holder, criteria.software };
    if (!TextTrigrams(texts).isEmpty())
        return {};
    QueryBuilder builder;
    QByteArrayList listings;
    // Each start's range on its own, which the runs' table seeks to (an OR of ranges it would not).
    for (const QString &start : ShortTextStarts(texts))
        listings << "SELECT term, doc FROM temp.registration_run_terms WHERE " + RunsFrom(builder, start);
    if (listings.isEmpty())
        return {};
    return { listings.join(" UNION ALL ") + " LIMIT " + QByteArray::number(MostListedRuns + 1),
        std::move(builder.m_query.values) };
}

SearchQuery RegistrationSearchQuery(const SearchCriteria &criteria)
{
    return RegistrationSearchQuery(criteria, SearchOrder {});
}

void BindAll(SqliteStatement &statement, const SearchQuery &query)
{
    for (int place = 0; place < int(query.values.size()); ++place)
        std::visit([&](const auto &value) { statement.Bind(place + 1, value); }, query.values[place]);
}

QStringList SearchTrigrams(const SearchCriteria &criteria)
{
    QStringList forms;
    for (const QString &trigram : TextTrigrams({ criteria.text, criteria.holder, criteria.software }))
        forms << IndexForm(trigram);
    forms.removeDuplicates();
    return forms;
}

namespace
{

QByteArray OrderColumn(SearchOrderColumn column)
{
    switch (column) {
    case SearchOrderColumn::Number:
        return "r.number";
    case SearchOrderColumn::FullName:
        return "r.full_name";
    case SearchOrderColumn::ShortName:
        return "r.short_name";
    case SearchOrderColumn::Version:
        return "r.version";
    case SearchOrderColumn::Holder:
        return "r.holder_with_nationality";
    case SearchOrderColumn::Classification:
        return "r.classification";
    case SearchOrderColumn::FirstPublished:
        return "r.first_published";
    case SearchOrderColumn::Registered:
        return "r.registered";
    case SearchOrderColumn::FirstSeen:
        return "r.first_seen";
    case SearchOrderColumn::LastSeen:
        return "r.last_seen";
    }
    return "r.number";
}

// The number order of the command line's search, or another column's with the number after it.
QByteArray OrderBy(const SearchOrder &order)
{
    const QByteArray direction = order.descending ? " DESC" : "";
    if (order.column == SearchOrderColumn::Number)
        return " ORDER BY r.number" + direction;
    return " ORDER BY " + OrderColumn(order.column) + direction + ", r.number" + direction;
}

} // namespace

SearchQuery RegistrationSearchQuery(
    const SearchCriteria &criteria, const SearchOrder &order, RowIdOrder rowIds, bool rowRange, const IndexRuns &runs)
{
    QueryBuilder builder;
    builder.m_pages = runs.pages;
    // The index gives its rows in row-id order: where the ids lie in number order that is the
    // number order, and no row is sorted. The runs are grouped in ascending order only.
    bool inIndexOrder = rowIds == RowIdOrder::Number && order.column == SearchOrderColumn::Number;
    const RowSource source = Source(builder, criteria, inIndexOrder, runs.listed);
    if (inIndexOrder && order.descending && source.order.isEmpty())
        return RegistrationSearchQuery(criteria, order, RowIdOrder::Any, rowRange, runs);
    QByteArray sql = SelectedColumns;
    const bool ranged = rowRange && inIndexOrder && !order.descending && !source.rowId.isEmpty();
    if (ranged)
        sql += ", " + source.rowId;
    sql += source.sql;
    int rangeParameter = 0;
    if (ranged) {
        rangeParameter = int(builder.m_query.values.size()) + 1;
        const QByteArray start = builder.Parameter(qint64(0));
        const QByteArray end = builder.Parameter(std::numeric_limits<qint64>::max());
        sql += " AND " + source.rowId + " > " + start + " AND " + source.rowId + " <= " + end;
    }
    sql += source.rest;
    if (!criteria.text.isEmpty())
        sql += " AND "
            + builder.AnyContains({ CellAsRead, FullNameAsRead, ShortNameAsRead, HolderAsRead }, criteria.text);
    if (!criteria.holder.isEmpty())
        sql += " AND " + builder.HolderContains(criteria.holder);
    if (!criteria.software.isEmpty())
        sql += " AND " + builder.AnyContains({ FullNameAsRead, ShortNameAsRead }, criteria.software);
    if (!criteria.numberPrefix.isEmpty())
        sql += " AND " + NumberPrefixCondition(builder, criteria.numberPrefix);
    if (criteria.seenSince)
        sql += " AND r.first_seen >= " + builder.Parameter(qint64(criteria.seenSince->toSecsSinceEpoch()));
    SearchQuery query = std::move(builder.m_query);
    query.rangeParameter = rangeParameter;
    query.sql
        = sql + MissingRowOrEnd + (inIndexOrder ? source.order + (order.descending ? " DESC" : "") : OrderBy(order));
    return query;
}
