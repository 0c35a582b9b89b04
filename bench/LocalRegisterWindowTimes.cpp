// The register window's side of bench/local-register-window: the window of tallimar-local-register
// over a register, driven as a person would drive it, timed from inside its own process.
//
//   LocalRegisterWindowTimes REGISTER WORK type FIELD TEXT [--rounds N] [--interval MS]
//   LocalRegisterWindowTimes REGISTER WORK scroll FIELD TEXT [--pace MS]
//   LocalRegisterWindowTimes REGISTER WORK memory FIELD TEXT
//   LocalRegisterWindowTimes REGISTER WORK export FIELD TEXT FORMAT [--rounds N]
//
// FIELD is the object name of a search field (SearchText, HolderField, SoftwareField,
// NumberPrefixField); WORK a folder for the window's settings and the exported files. Each mode
// prints one line of numbers (milliseconds, kilobytes) that local_register_window.py reads:
//   type:   results, then per round the milliseconds from the last keystroke to the first rows
//           drawn, typed at once after the text less its last character was shown ("last key")
//           and typed character by character INTERVAL ms apart from an empty field ("typing")
//   scroll: results, page steps, then over every step from the top to the end the median, 99th
//           percentile and largest time until the step was drawn, the same until it was drawn with
//           its rows, the largest paint, and the whole time
//   memory: results, resident set (VmRSS) with the window shown before the search, at its first
//           rows, after scrolling to the end, and the largest (VmHWM); SQLite's memory in use
//           after scrolling and its largest; the resident set once the allocator returned what
//           it keeps of freed memory (malloc_trim)
//   export: results, per round the milliseconds of the export, its processor milliseconds, bytes
#include "localregister/LocalRegisterWindow.h"
#include "localregister/ResultFileExport.h"
#include "localregister/ResultTableModel.h"
#include "register/HttpClient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <sqlite3.h>
#include <vector>

namespace
{

constexpr int RowsDeadlineMs = 120000;

// Nanoseconds of the monotonic clock.
qint64 Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(std::lround(share * double(values.size() - 1))))];
}

qint64 StatusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Watches the table's viewport: each paint is timed, and whether the rows it drew had been read.
class ViewportPaints : public QObject
{
public:
    ViewportPaints(QTableView &table, ResultTableModel &model)
        : m_table(table)
        , m_model(model)
    {
        m_table.viewport()->installEventFilter(this);
    }

    // The paints from now on are the ones waited for.
    void Reset()
    {
        m_painted = false;
        m_paintedRows = false;
    }
    bool Painted() const { return m_painted; }
    bool PaintedRows() const { return m_paintedRows; }
    // Milliseconds from the start of since to the end of the first paint after Reset, and to the end
    // of the first one with its rows read.
    double PaintedAfter(qint64 since) const { return double(m_paintedAt - since) / 1e6; }
    double PaintedRowsAfter(qint64 since) const { return double(m_paintedRowsAt - since) / 1e6; }
    double LongestPaint() const { return m_longestPaint; }

protected:
    // The paint is run here, inside the filter, so that its end is known; the filter then keeps the
    // event from being painted a second time.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_inPaint)
            return false;
        const bool rowsRead = RowsRead();
        QElapsedTimer paint;
        paint.start();
        m_inPaint = true;
        QCoreApplication::sendEvent(watched, event);
        m_inPaint = false;
        m_longestPaint = std::max(m_longestPaint, Milliseconds(paint));
        if (!m_painted)
            m_paintedAt = Now();
        m_painted = true;
        if (rowsRead && !m_paintedRows)
            m_paintedRowsAt = Now();
        m_paintedRows = m_paintedRows || rowsRead;
        return true;
    }

private:
    // The rows the viewport shows first and last have been read.
    bool RowsRead() const
    {
        if (m_model.rowCount() == 0)
            return false;
        const int first = std::max(0, m_table.rowAt(0));
        int last = m_table.rowAt(m_table.viewport()->height() - 1);
        if (last < 0)
            last = m_model.rowCount() - 1;
        return m_model.RegistrationAt(first) && m_model.RegistrationAt(last);
    }

    QTableView &m_table;
    ResultTableModel &m_model;
    bool m_inPaint = false;
    bool m_painted = false;
    bool m_paintedRows = false;
    qint64 m_paintedAt = 0;
    qint64 m_paintedRowsAt = 0;
    double m_longestPaint = 0;
};

