// 导入名单… from the window against the register simulator: a list of holder names in the encodings
// and forms `tallimar-cli holder --names-from` reads, told with its count and its repeats, every
// result page of each name recorded as `holder --names-from FILE --all-pages` records them; stopped
// in the middle of the list and resumed in a new window, every page recorded once.
#include "CliInProcess.h"
#include "WindowFolder.h"
#include "app/boxes/MessageBoxes.h"
#include "base/CodePage.h"
#include "localregister/ScanPanel.h"
#include "records/LocalRegister.h"
#include "support/RegisterSimulator.h"
#include "support/TestFiles.h"

#include <QLabel>
#include <QPushButton>
#include <QStringEncoder>
#include <QtTest>
#include <thread>

namespace
{

const QString Tianjin = QStringLiteral("天津瑞达传媒网络有限公司"); // one result page
const QString Northwind = QStringLiteral("Northwind Software Co., Ltd."); // two
const QString Xinghe = QStringLiteral("北京星河教育技术有限公司"); // five
const QString Hongkong = QStringLiteral("香港華訊網絡科技有限公司"); // two

qint64 Lookups(const QString &registerPath)
{
    return LocalRegister(registerPath, LocalRegisterAccess::Search).Summary().lookups;
}

} // namespace

class ScanPanelNameListTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_simulator = std::make_unique<RegisterSimulator>();
        SetBoxRecorder([this](const BoxContent &box) { m_boxes << box; });
    }
    void init() { m_boxes.clear(); }
    void cleanupTestCase() { SetBoxRecorder({}); }

    // Each list gives the registrations, and the lookups, that the command line's run over the same
    // file records; the window tells how many names the list has and which line repeats which.
    void listGoesIntoTheRegisterAsTheCommandLineReadsIt_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("told");
        const QString sheet = Tianjin + "\t1\r\n" + Northwind + "\t2\r\n\t\r\n  " + Tianjin + "\t3\r\n";
        QTest::newRow("Excel's Unicode text: UTF-16 with its mark, a repeat with blanks around it")
            << QStringLiteral("names.txt")
            << QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom)(sheet))
            << QStringLiteral("lists 2 names (1 repeats skipped)");
        const QString csv = QStringLiteral("\"%1\",a\r\n%2,b\r\n%3,c\r\n%2,d\r\n").arg(Northwind, Hongkong, Xinghe);
        QTest::newRow("a CSV in the ANSI code page (GBK), a repeat in the first column") << QStringLiteral(
            "names.csv") << ToCodePage(csv, CodePage::Gbk) << QStringLiteral("lists 3 names (1 repeats skipped)");
    }
    void listGoesIntoTheRegisterAsTheCommandLineReadsIt()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, told);
        WindowFolder folder;
        folder.serviceBase = m_simulator->ServiceBase();
        const QString list = folder.Path(fileName);
        QVERIFY(TestFiles::Write(list, bytes));
        LocalRegisterWindow window(folder.Setup());
        QSignalSpy ended(window.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
        window.findChild<ScanPanel *>()->NamesChooser().setNextFileName(list);
        Button(window, "ScanNamesButton")->click();
        QVERIFY(ended.wait(30000));
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
        const QString note = window.findChild<QLabel *>(QStringLiteral("ScanNamesNote"))->text();
        QVERIFY2(note.contains(told), qPrintable(note));
        QVERIFY2(note.contains(QStringLiteral("repeats the name of line")), qPrintable(note));
        const QString byCli = folder.Path(QStringLiteral("cli.sqlite3"));
        const CliOutcome cli = RunCliOver(byCli, m_simulator->ServiceBase(),
            { QStringLiteral("holder"), QStringLiteral("--names-from"), list, QStringLiteral("--all-pages") });
        QCOMPARE(cli.status, 0);
        const QString path = folder.Setup().defaultRegisterPath;
        QVERIFY(Kept(path).size() > 40);
        QCOMPARE(Kept(path), Kept(byCli));
        QCOMPARE(Lookups(path), Lookups(byCli));
        QVERIFY(!QFileInfo::exists(HolderListJournalPath(folder.ScanFolder())));
    }

    // Stopped in the pause after the second of four names (Northwind's two pages and Tianjin's
    // one), then resumed by 继续 in a new window: the list goes on at its third name, and the
    // register holds every page of every name once, as an uninterrupted run leaves it. A list that
    // cannot be read is told, and nothing is looked up.
    void stoppedListResumesInANewWindow()
    {
        WindowFolder folder;
        folder.serviceBase = m_simulator->ServiceBase();
        folder.beforePause = HoldFrom(2);
        const QString list = folder.Path(QStringLiteral("names.txt"));
        QVERIFY(TestFiles::Write(list, QStringList { Northwind, Tianjin, Xinghe, Hongkong }.join(u'\n').toUtf8()));
        const QString path = folder.Setup().defaultRegisterPath;
        {
            LocalRegisterWindow window(folder.Setup());
            auto *panel = window.findChild<ScanPanel *>();
            QSignalSpy ended(panel, &ScanPanel::scanEnded);
            panel->ReadNameList(list);
            QTRY_COMPARE(folder.pauses->load(), 3);
            Button(window, "ScanStopButton")->click();
            QVERIFY(ended.wait());
            QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
            QCOMPARE(Lookups(path), 3);
            QVERIFY(Button(window, "ScanResumeButton")->isEnabled());
        }
        folder.beforePause = {};
        LocalRegisterWindow window(folder.Setup());
        QVERIFY(Button(window, "ScanResumeButton")->isEnabled());
        QSignalSpy ended(window.findChild<ScanPanel *>(), &ScanPanel::scanEnded);
        Button(window, "ScanResumeButton")->click();
        QVERIFY(ended.wait(30000));
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
        const QString byCli = folder.Path(QStringLiteral("cli.sqlite3"));
        QCOMPARE(RunCliOver(byCli, m_simulator->ServiceBase(),
                     { QStringLiteral("holder"), QStringLiteral("--names-from"), list, QStringLiteral("--all-pages") })
                     .status,
            0);
        QCOMPARE(Lookups(path), 2 + 1 + 5 + 2);
        QCOMPARE(Lookups(path), Lookups(byCli));
        QCOMPARE(Kept(path), Kept(byCli));
        QVERIFY(!Button(window, "ScanResumeButton")->isEnabled());
        const QString figures = window.findChild<QLabel *>(QStringLiteral("ScanFigures"))->text();
        QVERIFY2(figures.contains(QStringLiteral("4 of 4 names")), qPrintable(figures));

        QVERIFY(TestFiles::Write(list, QByteArray("\r\n \r\n")));
        window.findChild<ScanPanel *>()->ReadNameList(list);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].text.contains(QStringLiteral("lists no name")), qPrintable(m_boxes[0].text));
        QVERIFY(!window.findChild<ScanPanel *>()->Running());
        QCOMPARE(Lookups(path), 10);
    }

private:
    std::unique_ptr<RegisterSimulator> m_simulator;
    QList<BoxContent> m_boxes;
};

QTEST_MAIN(ScanPanelNameListTest)
#include "ScanPanelNameListTest.moc"
