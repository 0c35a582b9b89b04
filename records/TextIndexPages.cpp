#include "records/TextIndexPages.h"

#include "records/Sqlite.h"

namespace
{

// The pages of runs 1 to count, bound as parameters 1 to count: for each segment of the index, from
// the entry a run falls under to the next one. The terms of the index's main part begin with "0"
// (FTS5_MAIN_PREFIX), and compare as bytes; an entry's page is its pgno without the lowest bit
// (whether the page has a list of its rows' pages). The last entry of a segment counts one page.
QByteArray PagesSql(qsizetype count)
{
    QByteArrayList runs;
    for (qsizetype place = 1; place <= count; ++place)
        runs << "(" + QByteArray::number(place) + ", CAST('0' || ?" + QByteArray::number(place) + " AS BLOB))";
    return "WITH RECURSIVE segments(id) AS ("
           "SELECT min(segid) FROM registration_texts_idx UNION ALL "
           "SELECT (SELECT min(segid) FROM registration_texts_idx WHERE segid > id) FROM segments "
           "WHERE id IS NOT NULL), runs(place, term) AS (VALUES "
        + runs.join(", ")
        + ") SELECT runs.place, sum(coalesce("
          "(SELECT i.pgno >> 1 FROM registration_texts_idx i WHERE i.segid = s.id AND i.term > runs.term "
          "ORDER BY i.term LIMIT 1) - "
          "(SELECT i.pgno >> 1 FROM registration_texts_idx i WHERE i.segid = s.id AND i.term <= runs.term "
          "ORDER BY i.term DESC LIMIT 1), 1)) "
          "FROM runs, segments s WHERE s.id IS NOT NULL GROUP BY runs.place";
}

} // namespace

TrigramPages TextIndexPages(SqliteDatabase &database, const QStringList &trigrams)
{
    TrigramPages pages;
    for (const QString &trigram : trigrams)
        pages.insert(trigram, 0);
    if (trigrams.isEmpty())
        return pages;
    // One statement for every run: the segments are found once.
    SqliteStatement statement(database, QString::fromUtf8(PagesSql(trigrams.size())));
    for (qsizetype place = 0; place < trigrams.size(); ++place)
        statement.Bind(int(place + 1), trigrams[place]);
    while (statement.Step())
        pages.insert(trigrams.value(statement.Integer(0) - 1), statement.Integer(1));
    return pages;
}

TrigramPages SearchTrigramPages(SqliteDatabase &database, const SearchCriteria &criteria)
{
    const QStringList trigrams = SearchTrigrams(criteria);
    return trigrams.size() > 2 ? TextIndexPages(database, trigrams) : TrigramPages {};
}
