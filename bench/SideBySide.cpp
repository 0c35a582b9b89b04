// Tallimar's side of bench/side-by-side: the work per list page, on page bytes saved from the
// register simulator, timed the way bench/side_by_side.py times the Python script (thread CPU
// time, median of five batches).
//
//   SideBySide --print DIR     the results, as UTF-8 lines, for the comparison with the script
//   SideBySide --time DIR      one round: "work nanoseconds-per-run" for every work
//
// DIR holds NAME.body (the reply body) and NAME.headers (the reply's header lines) for the pages
// number40, number1 and holder.
#include "base/CodePage.h"
#include "queries/FakeForm.h"
#include "queries/HolderQuery.h"
#include "register/cells/CellExtraction.h"
#include "register/charset/PageDecoding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <vector>

namespace
{

struct SavedReply {
    HeaderList headers;
    QByteArray body;
};

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

SavedReply ReadReply(const QDir &dir, const QString &name)
{
    SavedReply reply;
    reply.body = FileBytes(dir.filePath(name + QStringLiteral(".body")));
    const QString headerText = QString::fromLatin1(FileBytes(dir.filePath(name + QStringLiteral(".headers"))));
    for (const QString &line : headerText.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            reply.headers.Add(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    return reply;
}

// The range query's work on one page: the fetch's decoding, the number cells, the third one cut.
QString NumberPageWork(const SavedReply &reply)
{
    HeaderList headers = reply.headers;
    const QStringList matches = MatchValues(BodyToText(headers, reply.body), CellKind::Number);
    return matches.size() > 2 ? CellText(matches.at(2)) : QString();
}

// Serves the saved reply to the holder query, decoded as the fetch decodes it.
class SavedPage : public PageFetcher
{
public:
    explicit SavedPage(const SavedReply &reply)
        : m_reply(reply)
    {
    }
    QString FetchListPage(const QString & /*address*/) override
    {
        HeaderList headers = m_reply.headers;
        return BodyToText(headers, m_reply.body);
    }

private:
    const SavedReply &m_reply;
};

// The holder query's work on its page: the holder query itself, up to the save question, which is
// answered with no unless a report file is given.
class HolderPageWork
{
public:
    explicit HolderPageWork(const SavedReply &reply, const QString &reportPath = QString())
        : m_page(reply)
        , m_services { m_page, QStringLiteral("http://127.0.0.1:1"), QString(), CodePage::Gbk, [] {} }
    {
        m_form.fields[FormOperations::Field::LabeledEdit1] = QStringLiteral("香港華訊網絡科技有限公司");
        m_form.answerYes = !reportPath.isEmpty();
        m_form.saveFileName = reportPath;
    }
    void operator()()
    {
        RunHolderQuery(m_form, m_services);
        m_form.log.clear();
    }

private:
    SavedPage m_page;
    FakeForm m_form;
    QueryServices m_services;
};

void PrintLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

void PrintResults(const QDir &dir)
{
    PrintLine(QStringLiteral("number40 ") + NumberPageWork(ReadReply(dir, QStringLiteral("number40"))));
    PrintLine(QStringLiteral("number1 ") + NumberPageWork(ReadReply(dir, QStringLiteral("number1"))));
    QTemporaryDir reportDir;
    const QString reportPath = reportDir.filePath(QStringLiteral("report.txt"));
    HolderPageWork(ReadReply(dir, QStringLiteral("holder")), reportPath)();
    for (const QString &line : FromCodePage(FileBytes(reportPath), CodePage::Gbk).split(QStringLiteral("\r\n")))
        PrintLine(QStringLiteral("holder ") + line);
}

// The thread's CPU time, as the script reads it with time.thread_time_ns(): on a shared machine the
// wall clock also counts the time other processes hold the processor.
double ThreadNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// Nanoseconds per run: the median of five batches of about 20 ms each, after a warm-up that also
// sizes the batches.
double NanosecondsPerRun(const std::function<void()> &work)
{
    long runs = 1;
    for (;;) {
        const double start = ThreadNanoseconds();
        for (long i = 0; i < runs; ++i)
            work();
        if (ThreadNanoseconds() - start >= 20e6)
            break;
        runs *= 2;
    }
    std::vector<double> perRun;
    for (int batch = 0; batch < 5; ++batch) {
        const double start = ThreadNanoseconds();
        for (long i = 0; i < runs; ++i)
            work();
        perRun.push_back((ThreadNanoseconds() - start) / double(runs));
    }
    std::sort(perRun.begin(), perRun.end());
    return perRun[perRun.size() / 2];
}

void TimeRound(const QDir &dir)
{
    const SavedReply number40 = ReadReply(dir, QStringLiteral("number40"));
    const SavedReply number1 = ReadReply(dir, QStringLiteral("number1"));
    const SavedReply holder = ReadReply(dir, QStringLiteral("holder"));
    HolderPageWork holderWork(holder);
    const std::pair<const char *, std::function<void()>> works[] = {
        { "number40", [&] { NumberPageWork(number40); } },
        { "number1", [&] { NumberPageWork(number1); } },
        { "holder", [&] { holderWork(); } },
    };
    for (const auto &[name, work] : works)
        std::printf("%s %.1f\n", name, NanosecondsPerRun(work));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: SideBySide --print|--time DIR\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    try {
        if (mode == u"--print")
            PrintResults(dir);
        else
            TimeRound(dir);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
