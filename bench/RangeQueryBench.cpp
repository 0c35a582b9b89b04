// The range query through the window against the register simulator, without the pause between
// pages: how many pages a second the tool itself could take, and how much of each page's time is
// spent outside the wait for the network. Also what 10,000 lines in the result list cost.
#include "TimedClient.h"
#include "app/ListBox.h"
#include "app/PushButton.h"
#include "app/TForm1.h"
#include "support/RegisterSimulator.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>

namespace
{
using Clock = std::chrono::steady_clock;

TForm1Options BenchOptions(const RegisterSimulator &simulator, const QTemporaryDir &dir, PageFetcher *pages)
{
    TForm1Options options;
    options.serviceBase = simulator.ServiceBase();
    options.configPath = dir.filePath(QStringLiteral("cfg.ini"));
    options.codePage = 936;
    options.pages = pages;
    options.pauseAfterPage = [] {};
    options.openFile = [](const QUrl &) {};
    return options;
}

void RangeQuery200Pages(benchmark::State &state)
{
    constexpr int pages = 200;
    RegisterSimulator simulator;
    QTemporaryDir dir;
    TimedClient timed;
    TForm1 form(BenchOptions(simulator, dir, &timed));
    form.show();
    form.SetFieldText(FormOperations::Field::Edtc, QStringLiteral("2013SR0"));
    form.SetFieldText(FormOperations::Field::Edtb, QStringLiteral("1"));
    form.SetFieldText(FormOperations::Field::Edte, QString::number(pages));

    Clock::duration total {};
    for (auto _ : state) {
        form.saveQuestion().setNextAnswer(false);
        const auto start = Clock::now();
        form.Button1->click();
        total += Clock::now() - start;
        state.PauseTiming();
        form.ClearListBox();
        state.ResumeTiming();
    }
    const double pagesRun = double(pages) * double(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(pagesRun));
    const auto outside = std::chrono::duration<double, std::micro>(total - timed.inFetch).count();
    state.counters["us_per_page_outside_fetch"] = outside / pagesRun;
    state.counters["us_per_page_in_fetch"]
        = std::chrono::duration<double, std::micro>(timed.inFetch).count() / pagesRun;
}
BENCHMARK(RangeQuery200Pages)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

void ListBoxWith10000Lines(benchmark::State &state)
{
    RegisterSimulator simulator;
    QTemporaryDir dir;
    const QString line = QStringLiteral("北京中关村软件科技有限公司（中国）");
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm1>(BenchOptions(simulator, dir, nullptr));
        form->show();
        QApplication::processEvents();
        const size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i) {
            form->AppendListLine(line);
            if (i % 100 == 0)
                form->RepaintListBox();
        }
        form->RepaintListBox();
        state.PauseTiming();
        state.counters["heap_KiB_for_10000_lines"] = double(mallinfo2().uordblks - before) / 1024.0;
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ListBoxWith10000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
