#pragma once

#include "register/HttpClient.h"

#include <chrono>

// The window's register client with a stopwatch around every fetch, so that a benchmark can tell
// the time spent waiting for the register from the tool's own.
class TimedClient : public PageFetcher
{
public:
    QString FetchListPage(const QString &address) override
    {
        const auto start = std::chrono::steady_clock::now();
        QString page = m_client.FetchListPage(address);
        inFetch += std::chrono::steady_clock::now() - start;
        return page;
    }

    std::chrono::steady_clock::duration inFetch {};

private:
    HttpClient m_client;
};
