#pragma once

#include <QString>

// Where the queries get their list pages from: the HTTP client of the window in the program, a
// script of pages in the query tests.
class PageFetcher
{
public:
    virtual ~PageFetcher() = default;

    // The page at a full address as text; throws when it cannot be fetched.
    virtual QString FetchListPage(const QString &address) = 0;
};
