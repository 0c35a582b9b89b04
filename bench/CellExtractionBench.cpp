// Cell extraction over a holder-lookup page of 40 registrations, as the register client returns it
// from the register simulator. MatchValues is the cell scanner; the Pcre2 variant is the same list
// from PCRE2's 16-bit library, JIT-compiled once, which the scanner replaced. The UTF-8 variant matches the page's
// UTF-8 form with PCRE2's 8-bit library, converting the page and every match; it is the road the page would take if the
// extraction did not match the UTF-16 text as it is held.

#include "base/Utf16.h"
#include "register/HolderName.h"
#include "register/HttpClient.h"
#include "register/RegisterAddress.h"
#include "register/cells/CellExtraction.h"
#include "register/cells/CellPattern.h"
#include "support/RegisterSimulator.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <benchmark/benchmark.h>
#include <pcre2.h>
#include <stdexcept>

namespace
{

const QString &HolderPage()
{
    static const QString page = [] {
        RegisterSimulator simulator;
        HttpClient client;
        const QString holder = QStringLiteral("香港華訊網絡科技有限公司");
        return client.FetchListPage(
            HolderLookupAddress(EncodeHolderName(holder, CodePage::Gbk), simulator.ServiceBase()));
    }();
    if (MatchValues(page, CellKind::HolderNumber).size() != 40)
        throw std::runtime_error("the simulator's holder page does not list 40 registrations");
    return page;
}

// The same scan as MatchValues, over UTF-8 bytes with the 8-bit library.
QStringList MatchValuesUtf8(const QByteArray &page, const QString &pattern)
{
    const QByteArray patternBytes = pattern.toUtf8();
    pcre2_compile_context *context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_ANY);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(patternBytes.constData()), patternBytes.size(),
        PCRE2_UTF, &errorCode, &errorOffset, context);
    pcre2_match_data *matchData = pcre2_match_data_create_from_pattern(code, nullptr);
    QStringList values;
    PCRE2_SIZE start = 0;
    const auto *subject = reinterpret_cast<PCRE2_SPTR>(page.constData());
    uint32_t options = PCRE2_NOTEMPTY;
    while (start < PCRE2_SIZE(page.size())
        && pcre2_match(code, subject, page.size(), start, options, matchData, nullptr) >= 0) {
        const PCRE2_SIZE *offsets = pcre2_get_ovector_pointer(matchData);
        values.append(QString::fromUtf8(page.constData() + offsets[0], qsizetype(offsets[1] - offsets[0])));
        start = offsets[1];
        options = PCRE2_NOTEMPTY | PCRE2_NO_UTF_CHECK;
    }
    pcre2_match_data_free(matchData);
    pcre2_code_free(code);
    pcre2_compile_context_free(context);
    return values;
}

void SetPageCounters(benchmark::State &state, const QString &page)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size() * 2);
    state.counters["page_chars"] = double(page.size());
}

void BM_MatchValues(benchmark::State &state, CellKind cell)
{
    const QString &page = HolderPage();
    qsizetype matches = 0;
    for (auto _ : state) {
        const QStringList values = MatchValues(page, cell);
        matches = values.size();
        benchmark::DoNotOptimize(values);
    }
    state.counters["matches"] = double(matches);
    SetPageCounters(state, page);
}

void BM_MatchValuesPcre2(benchmark::State &state, const QString &pattern)
{
    const QString &page = HolderPage();
    const CellPattern engine(pattern, CellPattern::Engine::Jit);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.MatchAll(WithoutLoneSurrogates(page)));
    SetPageCounters(state, page);
}

void BM_MatchValuesUtf8(benchmark::State &state, const QString &pattern)
{
    const QString &page = HolderPage();
    qsizetype matches = 0;
    for (auto _ : state) {
        const QStringList values = MatchValuesUtf8(page.toUtf8(), pattern);
        matches = values.size();
        benchmark::DoNotOptimize(values);
    }
    state.counters["matches"] = double(matches);
    SetPageCounters(state, page);
}

// Matching alone, with the page already in UTF-8: the floor of the 8-bit road.
void BM_MatchValuesUtf8Preconverted(benchmark::State &state, const QString &pattern)
{
    const QByteArray page = HolderPage().toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(MatchValuesUtf8(page, pattern));
}

void BM_CellText(benchmark::State &state)
{
    const QStringList matches = MatchValues(HolderPage(), CellKind::HolderDetail);
    for (auto _ : state) {
        for (const QString &match : matches)
            benchmark::DoNotOptimize(CellText(match));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * matches.size());
}

BENCHMARK_CAPTURE(BM_MatchValues, NumberCellPattern, CellKind::Number);
BENCHMARK_CAPTURE(BM_MatchValues, HolderNumberPattern, CellKind::HolderNumber);
BENCHMARK_CAPTURE(BM_MatchValues, HolderDetailPattern, CellKind::HolderDetail);
BENCHMARK_CAPTURE(BM_MatchValuesPcre2, NumberCellPattern, NumberCellPattern);
BENCHMARK_CAPTURE(BM_MatchValuesPcre2, HolderNumberPattern, HolderNumberPattern);
BENCHMARK_CAPTURE(BM_MatchValuesPcre2, HolderDetailPattern, HolderDetailPattern);
BENCHMARK_CAPTURE(BM_MatchValuesUtf8, NumberCellPattern, NumberCellPattern);
BENCHMARK_CAPTURE(BM_MatchValuesUtf8, HolderNumberPattern, HolderNumberPattern);
BENCHMARK_CAPTURE(BM_MatchValuesUtf8, HolderDetailPattern, HolderDetailPattern);
BENCHMARK_CAPTURE(BM_MatchValuesUtf8Preconverted, HolderDetailPattern, HolderDetailPattern);
BENCHMARK(BM_CellText);

} // namespace

BENCHMARK_MAIN();
