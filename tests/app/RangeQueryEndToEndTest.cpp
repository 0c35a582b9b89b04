// The range query as a user runs it: the window against the register simulator, Button1 clicked,
// the save question answered, a file chosen, and the saved file compared byte for byte.
#include "SimulatorWindow.h"
#include "app/ListBox.h"
#include "app/PushButton.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>

namespace
{
QString RegistrationNumber(int number)
{
    return QStringLiteral("2013SR0%1").arg(number, 6, 10, QLatin1Char('0'));
}
} // namespace

class RangeQueryEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void savedFileHoldsTheBeijingEntries();
    void secondQueryOffersTheLastPathAndReplacesTheFile();
};

void RangeQueryEndToEndTest::savedFileHoldsTheBeijingEntries()
{
    int pauses = 0;
    SimulatorWindow window({}, [&pauses] { ++pauses; });
    QVERIFY(window.Exposed());
    TForm1 &form = window.form;

    const int start = 1, end = 24;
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

    // The first Beijing holder of the register, queried twice: the second run writes one line
    // over the file that the first run saved.
    int beijing = 0;
    for (int number = 1; number <= 6000 && !beijing; ++number) {
        const auto *registration = SimulatedRegistration(RegistrationNumber(number));
        if (registration && SimulatedHolderCell(*registration).contains(QStringLiteral("北京")))
            beijing = number;
    }
    QVERIFY(beijing);
    form.SetFieldText(FormOperations::Field::Edtc, QStringLiteral("2013SR0"));
    form.SetFieldText(FormOperations::Field::Edtb, QString::number(beijing));
    form.SetFieldText(FormOperations::Field::Edte, QString::number(beijing));

    const QString outPath = window.SaveNextTo(QStringLiteral("out.txt"));
    {
        QFile old(outPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(4096, 'x'));
    }
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const QByteArray first = TestFiles::Contents(outPath);
    QVERIFY(first.endsWith("\r\n") && first.count("\r\n") == 1);

    // The answer No leaves the saved file as it was; the dialog still remembers the path.
    form.saveQuestion().setNextAnswer(false);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(TestFiles::Contents(outPath), first);
    QCOMPARE(form.SaveDialog1.fileName(), outPath);
    QCOMPARE(form.ListBox1->count(), 2);
}

QTEST_MAIN(RangeQueryEndToEndTest)
#include "RangeQueryEndToEndTest.moc"
