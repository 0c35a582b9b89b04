#pragma once

#include "records/RegistrationSearch.h"

class SqliteDatabase;

// How many leaf pages of the register's text index the rows of each run take (TrigramPages), read
// from the index's own table of its pages: FTS5 keeps, for each segment of the index, the first term
// of every leaf page where a term begins (its %_idx table, which it reads itself to find a term),
// so the pages from the entry a run falls under to the next entry hold the run's rows, give or
// take the pages it shares with its neighbours. A few seeks into a small table per run, none into
// the lists of rows themselves. Runs given as the index keeps them (SearchTrigrams).
TrigramPages TextIndexPages(SqliteDatabase &database, const QStringList &trigrams);

// The pages of a search's runs where it asks for more than two, of which it may leave some out;
// nothing otherwise (a search keeps its two cheapest runs).
TrigramPages SearchTrigramPages(SqliteDatabase &database, const SearchCriteria &criteria);
