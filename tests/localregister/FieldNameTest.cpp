// A field's name for a screen reader, taken from its label in either language the window speaks.
#include "localregister/FieldName.h"

#include <QtTest>

class FieldNameTest : public QObject
{
    Q_OBJECT

private slots:
    void nameOfLabel_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("English mnemonic and colon") << QStringLiteral("&Search:") << QStringLiteral("Search");
        QTest::newRow("English mnemonic inside a word")
            << QStringLiteral("Soft&ware name:") << QStringLiteral("Software name");
        QTest::newRow("English without a mnemonic") << QStringLiteral("Fixed value:") << QStringLiteral("Fixed value");
        QTest::newRow("Chinese bracketed mnemonic and full-width colon")
            << QStringLiteral("查找(&S)：") << QStringLiteral("查找");
        QTest::newRow("Chinese full-width colon alone") << QStringLiteral("固定值：") << QStringLiteral("固定值");
        QTest::newRow("a colon inside the text stays") << QStringLiteral("Time: start") << QStringLiteral("Time: start");
        QTest::newRow("brackets without a mnemonic stay")
            << QStringLiteral("登记号(前缀)：") << QStringLiteral("登记号(前缀)");
    }

    void nameOfLabel()
    {
        QFETCH(QString, label);
        QFETCH(QString, name);
        QCOMPARE(FieldNameOfLabel(label), name);
    }
};

QTEST_GUILESS_MAIN(FieldNameTest)
#include "FieldNameTest.moc"