// A key of the character pressed and released, as a keyboard or an input method gives it: the
// field takes the event's text, Chinese characters included.
void TypeCharacter(QWidget &field, QChar character)
{
    const int key = character.unicode() < 0x80 ? QChar(character).toUpper().unicode() : int(Qt::Key_unknown);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(&field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(&field, &release);
}

// Handles events until done() holds, looked at every millisecond; false when the deadline passed
// first. The thread sleeps in the event loop meanwhile, as the window's thread does.
template <typename Done> bool WaitFor(Done done, int deadlineMs = RowsDeadlineMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    look.start(1);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(deadlineMs);
    loop.exec();
    return done();
}

class DrivenWindow
{
public:
    DrivenWindow(const QString &registerPath, const QString &work, const QString &fieldName)
        : m_window(Setup(registerPath, work))
    {
        m_window.show();
        m_table = m_window.findChild<QTableView *>(QStringLiteral("RegistrationTable"));
        m_field = m_window.findChild<QLineEdit *>(fieldName);
        if (!m_table || !m_field)
            throw std::runtime_error("the window lacks the table or the field " + fieldName.toStdString());
        m_model = static_cast<ResultTableModel *>(m_table->model());
        m_paints = std::make_unique<ViewportPaints>(*m_table, *m_model);
        if (!QTest::qWaitForWindowExposed(&m_window))
            throw std::runtime_error("the window was not shown");
        m_field->setFocus();
        Settle();
    }

    LocalRegisterWindow &Window() { return m_window; }
    QTableView &Table() { return *m_table; }
    ResultTableModel &Model() { return *m_model; }
    ViewportPaints &Paints() { return *m_paints; }

    // Empties the field and waits until its search has shown its rows (or that there are none).
    void Clear()
    {
        m_field->clear();
        Settle();
    }

    // Types the characters with interval ms between them; then the milliseconds from the last one
    // to the first paint of the viewport with the rows of the search read.
    double Type(const QString &text, int intervalMs)
    {
        qint64 lastKey = 0;
        for (qsizetype place = 0; place < text.size(); ++place) {
            if (place > 0 && intervalMs > 0)
                QTest::qWait(intervalMs);
            if (place + 1 == text.size())
                m_paints->Reset();
            lastKey = Now();
            TypeCharacter(*m_field, text.at(place));
        }
        if (!WaitFor([this] { return m_model->Count() == 0 || m_paints->PaintedRows(); }))
            throw std::runtime_error("no rows were drawn within the deadline");
        const double elapsed
            = m_model->Count() == 0 ? double(Now() - lastKey) / 1e6 : m_paints->PaintedRowsAfter(lastKey);
        Settle();
        return elapsed;
    }

private:
    static LocalRegisterWindowSetup Setup(const QString &registerPath, const QString &work)
    {
        // No scan is started; the setup is the window's own with a client that is never used.
        ScanSetup scan { work + QStringLiteral("/scans"), QStringLiteral("http://127.0.0.1:9"),
            [] { return std::make_unique<HttpClient>(HttpClientSettings::Defaults()); },
            [](const StopRequest &stop, std::chrono::milliseconds) { return !stop.Requested(); },
            { std::chrono::seconds(5) }, [] { return std::chrono::steady_clock::now(); }, 936 };
        QFile::remove(work + QStringLiteral("/settings.ini"));
        return { work + QStringLiteral("/settings.ini"), registerPath, 936, scan };
    }

    // Until the count is known and the rows shown are read, and nothing is waiting to be handled.
    void Settle()
    {
        WaitFor([this] {
            return m_model->Count() == 0
                || (m_model->Count() > 0 && m_model->RegistrationAt(std::max(0, m_table->rowAt(0))));
        });
        QTest::qWait(50);
    }

    LocalRegisterWindow m_window;
    QTableView *m_table = nullptr;
    QLineEdit *m_field = nullptr;
    ResultTableModel *m_model = nullptr;
    std::unique_ptr<ViewportPaints> m_paints;
};

struct Arguments {
    QString registerPath;
    QString work;
    QString mode;
    QString field;
    QString text;
    QString format;
    int rounds = 5;
    int intervalMs = 30;
    int paceMs = 0;
};

int TypeRounds(DrivenWindow &window, const Arguments &arguments)
{
    std::vector<double> lastKey;
    std::vector<double> typing;
    const QString allButLast = arguments.text.left(arguments.text.size() - 1);
    for (int round = 0; round < arguments.rounds; ++round) {
        window.Clear();
        window.Type(allButLast, arguments.intervalMs);
        lastKey.push_back(window.Type(arguments.text.right(1), 0));
        window.Clear();
        typing.push_back(window.Type(arguments.text, arguments.intervalMs));
    }
    std::printf("%lld", window.Model().Count());
    for (size_t round = 0; round < lastKey.size(); ++round)
        std::printf(" %.2f %.2f", lastKey[round], typing[round]);
    std::printf("\n");
    return 0;
}

struct ScrollTimes {
    int steps = 0;
    std::vector<double> drawn;
    std::vector<double> drawnWithRows;
    double wholeMs = 0;
};

// Page-down steps of the vertical scroll bar from the top to the end, at least paceMs apart (a
// held key repeats at 25 to 30 steps a second); each step is waited for until the viewport was
// drawn with its rows read.
ScrollTimes ScrollToEnd(DrivenWindow &window, int paceMs)
{
    ScrollTimes times;
    QScrollBar *bar = window.Table().verticalScrollBar();
    QElapsedTimer whole;
    whole.start();
    while (bar->value() < bar->maximum()) {
        window.Paints().Reset();
        const qint64 step = Now();
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        if (!WaitFor([&] { return window.Paints().Painted(); }))
            throw std::runtime_error("a step was not drawn within the deadline");
        times.drawn.push_back(window.Paints().PaintedAfter(step));
        if (!WaitFor([&] { return window.Paints().PaintedRows(); }))
            throw std::runtime_error("a step's rows were not drawn within the deadline");
        times.drawnWithRows.push_back(window.Paints().PaintedRowsAfter(step));
        ++times.steps;
        const int rest = paceMs - int((Now() - step) / 1000000);
        if (rest > 0)
            QTest::qWait(rest);
    }
    times.wholeMs = Milliseconds(whole);
    return times;
}

int Scroll(DrivenWindow &window, const Arguments &arguments)
{
    window.Type(arguments.text, 0);
    const ScrollTimes times = ScrollToEnd(window, arguments.paceMs);
    std::printf("%lld %d %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.0f\n", window.Model().Count(), times.steps,
        Percentile(times.drawn, 0.5), Percentile(times.drawn, 0.99), Percentile(times.drawn, 1),
        Percentile(times.drawnWithRows, 0.5), Percentile(times.drawnWithRows, 0.99), Percentile(times.drawnWithRows, 1),
        window.Paints().LongestPaint(), times.wholeMs);
    return 0;
}

int Memory(DrivenWindow &window, const Arguments &arguments)
{
    const qint64 before = StatusKilobytes("VmRSS:");
    window.Type(arguments.text, 0);
    const qint64 shown = StatusKilobytes("VmRSS:");
    ScrollToEnd(window, 0);
    QTest::qWait(200);
    const qint64 scrolled = StatusKilobytes("VmRSS:");
    const qint64 sqliteKilobytes = qint64(sqlite3_memory_used() / 1024);
    // What the allocator keeps of memory given back, returned to the system: the rest is in use.
    malloc_trim(0);
    std::printf("%lld %lld %lld %lld %lld %lld %lld %lld\n", window.Model().Count(), before, shown, scrolled,
        StatusKilobytes("VmHWM:"), sqliteKilobytes, qint64(sqlite3_memory_highwater(0) / 1024),
        StatusKilobytes("VmRSS:"));
    return 0;
}

ExportFormat FormatNamed(const QString &name)
{
    if (name == QLatin1String("xlsx"))
        return ExportFormat::Workbook;
    if (name == QLatin1String("csv"))
        return ExportFormat::Csv;
    if (name == QLatin1String("txt"))
        return ExportFormat::Text;
    throw std::runtime_error("unknown format " + name.toStdString());
}

// Through the window's menu command, as a person exports: the chooser's answer given beforehand.
int Export(DrivenWindow &window, const Arguments &arguments)
{
    window.Type(arguments.text, 0);
    const ExportFormat format = FormatNamed(arguments.format);
    const QString path = arguments.work + QStringLiteral("/export.") + ExportSuffix(format);
    std::printf("%lld", window.Model().Count());
    for (int round = 0; round < arguments.rounds; ++round) {
        QFile::remove(path);
        bool ended = false;
        const QMetaObject::Connection connection
            = QObject::connect(&window.Window(), &LocalRegisterWindow::fileWorkEnded, [&ended] { ended = true; });
        window.Window().ExportChooser().setNextFileName(path);
        QElapsedTimer timer;
        timer.start();
        const std::clock_t processorStart = std::clock();
        window.Window().ExportTo(format);
        if (!WaitFor([&] { return ended; }, 600000))
            throw std::runtime_error("the export did not end within ten minutes");
        const double elapsed = Milliseconds(timer);
        const double processor = double(std::clock() - processorStart) * 1000.0 / CLOCKS_PER_SEC;
        QObject::disconnect(connection);
        if (!QFileInfo::exists(path))
            throw std::runtime_error("the export wrote no file");
        std::printf(" %.1f %.1f %lld", elapsed, processor, QFileInfo(path).size());
    }
    std::printf("\n");
    QFile::remove(path);
    return 0;
}

Arguments ParseArguments(const QStringList &arguments)
{
    if (arguments.size() < 6)
        throw std::runtime_error(
            "usage: LocalRegisterWindowTimes REGISTER WORK type|scroll|memory|export FIELD TEXT [FORMAT] [--rounds N] "
            "[--interval MS] [--pace MS]");
    Arguments parsed;
    parsed.registerPath = arguments[1];
    parsed.work = arguments[2];
    parsed.mode = arguments[3];
    parsed.field = arguments[4];
    parsed.text = arguments[5];
    qsizetype place = 6;
    if (parsed.mode == QLatin1String("export"))
        parsed.format = arguments.value(place++);
    for (; place + 1 < arguments.size(); place += 2) {
        if (arguments[place] == QLatin1String("--rounds"))
            parsed.rounds = arguments[place + 1].toInt();
        else if (arguments[place] == QLatin1String("--interval"))
            parsed.intervalMs = arguments[place + 1].toInt();
        else if (arguments[place] == QLatin1String("--pace"))
            parsed.paceMs = arguments[place + 1].toInt();
        else
            throw std::runtime_error("unknown option " + arguments[place].toStdString());
    }
    return parsed;
}

} // namespace

int main(int argc, char *argv[])
{
    // SQLite's memory is counted for Memory's figures (the register leaves it uncounted otherwise).
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 1);
    sqlite3_initialize();
    QApplication application(argc, argv);
    try {
        const Arguments arguments = ParseArguments(QCoreApplication::arguments());
        DrivenWindow window(arguments.registerPath, arguments.work, arguments.field);
        if (arguments.mode == QLatin1String("type"))
            return TypeRounds(window, arguments);
        if (arguments.mode == QLatin1String("scroll"))
            return Scroll(window, arguments);
        if (arguments.mode == QLatin1String("memory"))
            return Memory(window, arguments);
        if (arguments.mode == QLatin1String("export"))
            return Export(window, arguments);
        throw std::runtime_error("unknown mode " + arguments.mode.toStdString());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "LocalRegisterWindowTimes: %s\n", error.what());
        return 1;
    }
}
