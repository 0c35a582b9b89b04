// The table's rows of a search read page by page: every row the search's, in its order, over pages
// read from the start and pages read from the end in the opposite order, with ties and missing
// texts; the first page's rows before the count's.
#include "localregister/ResultTableModel.h"

#include "localregister/SearchRunner.h"
#include "records/LocalRegister.h"
#include "records/RegistrationLines.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// More than two pages: the last ones are read from the end. One in five has no registration date,
// and the dates repeat, so that nulls and ties decide places within and across pages.
constexpr int Registrations = ResultTableModel::RowsPerPage * 3 + 345;

QByteArray Lines()
{
    QByteArray lines;
    for (int place = 0; place < Registrations; ++place) {
        Registration registration;
        registration.number = QStringLiteral("2016SR%1").arg((place * 7919) % 1000003, 7, 10, QLatin1Char('0'));
        DetailOf(registration.details, Detail::FullName)
            = place % 3 ? QStringLiteral("考勤管理系统 %1").arg(place % 17) : QStringLiteral("仓储平台");
        if (place % 5)
            DetailOf(registration.details, Detail::Registered)
                = QStringLiteral("2016-%1-01").arg(1 + place % 12, 2, 10, QLatin1Char('0'));
        registration.firstSeen = QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
        registration.lastSeen = registration.firstSeen;
        lines += RegistrationJsonLine(registration);
    }
    return lines;
}

// Every number the model shows, each row read as the table reads it; nothing when a row does not
// come.
std::optional<QStringList> ShownNumbers(ResultTableModel &model)
{
    if (!QTest::qWaitFor([&] { return model.Count() >= 0; }))
        return std::nullopt;
    QStringList numbers;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (!QTest::qWaitFor([&] { return model.data(index).isValid(); }))
            return std::nullopt;
        numbers << model.data(index).toString();
    }
    return numbers;
}

} // namespace

class ResultTableModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_path = m_folder.filePath(QStringLiteral("register.sqlite3"));
        QByteArray lines = Lines();
        QBuffer device(&lines);
        QVERIFY(device.open(QIODevice::ReadOnly));
        LocalRegister(m_path, LocalRegisterAccess::Record).Import(device, QStringLiteral("lines"));
    }

    void rowsAreTheSearchsInItsOrder_data()
    {
        QTest::addColumn<QString>("software");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<int>("expected");
        const int all = Registrations;
        const int named = Registrations - (Registrations + 2) / 3;
        QTest::newRow("every registration by number") << QString() << int(RegistrationColumn::Number) << false << all;
        QTest::newRow("every registration by number, down")
            << QString() << int(RegistrationColumn::Number) << true << all;
        QTest::newRow("by registration date, missing dates first")
            << QString() << int(RegistrationColumn::Registered) << false << all;
        QTest::newRow("by registration date, down, missing dates last")
            << QString() << int(RegistrationColumn::Registered) << true << all;
        QTest::newRow("a text's registrations by full name")
            << QStringLiteral("考勤") << int(RegistrationColumn::FullName) << false << named;
    }

    // The model's rows against one read of the whole result in the same order.
    void rowsAreTheSearchsInItsOrder()
    {
        QFETCH(QString, software);
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(int, expected);
        SearchCriteria criteria;
        criteria.software = software;
        SearchRunner runner;
        runner.SetRegister(std::make_unique<LocalRegister>(m_path, LocalRegisterAccess::Search));
        ResultTableModel model(runner);
        model.SetSearch(criteria);
        model.sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        const std::optional<QStringList> shown = ShownNumbers(model);
        QVERIFY(shown);
        QCOMPARE(shown->size(), expected);
        QVERIFY(expected > ResultTableModel::RowsPerPage * 2);
        LocalRegister local(m_path, LocalRegisterAccess::Search);
        QStringList whole;
        for (const Registration &registration :
            local.Page(criteria, OrderOf(RegistrationColumn(column), descending), 0, Registrations))
            whole << registration.number;
        QCOMPARE(*shown, whole);
    }

    // The first page's rows are in the table before the count is known, and the count's rows follow
    // them without a reset: the rows drawn first stay.
    void firstPageComesBeforeTheCount()
    {
        SearchRunner runner;
        runner.SetRegister(std::make_unique<LocalRegister>(m_path, LocalRegisterAccess::Search));
        ResultTableModel model(runner);
        int resets = 0;
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { ++resets; });
        std::optional<int> firstRows;
        connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int, int last) {
            if (!firstRows)
                firstRows = model.Count() < 0 ? last + 1 : -1;
        });
        model.SetSearch({});
        QTRY_VERIFY(model.Count() >= 0);
        QCOMPARE(firstRows, std::optional<int>(ResultTableModel::RowsPerPage));
        QCOMPARE(model.rowCount(), Registrations);
        QCOMPARE(resets, 1);
    }

private:
    QTemporaryDir m_folder;
    QString m_path;
};

QTEST_GUILESS_MAIN(ResultTableModelTest)
#include "ResultTableModelTest.moc"
