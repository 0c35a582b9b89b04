#include "app/WindowPlacement.h"

#include <QTest>

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void centred_data();
    void centred();
};

void WindowPlacementTest::centred_data()
{
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("position");

    QTest::newRow("one monitor") << QRect(0, 0, 1920, 1080) << QSize(718, 353) << QPoint(601, 364);
    QTest::newRow("odd sizes halve downwards") << QRect(0, 0, 1025, 769) << QSize(703, 315) << QPoint(161, 227);
    QTest::newRow("monitor left of the primary") << QRect(-1920, 0, 3840, 1080) << QSize(718, 353) << QPoint(-359, 364);
    QTest::newRow("monitor above the primary") << QRect(0, -1080, 1920, 2160) << QSize(718, 353) << QPoint(601, -176);
    QTest::newRow("window wider than the desktop") << QRect(0, 0, 640, 480) << QSize(900, 300) << QPoint(0, 90);
    QTest::newRow("window taller than a shifted desktop")
        << QRect(-100, -50, 800, 200) << QSize(400, 500) << QPoint(100, -50);
}

void WindowPlacementTest::centred()
{
    QFETCH(QRect, desktop);
    QFETCH(QSize, window);
    QFETCH(QPoint, position);
    QCOMPARE(DesktopCentredPosition(desktop, window), position);
}

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
