#pragma once

#include <QString>

// A list page as fetched, with what a scan must know of its reply: whether its body ended before
// the length its head declared (the text is then only the part that came).
struct FetchedPage {
    QString text;
    bool bodyCutShort = false;
};

// Where the queries get their list pages from: the HTTP client of the window in the program, a
// script of pages in the query tests.
class PageFetcher
{
public:
    virtual ~PageFetcher() = default;

    // The page at a full address as text; throws when it cannot be fetched.
    virtual QString FetchListPage(const QString &address) = 0;

    // The page with what its reply said of its own end; a fetcher that cannot tell says its body
    // was whole.
    virtual FetchedPage FetchPage(const QString &address) { return { FetchListPage(address), false }; }
};
