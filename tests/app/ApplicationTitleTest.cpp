#include "app/boxes/ApplicationTitle.h"

#include <QTest>

class ApplicationTitleTest : public QObject
{
    Q_OBJECT

private slots:
    void title_data();
    void title();
    void runningProgram();
};

void ApplicationTitleTest::title_data()
{
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");

    QTest::newRow("lower-case name") << "/usr/local/bin/tallimar"
                                     << "tallimar";
    QTest::newRow("capitals and extension") << "/opt/TALLIMAR.exe"
                                            << "Tallimar";
    QTest::newRow("mixed case") << "TaLLiMar"
                                << "Tallimar";
    QTest::newRow("cut before the first dot") << "/x/Tallimar.tar.gz"
                                              << "Tallimar";
    QTest::newRow("first character kept") << "tALLIMAR"
                                          << "tallimar";
    QTest::newRow("dotted folder") << "/home/a.b/TOOL"
                                   << "Tool";
    QTest::newRow("non-ASCII capitals") << "ÄÖÜ.exe"
                                        << "Äöü";
    QTest::newRow("Chinese name") << "登记号QUERY.exe"
                                  << "登记号query";
    QTest::newRow("name starting with a dot") << "/x/.hidden"
                                              << "";
    QTest::newRow("empty") << ""
                           << "";
}

void ApplicationTitleTest::title()
{
    QFETCH(QString, programFile);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleOf(programFile), title);
}

void ApplicationTitleTest::runningProgram()
{
    QCOMPARE(ApplicationTitle(), QStringLiteral("Applicationtitletest"));
}

QTEST_MAIN(ApplicationTitleTest)
#include "ApplicationTitleTest.moc"
