// Decoding a list page of the register as the fetch does: a 40-row result page of about 50 KB in
// GBK, its character set declared by a META tag in the head, the reply's Content-Type without one.
#include "base/CodePage.h"
#include "register/charset/CodePageTable.h"
#include "register/charset/MetaScan.h"
#include "register/charset/PageDecoding.h"

#include <benchmark/benchmark.h>

namespace
{

QString ResultRow(int row)
{
    return QStringLiteral(
        "<tr class=\"%1\">\r\n"
        "  <td align=\"center\"><a href=\"javascript:void(0)\" onclick=\"show('%2')\">2013SR0%3</a></td>\r\n"
        "  <td align=\"left\">北京某某科技有限公司基于云计算的著作权登记管理软件V%4.0</td>\r\n"
        "  <td align=\"left\">北京某某科技有限公司</td>\r\n"
        "  <td align=\"center\">计算机软件著作权登记证书</td>\r\n"
        "  <td align=\"center\">2013-06-%5</td>\r\n"
        "  <td align=\"center\">原始取得、全部权利</td>\r\n"
        "  <td align=\"center\"><span title=\"首次发表日期\">2012-12-01</span></td>\r\n"
        "  <td align=\"center\">软著登字第%6号</td>\r\n"
        "</tr>\r\n"
        "<tr class=\"detail\" style=\"display: none\"><td colspan=\"8\">\r\n"
        "  <table width=\"100%\" border=\"0\"><tr><td width=\"20%\">分类号</td><td>30200-0000</td>"
        "<td width=\"20%\">版本号</td><td>V1.0</td></tr>\r\n"
        "  <tr><td>著作权人</td><td colspan=\"3\">北京某某科技有限公司（中国）</td></tr>\r\n"
        "  <tr><td>登记日期</td><td>2013-06-01</td><td>公告日期</td><td>2013-06-15</td></tr></table>\r\n"
        "</td></tr>\r\n")
        .arg(row % 2 ? "odd" : "even")
        .arg(60000 + row)
        .arg(60565 + row, 6, 10, QLatin1Char('0'))
        .arg(row % 9 + 1)
        .arg(row % 28 + 1, 2, 10, QLatin1Char('0'))
        .arg(550000 + row);
}

// A list page as the service serves it: a head with scripts and styles, the search form, the
// 40 result rows and the pager.
QByteArray ListPage()
{
    QString page = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GBK\">\r\n"
        "<title>中国版权保护中心 - 计算机软件著作权登记公告</title>\r\n"
        "<script type=\"text/javascript\">function show(id) { window.open('/cpcc/detail.do?id=' + id); }</script>\r\n"
        "<style type=\"text/css\">td { font-size: 12px; } .odd { background: #f4f4f4; }</style>\r\n"
        "</head>\r\n<body>\r\n");
    while (page.size() < 12000)
        page += QStringLiteral("<div class=\"nav\"><a href=\"/cpcc/index.jsp\">首页</a> | <a "
                               "href=\"/cpcc/notice.jsp\">登记公告</a></div>\r\n");
    page += QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"1\" cellpadding=\"3\">\r\n");
    for (int row = 0; row < 40; ++row)
        page += ResultRow(row);
    page += QStringLiteral("</table>\r\n<div class=\"pager\">共 40 条 第 1 页</div>\r\n</body>\r\n</html>\r\n");
    return ToCodePage(page, CodePage::Gbk);
}

const QByteArray &Page()
{
    static const QByteArray page = ListPage();
    return page;
}

HeaderList ReplyHeaders()
{
    HeaderList headers;
    headers.Add(QStringLiteral("Server"), QStringLiteral("Apache-Coyote/1.1"));
    headers.Add(QStringLiteral("Content-Type"), QStringLiteral("text/html"));
    return headers;
}

void BodyToTextOfListPage(benchmark::State &state)
{
    for (auto _ : state) {
        HeaderList headers = ReplyHeaders();
        benchmark::DoNotOptimize(BodyToText(headers, Page()));
    }
    state.SetBytesProcessed(state.iterations() * Page().size());
    state.counters["page_bytes"] = static_cast<double>(Page().size());
}
BENCHMARK(BodyToTextOfListPage);

void MetaScanOfListPage(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanMetaHeaders(Page()));
    state.SetBytesProcessed(state.iterations() * Page().size());
}
BENCHMARK(MetaScanOfListPage);

// The walk over every tag that the scan's shortcut passes over after the last "<meta".
void MetaScanOfEveryTagOfListPage(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanMetaHeadersOfEveryTag(Page()));
    state.SetBytesProcessed(state.iterations() * Page().size());
}
BENCHMARK(MetaScanOfEveryTagOfListPage);

void FromCodePageOfListPage(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FromCodePage(Page(), CodePage::Gbk));
    state.SetBytesProcessed(state.iterations() * Page().size());
}
BENCHMARK(FromCodePageOfListPage);

// The decoding that BodyToText does: through the table of code page 936.
void FromCodePageByTableOfListPage(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FromCodePageByTable(Page(), CodePage::Gbk));
    state.SetBytesProcessed(state.iterations() * Page().size());
}
BENCHMARK(FromCodePageByTableOfListPage);

} // namespace

BENCHMARK_MAIN();
