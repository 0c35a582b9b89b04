// The window's exports and imports, as a user chooses them: the file written on its own thread
// while the window goes on, the box that says what an import did, and the all-or-nothing rule.
#include "FilledRegister.h"
#include "WindowFolder.h"
#include "app/boxes/MessageBoxes.h"
#include "localregister/LocalRegisterWindow.h"
#include "localregister/ResultTableModel.h"
#include "records/LocalRegister.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace
{

// The search runs apart from the caller and the model's count stays negative until it has ended,
// so this turns the event loop until the count comes. Reading Count() directly after an import or
// a new window could give the negative value instead.
qint64 ShownCount(LocalRegisterWindow &window)
{
    auto *model = qobject_cast<ResultTableModel *>(
        window.findChild<QTableView *>(QStringLiteral("RegistrationTable"))->model());
    // -1 when the count does not come.
    return QTest::qWaitFor([&] { return model->Count() >= 0; }) ? model->Count() : -1;
}

// Reads the file through a LocalRegister of its own, not through the window, so it tells what is
// stored whatever the table shows. The empty criteria select every registration.
QStringList SearchNumbers(const QString &path)
{
    QStringList numbers;
    LocalRegister(path, LocalRegisterAccess::Search).Search({}, [&](const Registration &registration) {
        numbers << registration.number;
    });
    return numbers;
}

// Both sighting times are one fixed moment and only the full name is filled, so two calls with the
// same arguments give equal registrations, whenever the test runs.
Registration Sighted(const QString &number, const QString &name)
{
    const QDateTime seen(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
    Registration registration { number, std::nullopt, {}, seen, seen };
    DetailOf(registration.details, Detail::FullName) = name;
    return registration;
}

} // namespace

// The tests share the recorded register, which each one copies before use, and m_boxes, which
// init() empties. Everything else lives in the WindowFolder a test makes for itself, so their
// order does not matter.
class LocalRegisterWindowActionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Recording is asked for once, before the first test; an empty path means it failed, and then
    // no test runs.
    void initTestCase() { QVERIFY2(!FilledRegister::Path().isEmpty(), "the register could not be recorded"); }
    void init()
    {
        m_boxes.clear();
        // The list is emptied first, so a test can check the exact number of boxes it caused
        // itself.
        SetBoxRecorder([this](const BoxContent &box) { m_boxes << box; });
    }
    // The recorder holds this object's pointer, so it is taken off before the object can go.
    void cleanup() { SetBoxRecorder({}); }

    // The export of what the fields select is the command line's csv of the same search.
    void exportWritesTheCurrentResults()
    {
        WindowFolder folder;
        const QString path = folder.Path(QStringLiteral("register.sqlite3"));
        QVERIFY(FilledRegister::CopyTo(path));
        LocalRegisterWindow window(folder.Setup());
        window.OpenRegister(path);
        // The export starts without waiting for the table, so what it writes has to follow from
        // the field's text and not from the rows loaded so far.
        window.findChild<QLineEdit *>(QStringLiteral("HolderField"))->setText(FilledRegister::Northwind);
        const QString target = folder.Path(QStringLiteral("northwind.csv"));
        window.ExportChooser().setNextFileName(target);
        // The spy is made before the work starts because it counts only signals sent after its own
        // making.
        QSignalSpy ended(&window, &LocalRegisterWindow::fileWorkEnded);
        window.ExportTo(ExportFormat::Csv);
        QVERIFY(ended.wait());
        QVERIFY(m_boxes.isEmpty());
        const CliOutcome cli = RunCliOver(path, QString(),
            { QStringLiteral("search"), QStringLiteral("--holder"), FilledRegister::Northwind,
                QStringLiteral("--format"), QStringLiteral("csv") });
        // Compared byte for byte: the encoding, the line ends and the order of the rows count too.
        QCOMPARE(TestFiles::Contents(target), cli.output);
    }

    // An export the file refuses (a folder stands at its name) is shown in a box, and leaves
    // nothing behind.
    void failedExportIsShownInABox()
    {
        WindowFolder folder;
        const QString path = folder.Path(QStringLiteral("register.sqlite3"));
        QVERIFY(FilledRegister::CopyTo(path));
        LocalRegisterWindow window(folder.Setup());
        window.OpenRegister(path);
        const QString target = folder.Path(QStringLiteral("out.xlsx"));
        // A folder under the target's name makes the write fail without any change to permissions.
        QVERIFY(QDir().mkdir(target));
        // Taken after mkdir, so the target folder is in both lists and only a file the failed
        // export left would make them differ.
        const QStringList entries = folder.Entries();
        window.ExportChooser().setNextFileName(target);
        QSignalSpy ended(&window, &LocalRegisterWindow::fileWorkEnded);
        window.ExportTo(ExportFormat::Workbook);
        QVERIFY(ended.wait());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QVERIFY2(m_boxes[0].text.contains(QDir::toNativeSeparators(target)), qPrintable(m_boxes[0].text));
        QVERIFY(QFileInfo(target).isDir());
        QCOMPARE(folder.Entries(), entries);
    }

    // A registration new, one changed, one as kept: the box says so, and the table shows the new.
    void importSaysWhatItAddedUpdatedAndLeft()
    {
        WindowFolder folder;
        const QString path = folder.Path(QStringLiteral("register.sqlite3"));
        QVERIFY(FilledRegister::CopyTo(path));
        LocalRegisterWindow window(folder.Setup());
        window.OpenRegister(path);
        const qint64 before = ShownCount(window);
        // The search may match several registrations and each one overwrites the last, so kept
        // ends as the final match. Which one it is does not matter, as long as the register holds
        // it.
        Registration kept;
        LocalRegister(path, LocalRegisterAccess::Search)
            .Search({ QStringLiteral("旧系统 1") }, [&](const Registration &r) { kept = r; });
        // Keeps the number, with a sighting one day later and another version, so it meets the
        // kept registration as an update and not as an addition.
        Registration changed = kept;
        changed.lastSeen = changed.lastSeen.addDays(1);
        DetailOf(changed.details, Detail::Version) = QStringLiteral("V2.0");
        const QString lines = folder.Path(QStringLiteral("colleague.jsonl"));
        // Two of the three lines carry the same number. The kept one is read first and equals what
        // the register holds, then the changed one differs: 1 added, 1 unchanged, 1 updated, and
        // only one row more in the table.
        QVERIFY(TestFiles::Write(lines,
            RegistrationJsonLine(Sighted(QStringLiteral("2030SR0000001"), QStringLiteral("新系统")))
                + RegistrationJsonLine(kept) + RegistrationJsonLine(changed)));
        window.ImportChooser().setNextFileName(lines);
        QSignalSpy ended(&window, &LocalRegisterWindow::fileWorkEnded);
        window.ImportLines();
        QVERIFY(ended.wait());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Information);
        QCOMPARE(m_boxes[0].text, QStringLiteral("Imported: 1 added, 1 updated, 1 unchanged."));
        QCOMPARE(ShownCount(window), before + 1);
    }

    void badImportImportsNothing_data()
    {
        QTest::addColumn<bool>("registerExists");
        QTest::newRow("into a register") << true;
        QTest::newRow("where none is yet") << false;
    }

    // A bad third line: a box names the file and the line, and the register is as it was, or still
    // not there.
    void badImportImportsNothing()
    {
        QFETCH(bool, registerExists);
        WindowFolder folder;
        // The default path is the one a new window opens by itself, so neither case calls
        // OpenRegister, and the second starts with no file there.
        const QString path = folder.Setup().defaultRegisterPath;
        if (registerExists)
            QVERIFY(FilledRegister::CopyTo(path));
        const QStringList kept = registerExists ? SearchNumbers(path) : QStringList();
        LocalRegisterWindow window(folder.Setup());
        const qint64 before = ShownCount(window);
        const QString lines = folder.Path(QStringLiteral("colleague.jsonl"));
        // Two good lines stand before the bad one, so an import that kept each line as it read it
        // would leave two registrations behind. The third gives a number where the registration
        // number is a text.
        QVERIFY(TestFiles::Write(lines,
            RegistrationJsonLine(Sighted(QStringLiteral("2030SR0000001"), QStringLiteral("新系统")))
                + RegistrationJsonLine(Sighted(QStringLiteral("2030SR0000002"), QStringLiteral("新系统")))
                + "{\"registrationNumber\": 3}\n"));
        // Taken once the lines file is written. Where no register existed, the equal list
        // afterwards also shows that none was made.
        const QStringList entries = folder.Entries();
        window.ImportChooser().setNextFileName(lines);
        QSignalSpy ended(&window, &LocalRegisterWindow::fileWorkEnded);
        window.ImportLines();
        QVERIFY(ended.wait());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QVERIFY2(m_boxes[0].text.contains(QStringLiteral("Nothing was imported")), qPrintable(m_boxes[0].text));
        QVERIFY2(m_boxes[0].text.contains(u'3'), qPrintable(m_boxes[0].text));
        QCOMPARE(folder.Entries(), entries);
        if (registerExists)
            QCOMPARE(SearchNumbers(path), kept);
        QCOMPARE(ShownCount(window), before);
    }

    // The first import where no register is yet makes it, and the window searches it.
    void goodImportMakesTheRegister()
    {
        // No register is copied in, so the import alone must make the file at the default path,
        // and the window must take it up without a call to OpenRegister.
        WindowFolder folder;
        LocalRegisterWindow window(folder.Setup());
        const QString lines = folder.Path(QStringLiteral("colleague.jsonl"));
        QVERIFY(TestFiles::Write(lines, FilledRegister::OldLines()));
        window.ImportChooser().setNextFileName(lines);
        QSignalSpy ended(&window, &LocalRegisterWindow::fileWorkEnded);
        window.ImportLines();
        QVERIFY(ended.wait());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, QStringLiteral("Imported: 30 added, 0 updated, 0 unchanged."));
        QVERIFY(QFileInfo::exists(folder.Setup().defaultRegisterPath));
        QCOMPARE(ShownCount(window), 30);
    }

private:
    QList<BoxContent> m_boxes;
};

// QTEST_MAIN supplies the application object the widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(LocalRegisterWindowActionsTest)
#include "LocalRegisterWindowActionsTest.moc"
