// Range scans from the window against the register simulator: stopped and resumed (also from a new
// window over the same files), failed and resumed, each ending as an uninterrupted scan does with
// every page recorded once; the window answers while a scan runs, shows its registrations as they
// come, and asks before it closes over one.
#include "localregister/ScanPanel.h"

#include "CliInProcess.h"
#include "WindowFolder.h"
#include "app/boxes/MessageBoxes.h"
#include "localregister/ResultTableModel.h"
#include "records/LocalRegister.h"
#include "support/RegisterSimulator.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <thread>

namespace
{

const QString FixedValue = QStringLiteral("2013SR0");
constexpr int FirstNumber = 60560;
constexpr int LastNumber = 60579;

QString NumberOf(int runningNumber)
{
    return FixedValue + QString::number(runningNumber).rightJustified(6, u'0');
}

// How many lookups the register holds of each number of the range.
QList<int> LookupCounts(const QString &registerPath)
{
    LocalRegister local(registerPath, LocalRegisterAccess::Search);
    QList<int> counts;
    for (int number = FirstNumber; number <= LastNumber; ++number)
        counts << int(local.LookupsOf(NumberOf(number)).size());
    return counts;
}

// The simulator's pages, the fetch of the number given failing once (none: never).
class FailingOnce : public PageFetcher
{
public:
    FailingOnce(QString failing, std::shared_ptr<std::atomic<bool>> failed)
        : m_failing(std::move(failing))
        , m_failed(std::move(failed))
    {
    }
    QString FetchListPage(const QString &address) override
    {
        if (address.contains(m_failing) && !m_failed->exchange(true))
            throw TallimarError(QStringLiteral("The line went down"));
        return m_client.FetchListPage(address);
    }

private:
    QString m_failing;
    std::shared_ptr<std::atomic<bool>> m_failed;
    HttpClient m_client { HttpClientSettings::Defaults() };
};

void FillRange(QWidget &window)
{
    window.findChild<QLineEdit *>(QStringLiteral("ScanFixedValue"))->setText(FixedValue);
    window.findChild<QLineEdit *>(QStringLiteral("ScanStart"))->setText(QString::number(FirstNumber));
    window.findChild<QLineEdit *>(QStringLiteral("ScanEnd"))->setText(QString::number(LastNumber));
}

} // namespace

class ScanPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_simulator = std::make_unique<RegisterSimulator>();
        SetBoxRecorder([this](const BoxContent &box) { m_boxes << box; });
        // The scan every other one must end as.
        WindowFolder folder;
        folder.serviceBase = m_simulator->ServiceBase();
        m_uninterrupted = RunWhole(folder);
        QCOMPARE(m_uninterrupted.size(), LastNumber - FirstNumber + 1);
    }
    void init() { m_boxes.clear(); }
    void cleanupTestCase() { SetBoxRecorder({}); }

    // Stopped after its fifth page: five pages recorded, the journal kept; 继续 in a new window over
    // the same files ends the scan, every page recorded once, the register as an uninterrupted
    // scan leaves it, the journal gone.
    void stoppedScanResumesInANewWindow()
    {
        WindowFolder folder;
        folder.serviceBase = m_simulator->ServiceBase();
        folder.beforePause = HoldFrom(4);
        const QString path = folder.Setup().defaultRegisterPath;
        {
            LocalRegisterWindow window(folder.Setup());
            FillRange(window);
            QSignalSpy ended(window.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
            Button(window, "ScanStartButton")->click();
            QTRY_COMPARE(folder.pauses->load(), 5);
            QVERIFY(Button(window, "ScanStopButton")->isEnabled());
            Button(window, "ScanStopButton")->click();
            QVERIFY(ended.wait());
            QVERIFY(m_boxes.isEmpty());
            QCOMPARE(LookupCounts(path), (QList<int>(5, 1) << QList<int>(15, 0)));
            QVERIFY(Button(window, "ScanResumeButton")->isEnabled());
        }
        QVERIFY(QFileInfo::exists(folder.ScanFolder() + QStringLiteral("/range-scan.journal")));
        folder.beforePause = {};
        LocalRegisterWindow window(folder.Setup());
        QVERIFY(Button(window, "ScanResumeButton")->isEnabled());
        QSignalSpy ended(window.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
        Button(window, "ScanResumeButton")->click();
        QVERIFY(ended.wait());
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
        QCOMPARE(LookupCounts(path), QList<int>(20, 1));
        QCOMPARE(Kept(path), m_uninterrupted);
        QVERIFY(!QFileInfo::exists(folder.ScanFolder() + QStringLiteral("/range-scan.journal")));
        QVERIFY(!Button(window, "ScanResumeButton")->isEnabled());
    }

    // A fetch that fails on the eighth page ends the scan with a box; 继续 goes on from it.
    void failedScanResumes()
    {
        WindowFolder folder;
        folder.serviceBase = m_simulator->ServiceBase();
        auto failed = std::make_shared<std::atomic<bool>>(false);
        folder.makePageFetcher = [failed] { return std::make_unique<FailingOnce>(NumberOf(FirstNumber + 7), failed); };
        const QString path = folder.Setup().defaultRegisterPath;
        LocalRegisterWindow window(folder.Setup());
        FillRange(window);
        QSignalSpy ended(window.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
        Button(window, "ScanStartButton")->click();
        QVERIFY(ended.wait());
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].text.contains(QStringLiteral("The line went down")), qPrintable(m_boxes[0].text));
        QCOMPARE(LookupCounts(path), (QList<int>(7, 1) << QList<int>(13, 0)));
        QVERIFY(Button(window, "ScanResumeButton")->isEnabled());
        Button(window, "ScanResumeButton")->click();
        QVERIFY(ended.wait());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(LookupCounts(path), QList<int>(20, 1));
        QCOMPARE(Kept(path), m_uninterrupted);
    }

    // A second window over the same files while the first one scans: its 继续 is refused with a box,
    // the first scan's journal and pages as they were; once the first has stopped, 继续 in the
    // second ends the scan, every page recorded once.
    void secondWindowWaitsForTheScanOfTheFirst()
    {
        WindowFolder folder;
        folder.serviceBase = m_simulator->ServiceBase();
        folder.beforePause = HoldFrom(4);
        const QString path = folder.Setup().defaultRegisterPath;
        const QString journal = folder.ScanFolder() + QStringLiteral("/range-scan.journal");
        const auto journalBytes = [&journal] {
            QFile file(journal);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        LocalRegisterWindow first(folder.Setup());
        FillRange(first);
        QSignalSpy firstEnded(first.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
        Button(first, "ScanStartButton")->click();
        QTRY_COMPARE(folder.pauses->load(), 5);
        const QByteArray written = journalBytes();
        QVERIFY(!written.isEmpty());
        {
            LocalRegisterWindow second(folder.Setup());
            QVERIFY(Button(second, "ScanResumeButton")->isEnabled());
            Button(second, "ScanResumeButton")->click();
            QTRY_COMPARE(m_boxes.size(), 1);
            QVERIFY2(
                m_boxes[0].text.contains(QStringLiteral("Another window is scanning")), qPrintable(m_boxes[0].text));
            QVERIFY(!second.findChild<ScanPanel *>()->Running());
        }
        QCOMPARE(journalBytes(), written);
        QCOMPARE(LookupCounts(path), (QList<int>(5, 1) << QList<int>(15, 0)));
        Button(first, "ScanStopButton")->click();
        QVERIFY(firstEnded.wait());
        m_boxes.clear();
        folder.beforePause = {};
        LocalRegisterWindow second(folder.Setup());
        QSignalSpy ended(second.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
        Button(second, "ScanResumeButton")->click();
        QVERIFY(ended.wait());
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
        QCOMPARE(LookupCounts(path), QList<int>(20, 1));
        QCOMPARE(Kept(path), m_uninterrupted);
    }

    // While a scan runs (held in a pause): the table shows the registrations recorded so far, and
    // closing asks first; "no" keeps the window and the scan, "yes" stops the scan and closes.
    void closingDuringAScanAsks()
    {
        WindowFolder folder;
        folder.serviceBase = m_simulator->ServiceBase();
        folder.beforePause = HoldFrom(3);
        LocalRegisterWindow window(folder.Setup());
        window.show();
        FillRange(window);
        Button(window, "ScanStartButton")->click();
        QTRY_COMPARE(folder.pauses->load(), 4);
        auto *model = qobject_cast<ResultTableModel *>(
            window.findChild<QTableView *>(QStringLiteral("RegistrationTable"))->model());
        QTRY_COMPARE(model->Count(), 4);
        window.CloseQuestion().setNextAnswer(false);
        QVERIFY(!window.close());
        QVERIFY(window.findChild<ScanPanel *>()->Running());
        window.CloseQuestion().setNextAnswer(true);
        QVERIFY(window.close());
        QVERIFY(!window.findChild<ScanPanel *>()->Running());
        QVERIFY(QFileInfo::exists(folder.ScanFolder() + QStringLiteral("/range-scan.journal")));
    }

    // The window's event loop runs while pages are fetched, each pause taking 30 ms on the scan's
    // thread: a timer's pulses are never more than a moment apart, and a search typed meanwhile is
    // answered.
    void windowAnswersDuringAScan()
    {
        WindowFolder folder;
        folder.serviceBase = m_simulator->ServiceBase();
        folder.beforePause = [](const StopRequest &stop, int) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            return !stop.Requested();
        };
        LocalRegisterWindow window(folder.Setup());
        window.show();
        FillRange(window);
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longestGap = 0;
        QTimer pulse;
        connect(&pulse, &QTimer::timeout, this, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        pulse.start(10);
        QSignalSpy ended(window.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
        Button(window, "ScanStartButton")->click();
        QTRY_VERIFY(folder.pauses->load() >= 3);
        window.findChild<QLineEdit *>(QStringLiteral("SearchText"))->setText(QStringLiteral("no such text"));
        auto *model = qobject_cast<ResultTableModel *>(
            window.findChild<QTableView *>(QStringLiteral("RegistrationTable"))->model());
        QTRY_COMPARE(model->Count(), 0);
        QVERIFY(window.findChild<ScanPanel *>()->Running());
        QVERIFY(ended.wait(20000));
        qInfo("The window went at most %lld ms without a pulse during the scan.", longestGap);
        QVERIFY2(longestGap < 500, qPrintable(QStringLiteral("%1 ms without a pulse").arg(longestGap)));
    }

    // A holder's every result page read from the window leaves the register as `tallimar-cli holder
    // NAME --all-pages` leaves another one.
    void holderPagesGoIntoTheRegister()
    {
        const QString holder = QStringLiteral("Northwind Software Co., Ltd.");
        WindowFolder folder;
        folder.serviceBase = m_simulator->ServiceBase();
        LocalRegisterWindow window(folder.Setup());
        window.findChild<QLineEdit *>(QStringLiteral("ScanHolder"))->setText(holder);
        QSignalSpy ended(window.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
        Button(window, "ScanHolderButton")->click();
        QVERIFY(ended.wait());
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
        const QString byCli = folder.Path(QStringLiteral("cli.sqlite3"));
        QCOMPARE(RunCliOver(byCli, m_simulator->ServiceBase(),
                     { QStringLiteral("holder"), holder, QStringLiteral("--all-pages") })
                     .status,
            0);
        const QStringList kept = Kept(folder.Setup().defaultRegisterPath);
        QVERIFY(kept.size() > 40);
        QCOMPARE(kept, Kept(byCli));
        // The pages, each recorded as a lookup, were one pause apart, as the command line pauses.
        const qint64 pages
            = LocalRegister(folder.Setup().defaultRegisterPath, LocalRegisterAccess::Search).Summary().lookups;
        QVERIFY(pages > 1);
        QCOMPARE(folder.pauses->load(), pages - 1);
    }

private:
    QStringList RunWhole(WindowFolder &folder)
    {
        LocalRegisterWindow window(folder.Setup());
        FillRange(window);
        QSignalSpy ended(window.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
        Button(window, "ScanStartButton")->click();
        if (!ended.wait())
            return {};
        return Kept(folder.Setup().defaultRegisterPath);
    }

    std::unique_ptr<RegisterSimulator> m_simulator;
    QStringList m_uninterrupted;
    QList<BoxContent> m_boxes;
};

QTEST_MAIN(ScanPanelTest)
#include "ScanPanelTest.moc"
