// 更新 from the window against a register simulator that issues its numbers in order and more
// between runs (--issued-file): every followed fixed value followed as `tallimar-cli follow` follows
// it, the register left as the command line leaves another one, the update's result set exactly
// the registrations it saw first; stopped and resumed in a new window as an uninterrupted update;
// the end of a fixed value's numbers told as the command line tells it.
#include "localregister/KeepUpRun.h"

#include "CliInProcess.h"
#include "WindowFolder.h"
#include "app/boxes/MessageBoxes.h"
#include "localregister/ResultTableModel.h"
#include "localregister/ScanPanel.h"
#include "records/LocalRegister.h"
#include "support/RegisterSimulator.h"
#include "support/TestFiles.h"

#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <thread>

namespace
{

const QString Fixed = QStringLiteral("2013SR0");
// A fixed value whose numbers the simulator never issued: its follow reads the gap alone.
const QString Unissued = QStringLiteral("2013SR1");

QString Number(const QString &fixedValue, int running)
{
    return RegistrationNumber(fixedValue, running);
}

// How many lookups of each number the register holds, listed or not.
QList<int> LookupCounts(const QString &registerPath, const QString &fixedValue, int first, int last)
{
    LocalRegister local(registerPath, LocalRegisterAccess::Search);
    QList<int> counts;
    for (int running = first; running <= last; ++running)
        counts << int(local.LookupsOf(Number(fixedValue, running)).size());
    return counts;
}

QStringList NumbersOf(const QString &registerPath, const SearchCriteria &criteria)
{
    QStringList numbers;
    LocalRegister(registerPath, LocalRegisterAccess::Search).Search(criteria, [&](const Registration &registration) {
        numbers << registration.number;
    });
    return numbers;
}

QStringList NumbersFrom(int first, int last)
{
    QStringList numbers;
    for (int running = first; running <= last; ++running)
        numbers << Number(Fixed, running);
    return numbers;
}

ResultTableModel *Model(QWidget &window)
{
    return qobject_cast<ResultTableModel *>(
        window.findChild<QTableView *>(QStringLiteral("RegistrationTable"))->model());
}

// A register the simulator serves from a data file: the synthetic registrations 1, 2, ... under
// the running numbers given.
QByteArray RegisterTsv(const QList<int> &runningNumbers)
{
    QByteArray tsv;
    int synthetic = 0;
    for (const int running : runningNumbers) {
        const RegisterSim::Registration &r = *SimulatedRegistration(Number(Fixed, ++synthetic));
        for (const std::string &column : { Number(Fixed, running).toStdString(), r.classification, r.fullName,
                 r.shortName, r.version, r.holder, r.nationality, r.firstPublished, r.registered })
            tsv += QByteArray::fromStdString(column) + '\t';
        tsv.chop(1);
        tsv += '\n';
    }
    return tsv;
}

} // namespace

class KeepUpRunTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ServeThrough(30);
        m_simulator
            = std::make_unique<RegisterSimulator>(QStringList { QStringLiteral("--issued-file"), m_issuedFile });
        SetBoxRecorder([this](const BoxContent &box) { m_boxes << box; });
    }
    void init()
    {
        m_boxes.clear();
        ServeThrough(30);
    }
    void cleanupTestCase() { SetBoxRecorder({}); }

    // The update since a date is the next whole second: what the register keeps of a time.
    void sinceIsTheNextWholeSecond()
    {
        const QDateTime now(QDate(2024, 5, 1), QTime(8, 30, 0, 250), Qt::UTC);
        QCOMPARE(KeepUpSince(now), QDateTime(QDate(2024, 5, 1), QTime(8, 30, 1), Qt::UTC));
        QCOMPARE(KeepUpSince(QDateTime(QDate(2024, 5, 1), QTime(8, 30, 0), Qt::UTC)),
            QDateTime(QDate(2024, 5, 1), QTime(8, 30, 1), Qt::UTC));
    }

    // Two updates a while apart record exactly what `follow 2013SR0 --from 1` and then `follow
    // 2013SR0` record, the empty numbers of the gap included; each one's result set holds the
    // registrations it saw first and no other.
    void keepUpRecordsWhatFollowRecordsAndShowsTheNewOnes()
    {
        WindowFolder folder;
        Prepare(folder, { { Fixed, 1 } });
        const QString byCli = folder.Path(QStringLiteral("cli.sqlite3"));
        const QString path = folder.Setup().defaultRegisterPath;
        LocalRegisterWindow window(folder.Setup());
        QVERIFY(KeepUp(window));
        QCOMPARE(Follow(byCli, { QStringLiteral("--from"), QStringLiteral("1") }), 0);
        QCOMPARE(Kept(path), Kept(byCli));
        QCOMPARE(Kept(path).size(), 30);
        QCOMPARE(LookupCounts(path, Fixed, 1, 140), LookupCounts(byCli, Fixed, 1, 140));
        QCOMPARE(LookupCounts(path, Fixed, 1, 140), QList<int>(130, 1) << QList<int>(10, 0));
        QTRY_COMPARE(Model(window)->Count(), 30);
        QCOMPARE(NumbersOf(path, Model(window)->Criteria()), NumbersFrom(1, 30));
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("FirstSeenSinceNote"))->isVisibleTo(&window));

        ServeThrough(42);
        QVERIFY(KeepUp(window));
        QCOMPARE(Follow(byCli, {}), 0);
        QCOMPARE(Kept(path), Kept(byCli));
        QCOMPARE(LookupCounts(path, Fixed, 1, 150), LookupCounts(byCli, Fixed, 1, 150));
        QTRY_COMPARE(Model(window)->Count(), 12);
        QCOMPARE(NumbersOf(path, Model(window)->Criteria()), NumbersFrom(31, 42));
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
    }

    // Stopped in the follow of the first value, and in that of the second, the update resumed by
    // 继续 in a new window over the same files ends as an uninterrupted one: every number looked up
    // once, the register as the command line's follows leave theirs, the result set the update's.
    void stoppedKeepUpResumesInANewWindow_data()
    {
        QTest::addColumn<int>("stopAtPause");
        QTest::newRow("in the first value's listed numbers") << 9;
        QTest::newRow("in the second value's gap") << 130 + 40;
    }
    void stoppedKeepUpResumesInANewWindow()
    {
        QFETCH(int, stopAtPause);
        WindowFolder folder;
        Prepare(folder, { { Fixed, 1 }, { Unissued, 0 } });
        folder.beforePause = HoldFrom(stopAtPause);
        const QString path = folder.Setup().defaultRegisterPath;
        {
            LocalRegisterWindow window(folder.Setup());
            Button(window, "KeepUpButton")->click();
            QTRY_COMPARE(folder.pauses->load(), stopAtPause + 1);
            QSignalSpy ended(window.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
            Button(window, "ScanStopButton")->click();
            QVERIFY(ended.wait());
            QVERIFY(QFileInfo::exists(FollowJournalPath(folder.ScanFolder())));
            QVERIFY(Button(window, "ScanResumeButton")->isEnabled());
        }
        folder.beforePause = {};
        LocalRegisterWindow window(folder.Setup());
        QVERIFY(Button(window, "ScanResumeButton")->isEnabled());
        QSignalSpy keptUp(window.findChild<ScanPanel *>(), &ScanPanel::keptUp);
        QSignalSpy ended(window.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
        Button(window, "ScanResumeButton")->click();
        QVERIFY(ended.wait(30000));
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
        QCOMPARE(keptUp.size(), 1);
        const QString byCli = folder.Path(QStringLiteral("cli.sqlite3"));
        QCOMPARE(Follow(byCli, { QStringLiteral("--from"), QStringLiteral("1") }), 0);
        QCOMPARE(Follow(byCli, { QStringLiteral("--from"), QStringLiteral("0") }, Unissued), 0);
        QCOMPARE(Kept(path), Kept(byCli));
        QCOMPARE(LookupCounts(path, Fixed, 1, 140), LookupCounts(byCli, Fixed, 1, 140));
        QCOMPARE(LookupCounts(path, Unissued, 0, 110), LookupCounts(byCli, Unissued, 0, 110));
        QCOMPARE(LookupCounts(path, Fixed, 1, 130), QList<int>(130, 1));
        QCOMPARE(LookupCounts(path, Unissued, 0, 99), QList<int>(100, 1));
        QTRY_COMPARE(Model(window)->Count(), 30);
        QVERIFY(!QFileInfo::exists(FollowJournalPath(folder.ScanFolder())));
        QVERIFY(!SavedKeepUpRequest(folder.ScanFolder()));
        QVERIFY(!Button(window, "ScanResumeButton")->isEnabled());
    }

    // 更新 pressed again over a stopped update begins a new one rather than refusing the stopped
    // one's journal: it starts after the last number recorded as listed, and ends with the
    // register the command line's follow leaves, every number looked up once.
    void newKeepUpReplacesAStoppedOne()
    {
        WindowFolder folder;
        Prepare(folder, { { Fixed, 1 } });
        folder.beforePause = HoldFrom(9);
        const QString path = folder.Setup().defaultRegisterPath;
        LocalRegisterWindow window(folder.Setup());
        Button(window, "KeepUpButton")->click();
        QTRY_COMPARE(folder.pauses->load(), 10);
        QSignalSpy ended(window.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
        Button(window, "ScanStopButton")->click();
        QVERIFY(ended.wait());
        // The window holds the pause rule it was made with: its count is put far below the held one.
        folder.pauses->store(-1000000);
        QVERIFY(KeepUp(window));
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
        QVERIFY(!QFileInfo::exists(FollowJournalPath(folder.ScanFolder())));
        const QString byCli = folder.Path(QStringLiteral("cli.sqlite3"));
        QCOMPARE(Follow(byCli, { QStringLiteral("--from"), QStringLiteral("1") }), 0);
        QCOMPARE(Kept(path), Kept(byCli));
        QCOMPARE(LookupCounts(path, Fixed, 1, 131), QList<int>(10, 1) << QList<int>(120, 1) << 0);
        QTRY_COMPARE(Model(window)->Count(), 20);
    }

    // A value the register has never seen listed, with no first run's number, is told as the
    // command line refuses it, after the other values were followed.
    void valueWithoutAStartIsToldAfterTheOthers()
    {
        WindowFolder folder;
        Prepare(folder, { { Unissued, std::nullopt }, { Fixed, 1 } });
        LocalRegisterWindow window(folder.Setup());
        QVERIFY(KeepUp(window));
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].text.contains(Unissued + QStringLiteral(" listed")), qPrintable(m_boxes[0].text));
        QCOMPARE(Kept(folder.Setup().defaultRegisterPath).size(), 30);
        QTRY_COMPARE(Model(window)->Count(), 30);
        QVERIFY(Follow(folder.Path(QStringLiteral("cli.sqlite3")), {}, Unissued) != 0);
    }

    // The numbers of 2013SR0 end at 999999: the window tells what follow tells, and follows
    // 2013SR1 from 0 in its place when the user says so; where 2013SR1 is followed already, it
    // only tells.
    void endOfTheFixedValuesNumbersIsTold()
    {
        WindowFolder folder;
        QVERIFY(TestFiles::Write(folder.Path(QStringLiteral("end.tsv")), RegisterTsv({ 999995, 999998, 999999 })));
        RegisterSimulator end { { QStringLiteral("--data"), folder.Path(QStringLiteral("end.tsv")) } };
        folder.serviceBase = end.ServiceBase();
        WindowSettings(folder.Setup().settingsPath).SetFollowedValues({ { Fixed, 999990 } });
        const CliOutcome cli = RunCliOver(folder.Path(QStringLiteral("cli.sqlite3")), end.ServiceBase(),
            { QStringLiteral("follow"), Fixed, QStringLiteral("--from"), QStringLiteral("999990") });
        QCOMPARE(cli.status, 0);
        const QString told = QStringLiteral(
            "2013SR0999999 is the last number that 2013SR0 forms; the year's numbers go on with 2013SR1");
        QVERIFY2(cli.errors.contains(told), qPrintable(cli.errors));
        {
            LocalRegisterWindow window(folder.Setup());
            window.ContinueQuestion().setNextAnswer(true);
            QVERIFY(KeepUp(window));
            QVERIFY2(
                window.ContinueQuestion().lastText().contains(told), qPrintable(window.ContinueQuestion().lastText()));
            QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
            QCOMPARE(Kept(folder.Setup().defaultRegisterPath), Kept(folder.Path(QStringLiteral("cli.sqlite3"))));
        }
        QCOMPARE(WindowSettings(folder.Setup().settingsPath).FollowedValues(),
            (std::vector<FollowedValue> { { Unissued, 0 } }));

        WindowSettings(folder.Setup().settingsPath).SetFollowedValues({ { Fixed, std::nullopt }, { Unissued, 0 } });
        LocalRegisterWindow window(folder.Setup());
        QVERIFY(KeepUp(window));
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].text.contains(told), qPrintable(m_boxes[0].text));
        QCOMPARE(WindowSettings(folder.Setup().settingsPath).FollowedValues().size(), size_t(2));
    }

