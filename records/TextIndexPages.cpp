#include "records/TextIndexPages.h"

#include "records/Sqlite.h"

namespace
{

// The terms of the index's main part begin with "0" (FTS5_MAIN_PREFIX), and compare as bytes; an
// entry's page is its pgno without the lowest bit (whether the page has a list of its rows' pages).
// The last entry of a segment counts one page.
const char PagesSql[] = "WITH RECURSIVE segments(id) AS ("
                        "SELECT min(segid) FROM registration_texts_idx UNION ALL "
                        "SELECT (SELECT min(segid) FROM registration_texts_idx WHERE segid > id) FROM segments "
                        "WHERE id IS NOT NULL), "
                        "run(term) AS (SELECT CAST('0' || ?1 AS BLOB)) "
                        "SELECT coalesce(sum(coalesce("
                        "(SELECT i.pgno >> 1 FROM registration_texts_idx i WHERE i.segid = s.id AND i.term > run.term "
                        "ORDER BY i.term LIMIT 1) - "
                        "(SELECT i.pgno >> 1 FROM registration_texts_idx i WHERE i.segid = s.id AND i.term <= run.term "
                        "ORDER BY i.term DESC LIMIT 1), 1)), 0) "
                        "FROM segments s, run WHERE s.id IS NOT NULL";

} // namespace

TrigramPages TextIndexPages(SqliteDatabase &database, const QStringList &trigrams)
{
    TrigramPages pages;
    SqliteStatement statement(database, QString::fromLatin1(PagesSql));
    for (const QString &trigram : trigrams) {
        statement.Bind(1, trigram);
        pages.insert(trigram, statement.Step() ? statement.Integer(0) : 0);
        statement.Reset();
    }
    return pages;
}

TrigramPages SearchTrigramPages(SqliteDatabase &database, const SearchCriteria &criteria)
{
    const QStringList trigrams = SearchTrigrams(criteria);
    return trigrams.size() > 2 ? TextIndexPages(database, trigrams) : TrigramPages {};
}
