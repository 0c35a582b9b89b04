// The export of a result set: csv and the text report are the bytes `tallimar-cli search` writes
// for the same criteria, the workbook holds csv's rows in text cells, and a failure keeps the old
// file.
#include "localregister/ResultFileExport.h"

#include "FilledRegister.h"
#include "base/files/FileReplacement.h"
#include "records/LocalRegister.h"
#include "store/WorkbookExport.h"
#include "store/WorkbookReader.h"

#include <QtTest>

namespace
{

SearchCriteria Criteria(const QString &text, const QString &holder)
{
    return { text, holder };
}

QStringList CliArguments(const SearchCriteria &criteria, const QString &format)
{
    QStringList arguments { QStringLiteral("search") };
    if (!criteria.text.isEmpty())
        arguments << criteria.text;
    if (!criteria.holder.isEmpty())
        arguments << QStringLiteral("--holder") << criteria.holder;
    return arguments << QStringLiteral("--format") << format;
}

} // namespace

class ResultFileExportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(!FilledRegister::Path().isEmpty(), "the register could not be recorded"); }

    void exportIsTheCommandLinesOutput_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("cliFormat");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("holder");
        for (const auto &[format, name] :
            { std::pair { ExportFormat::Csv, "csv" }, std::pair { ExportFormat::Text, "text" } }) {
            QTest::addRow("%s of any text", name) << int(format) << name << "北京"
                                                  << "";
            QTest::addRow("%s of a holder", name) << int(format) << name << "" << FilledRegister::Northwind;
            QTest::addRow("%s of everything", name) << int(format) << name << ""
                                                    << "";
            QTest::addRow("%s of nothing", name) << int(format) << name << "no such text"
                                                 << "";
        }
    }

    // csv (UTF-8 with its byte-order mark, formula-safe) and the text report (GBK, CR LF) byte for
    // byte as the command line writes them, whatever the number of rows.
    void exportIsTheCommandLinesOutput()
    {
        QFETCH(int, format);
        QFETCH(QString, cliFormat);
        QFETCH(QString, text);
        QFETCH(QString, holder);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("out.") + ExportSuffix(ExportFormat(format)));
        LocalRegister local(FilledRegister::Path(), LocalRegisterAccess::Search);
        qint64 reported = -1;
        const qint64 written = ExportResults(
            local, Criteria(text, holder), path, ExportFormat(format), 936, [&](qint64 done, qint64 total) {
                QVERIFY(done <= total);
                reported = done;
            });
        QCOMPARE(reported, written);
        QCOMPARE(written, local.Count(Criteria(text, holder)));
        const CliOutcome cli
            = RunCliOver(FilledRegister::Path(), QString(), CliArguments(Criteria(text, holder), cliFormat));
        QCOMPARE(cli.status, 0);
        QCOMPARE(TestFiles::Contents(path), cli.output);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList { QFileInfo(path).fileName() });
    }

    // The workbook read back by openpyxl: csv's rows, every cell a text cell (registration numbers
    // and dates too), the header bold and frozen.
    void workbookHoldsTheCsvRowsInTextCells()
    {
        if (const std::optional<QString> missing = WorkbookReader::Missing())
            QSKIP(qPrintable(*missing));
        QTemporaryDir folder;
        LocalRegister local(FilledRegister::Path(), LocalRegisterAccess::Search);
        const SearchCriteria criteria = Criteria(QStringLiteral("北京"), QString());
        const auto ignore = [](qint64, qint64) {};
        ExportResults(local, criteria, folder.filePath(QStringLiteral("out.csv")), ExportFormat::Csv, 936, ignore);
        ExportResults(
            local, criteria, folder.filePath(QStringLiteral("out.xlsx")), ExportFormat::Workbook, 936, ignore);
        const QList<QStringList> csvRows = WorkbookReader::Read(folder.filePath(QStringLiteral("out.csv"))).Values();
        const WorkbookReader::Workbook workbook = WorkbookReader::Read(folder.filePath(QStringLiteral("out.xlsx")));
        QCOMPARE(csvRows.size(), local.Count(criteria) + 1);
        QCOMPARE(workbook.Values(), csvRows);
        QVERIFY(!workbook.xmlTypes.isEmpty());
        for (const QString &type : workbook.xmlTypes)
            QCOMPARE(type, QStringLiteral("inlineStr"));
        // openpyxl takes a cell with no text for a blank one, of type "n".
        for (const WorkbookReader::Cell &cell : workbook.rows.at(1))
            if (!cell.value.isEmpty())
                QCOMPARE(cell.type, QStringLiteral("s"));
        QCOMPARE(workbook.rows.at(1).front().type, QStringLiteral("s"));
        QVERIFY(workbook.rows.front().front().bold);
        QCOMPARE(workbook.frozenAt, QStringLiteral("A2"));
    }

    // A text longer than a workbook's cell takes ends the export half way: the old file stays as it
    // was, and nothing is left beside it.
    void failedExportKeepsTheOldFile()
    {
        QTemporaryDir folder;
        const QString registerPath = folder.filePath(QStringLiteral("register.sqlite3"));
        QVERIFY(FilledRegister::CopyTo(registerPath));
        Registration tooLong { QStringLiteral("2099SR0000001"), std::nullopt, {}, QDateTime::currentDateTimeUtc(),
            QDateTime::currentDateTimeUtc() };
        tooLong.firstSeen = tooLong.lastSeen
            = QDateTime::fromSecsSinceEpoch(tooLong.firstSeen.toSecsSinceEpoch(), Qt::UTC);
        DetailOf(tooLong.details, Detail::FullName) = QString(40000, u'北');
        QByteArray line = RegistrationJsonLine(tooLong);
        QBuffer lines(&line);
        QVERIFY(lines.open(QIODevice::ReadOnly));
        LocalRegister local(registerPath, LocalRegisterAccess::Record);
        local.Import(lines, QStringLiteral("lines"));
        const QString path = folder.filePath(QStringLiteral("out.xlsx"));
        QVERIFY(TestFiles::Write(path, "the old export"));
        const QStringList entries = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        QVERIFY_THROWS_EXCEPTION(
            WorkbookError, ExportResults(local, {}, path, ExportFormat::Workbook, 936, [](qint64, qint64) {}));
        QCOMPARE(TestFiles::Contents(path), QByteArray("the old export"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), entries);
    }
};

QTEST_GUILESS_MAIN(ResultFileExportTest)
#include "ResultFileExportTest.moc"
