// The range query as a user runs it: the window against the register simulator, Button1 clicked,
// the save question answered, a file chosen, and the saved file compared byte for byte.
#include "SimulatorWindow.h"
#include "WindowInput.h"
#include "app/ListBox.h"
#include "app/PushButton.h"
#include "app/boxes/MessageBoxes.h"
#include "register/RegisterAddress.h"
#include "support/Tinyproxy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <thread>

namespace
{
QString RegistrationNumber(int number)
{
    return QStringLiteral("2013SR0%1").arg(number, 6, 10, QLatin1Char('0'));
}

// Stands for the desktop's ping: an event posted to the window every 50 ms from a thread of its
// own; notes when the window takes each one.
class WindowPulse : public QObject
{
public:
    static constexpr QEvent::Type Pulse = QEvent::Type(QEvent::User + 22);

    explicit WindowPulse(QWidget &window)
        : m_window(window)
    {
        m_clock.start();
        window.installEventFilter(this);
        m_thread = std::thread([this] {
            while (!m_stop) {
                QCoreApplication::postEvent(&m_window, new QEvent(Pulse));
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }

    ~WindowPulse() override
    {
        m_stop = true;
        m_thread.join();
        m_window.removeEventFilter(this);
        QCoreApplication::removePostedEvents(&m_window, Pulse);
    }

    qint64 Now() const { return m_clock.elapsed(); }

    // The longest time without a pulse taken between the two moments.
    qint64 LongestGap(qint64 from, qint64 to) const
    {
        qint64 longest = 0;
        qint64 last = from;
        for (qint64 taken : m_taken) {
            if (taken > from && taken < to) {
                longest = std::max(longest, taken - last);
                last = taken;
            }
        }
        return std::max(longest, to - last);
    }

    // Runs on the window's thread with every pulse taken.
    std::function<void()> onPulse;

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() != Pulse)
            return false;
        m_taken << Now();
        if (onPulse)
            onPulse();
        return true;
    }

private:
    QWidget &m_window;
    QElapsedTimer m_clock;
    QList<qint64> m_taken;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
} // namespace

class RangeQueryEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void savedFileHoldsTheBeijingEntries();
    void secondQueryOffersTheLastPathAndReplacesTheFile();
    void windowTakesMessagesThroughASlowQuery();
    void listsTheSameThroughTheSystemsProxy();

private:
    // The boxes a query showed: none is expected, and a box recorded rather than shown ends the
    // case with its text instead of waiting for a click until the test's time is up.
    QList<BoxContent> m_boxes;
};

void RangeQueryEndToEndTest::init()
{
    m_boxes.clear();
    SetBoxRecorder([this](const BoxContent &box) { m_boxes << box; });
}

void RangeQueryEndToEndTest::cleanup()
{
    SetBoxRecorder({});
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
}

void RangeQueryEndToEndTest::savedFileHoldsTheBeijingEntries()
{
    int pauses = 0;
    SimulatorWindow window({}, [&pauses] { ++pauses; });
    QVERIFY(window.Exposed());
    TForm1 &form = window.form;

    const int start = 1;
    const int end = 24;
    form.SetFieldText(FormOperations::Field::Edtc, QStringLiteral("2013SR0"));
    form.SetFieldText(FormOperations::Field::Edtb, QString::number(start));
    form.SetFieldText(FormOperations::Field::Edte, QString::number(end));

    QStringList listed;
    QByteArray expected;
    for (int number = start; number <= end; ++number) {
        const auto *registration = SimulatedRegistration(RegistrationNumber(number));
        QVERIFY(registration);
        const QString cell = SimulatedHolderCell(*registration);
        listed << cell;
        if (cell.contains(QStringLiteral("北京")))
            expected += Gbk(cell) + "\r\n";
    }
    QVERIFY2(!expected.isEmpty(), "the range must hold a Beijing holder for the file to be offered");

    const QString outPath = window.SaveNextTo(QStringLiteral("beijing.txt"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);

    QCOMPARE(TestFiles::Contents(outPath), expected);
    QCOMPARE(form.ListBox1->count(), listed.size());
    for (int i = 0; i < listed.size(); ++i)
        QCOMPARE(form.ListBox1->item(i)->text(), listed.at(i));
    QCOMPARE(pauses, end - start + 1);
    QVERIFY(form.NoLst.isEmpty());
    QVERIFY(form.Button1->isEnabled());
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("StatusBar1Panel"))->text(), QStringLiteral("查询完成"));
    QCOMPARE(TestFiles::Contents(window.ConfigPath()), QByteArray("[tag]\r\nc=2013SR0\r\nb=1\r\ne=24\r\n"));
}

