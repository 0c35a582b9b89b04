// The holder query without the window: one lookup against the register simulator over a kept
// connection, and the report alone of a page with 853 registrations (beyond the 851 that get
// detail lines). The save question is answered with a file in a temporary folder, so the export
// is part of the time.
#include "TimedClient.h"
#include "base/CodePage.h"
#include "queries/FakeForm.h"
#include "queries/HolderQuery.h"
#include "support/RegisterSimulator.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace
{

// Serves the same page to every lookup.
class SamePage : public PageFetcher
{
public:
    explicit SamePage(QString page)
        : m_page(std::move(page))
    {
    }
    QString FetchListPage(const QString & /*address*/) override { return m_page; }

private:
    QString m_page;
};

// A page in the shape of the register's holder lookup with that many registrations.
QString HolderPage(int registrations)
{
    QString page = QStringLiteral("<html><table>\r\n");
    for (int i = 0; i < registrations; ++i) {
        page += QStringLiteral("<tr><td align=\"center\" height=\"22\">2013SR%1</td>\r\n")
                    .arg(i, 7, 10, QLatin1Char('0'));
        for (int d = 0; d < 7; ++d)
            page += QStringLiteral("<td class=\"datacell\" align=\"center\">北京数安信息技术有限公司 %1</td>\r\n")
                        .arg(d);
        page += QStringLiteral("</tr>\r\n");
    }
    return page + QStringLiteral("</table></html>");
}

void RunQueries(benchmark::State &state, PageFetcher &pages, const QString &serviceBase, const QString &holder)
{
    QTemporaryDir dir;
    FakeForm form;
    form.fields[FormOperations::Field::LabeledEdit1] = holder;
    form.answerYes = true;
    form.saveFileName = dir.filePath(QStringLiteral("report.txt"));
    QueryServices services { pages, serviceBase, dir.filePath(QStringLiteral("cfg.ini")), CodePage::Gbk, [] {} };
    for (auto _ : state) {
        RunHolderQuery(form, services);
        form.log.clear();
    }
    state.counters["report_bytes"] = double(QFileInfo(*form.saveFileName).size());
}

void HolderQueryAgainstSimulator(benchmark::State &state)
{
    RegisterSimulator simulator;
    TimedClient client;
    RunQueries(state, client, simulator.ServiceBase(), QStringLiteral("香港華訊網絡科技有限公司"));
    state.counters["us_in_fetch"]
        = std::chrono::duration<double, std::micro>(client.inFetch).count() / double(state.iterations());
}
BENCHMARK(HolderQueryAgainstSimulator)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(3);

void HolderReportOf853Registrations(benchmark::State &state)
{
    SamePage page(HolderPage(853));
    RunQueries(state, page, QStringLiteral("http://127.0.0.1:1"), QStringLiteral("北京"));
}
BENCHMARK(HolderReportOf853Registrations)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

BENCHMARK_MAIN();
