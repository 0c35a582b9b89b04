// The range query's fetch loop without its pause: list pages of a typical size (~50 KB) fetched
// one after the other from a local server, once over one kept connection, once with the service
// closing the connection after every page (a name lookup and a connect per page).
#include "register/HttpClient.h"
#include "register/RegisterAddress.h"
#include "support/ScriptedServer.h"

#include <benchmark/benchmark.h>
#include <cstddef>

namespace
{

constexpr qsizetype PageSize = qsizetype(50) * 1024;

// A result page of about PageSize bytes: rows of result cells as the register lists them.
QByteArray ListPage()
{
    const QByteArray row = "<tr><td class=\"datacell\" align=\"center\">2013SR0060565</td>"
                           "<td class=\"datacell\" align=\"center\">\xE5\x8C\x97\xE4\xBA\xAC</td></tr>\r\n";
    QByteArray page = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                      "</head><body><table>\r\n";
    while (page.size() < PageSize)
        page += row;
    return page + "</table></body></html>\r\n";
}

ScriptedServer::Reply PageReply(bool closeAfter)
{
    const QByteArray page = ListPage();
    QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\n";
    if (closeAfter)
        reply += "Connection: close\r\n";
    reply += "Content-Length: " + QByteArray::number(page.size()) + "\r\n\r\n" + page;
    return { reply, closeAfter ? ScriptedServer::After::Close : ScriptedServer::After::KeepOpen };
}

void FetchLoop(benchmark::State &state, bool closeAfter)
{
    ScriptedServer server({ PageReply(closeAfter) }, ScriptedServer::WhenScriptEnds::RepeatLastReply);
    HttpClient client;
    const QString address = NumberLookupAddress(QStringLiteral("2013SR0060565"), server.Base());
    for (auto _ : state)
        benchmark::DoNotOptimize(client.FetchListPage(address));
    state.counters["pages/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["connections"] = server.ConnectionCount();
    state.SetBytesProcessed(state.iterations() * PageSize);
}

void ReusedConnection(benchmark::State &state)
{
    FetchLoop(state, false);
}
void NewConnectionPerPage(benchmark::State &state)
{
    FetchLoop(state, true);
}

BENCHMARK(ReusedConnection)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(NewConnectionPerPage)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