private:
    // The simulator lists the numbers through this running number from now on.
    void ServeThrough(int running) { QVERIFY(TestFiles::Write(m_issuedFile, Number(Fixed, running).toUtf8())); }

    void Prepare(WindowFolder &folder, const std::vector<FollowedValue> &values)
    {
        folder.serviceBase = m_simulator->ServiceBase();
        WindowSettings(folder.Setup().settingsPath).SetFollowedValues(values);
    }

    int Follow(const QString &registerPath, const QStringList &options, const QString &fixedValue = Fixed)
    {
        return RunCliOver(
            registerPath, m_simulator->ServiceBase(), QStringList { QStringLiteral("follow"), fixedValue } + options)
            .status;
    }

    // Presses 更新 and waits for the update to end.
    static bool KeepUp(LocalRegisterWindow &window)
    {
        QSignalSpy ended(window.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
        Button(window, "KeepUpButton")->click();
        return ended.wait(30000);
    }

    QTemporaryDir m_dir;
    QString m_issuedFile = m_dir.filePath(QStringLiteral("issued-through"));
    std::unique_ptr<RegisterSimulator> m_simulator;
    QList<BoxContent> m_boxes;
};

QTEST_MAIN(KeepUpRunTest)
#include "KeepUpRunTest.moc"