void RangeQueryEndToEndTest::secondQueryOffersTheLastPathAndReplacesTheFile()
{
    SimulatorWindow window;
    QVERIFY(window.Exposed());
    TForm1 &form = window.form;

    // The first Beijing holder of the register, queried again and again: each saved file is its
    // one line.
    const RegisterSim::Registration *beijing = nullptr;
    int number = 1;
    for (; number <= 6000 && !beijing; ++number) {
        const auto *registration = SimulatedRegistration(RegistrationNumber(number));
        if ((registration != nullptr) && SimulatedHolderCell(*registration).contains(QStringLiteral("北京")))
            beijing = registration;
    }
    QVERIFY(beijing);
    form.SetFieldText(FormOperations::Field::Edtc, QStringLiteral("2013SR0"));
    form.SetFieldText(FormOperations::Field::Edtb, QString::number(number - 1));
    form.SetFieldText(FormOperations::Field::Edte, QString::number(number - 1));
    const QByteArray line = Gbk(SimulatedHolderCell(*beijing)) + "\r\n";

    // The first query saves through a file chosen in the dialog, over a longer file.
    const QString outPath = window.SaveNextTo(QStringLiteral("out.txt"));
    QVERIFY(TestFiles::Write(outPath, QByteArray(4096, 'x')));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(TestFiles::Contents(outPath), line);

    // The second query is answered Yes and the dialog itself is shown: it offers the path saved
    // last, which the user takes, and the file there is replaced.
    QVERIFY(TestFiles::Write(outPath, "changed since"));
    form.saveQuestion().setNextAnswer(true);
    QStringList offered;
    QTimer dialogWatch;
    dialogWatch.setInterval(10);
    connect(&dialogWatch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogWatch.stop();
        offered = dialog->selectedFiles();
        // The user takes what the dialog offers; where that is no file, the user cancels.
        static_cast<QDialog *>(dialog)->accept();
        if (dialog->isVisible())
            dialog->reject();
    });
    dialogWatch.start();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(offered, QStringList { outPath });
    QCOMPARE(TestFiles::Contents(outPath), line);
    QCOMPARE(form.SaveDialog1.fileName(), outPath);

    // The answer No leaves the saved file as it was; the dialog still remembers the path.
    QVERIFY(TestFiles::Write(outPath, "kept"));
    form.saveQuestion().setNextAnswer(false);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(TestFiles::Contents(outPath), QByteArray("kept"));
    QCOMPARE(form.SaveDialog1.fileName(), outPath);
    QCOMPARE(form.ListBox1->count(), 3);
}

// Two pages, each answered after 2.5 s and followed by the program's own pause of 1000 ms: the
// window takes the desktop's messages all along, and a click on 清空 meanwhile empties the list
// only after the query.
void RangeQueryEndToEndTest::windowTakesMessagesThroughASlowQuery()
{
    SimulatorWindow window(
        { QStringLiteral("--delay-ms"), QStringLiteral("2500") }, TForm1Options::Defaults().pauseAfterPage);
    QVERIFY(window.Exposed());
    TForm1 &form = window.form;
    form.SetFieldText(FormOperations::Field::Edtc, QStringLiteral("2013SR0"));
    form.SetFieldText(FormOperations::Field::Edtb, QStringLiteral("1"));
    form.SetFieldText(FormOperations::Field::Edte, QStringLiteral("2"));
    form.saveQuestion().setNextAnswer(false);

    WindowPulse pulse(form);
    int listedWhenClicked = -1;
    pulse.onPulse = [&] {
        if (listedWhenClicked < 0 && form.ListBox1->count() == 1) {
            listedWhenClicked = form.ListBox1->count();
            QueueClick(form, *form.Button4);
        }
    };
    const qint64 start = pulse.Now();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const qint64 end = pulse.Now();
    pulse.onPulse = {};

    const qint64 gap = pulse.LongestGap(start, end);
    qInfo("The query took %lld ms; the window went at most %lld ms without a pulse.", end - start, gap);
    QVERIFY2(gap < 500, qPrintable(QStringLiteral("%1 ms without a pulse").arg(gap)));
    QCOMPARE(listedWhenClicked, 1);
    QCOMPARE(form.ListBox1->count(), 2);
    QVERIFY(window.simulator.LogContains(RegistrationNumber(2)));
    QTRY_COMPARE(form.ListBox1->count(), 0);
}

QTEST_MAIN(RangeQueryEndToEndTest)
#include "RangeQueryEndToEndTest.moc"

// Debian's tinyproxy as the proxy that http_proxy names: every page goes through it.
void RangeQueryEndToEndTest::listsTheSameThroughTheSystemsProxy()
{
    if (!Tinyproxy::Program())
        QSKIP(qPrintable(Tinyproxy::MissingMessage()));
    Tinyproxy tinyproxy;
    SimulatorWindow window(
        {}, [] {}, HttpProxyVariable(tinyproxy.Url()));
    QVERIFY(window.Exposed());
    TForm1 &form = window.form;
    form.SetFieldText(FormOperations::Field::Edtc, QStringLiteral("2013SR0"));
    form.SetFieldText(FormOperations::Field::Edtb, QStringLiteral("1"));
    form.SetFieldText(FormOperations::Field::Edte, QStringLiteral("6"));
    window.SaveNextTo(QStringLiteral("beijing.txt"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);

    QCOMPARE(form.ListBox1->count(), 6);
    for (int number = 1; number <= 6; ++number)
        QCOMPARE(form.ListBox1->item(number - 1)->text(),
            SimulatedHolderCell(*SimulatedRegistration(RegistrationNumber(number))));
    const QString target = QStringLiteral("GET http://127.0.0.1:%1").arg(window.simulator.Port()) + NumberLookupPrefix;
    QCOMPARE(tinyproxy.RequestsHolding(target), 6);
}
