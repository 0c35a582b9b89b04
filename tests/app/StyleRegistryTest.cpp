#include "app/StyleRegistry.h"

#include "app/boxes/MessageBoxes.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace
{
// The outermost ring of pixels of a widget's picture: where its frame is drawn.
QList<QRgb> OuterRing(const QImage &image)
{
    QList<QRgb> ring;
    for (int x = 0; x < image.width(); ++x)
        ring << image.pixel(x, 0) << image.pixel(x, image.height() - 1);
    for (int y = 0; y < image.height(); ++y)
        ring << image.pixel(0, y) << image.pixel(image.width() - 1, y);
    return ring;
}
} // namespace

class StyleRegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void baseStyleIsTheSameEverywhere();
    void lookup_data();
    void lookup();
    void selectingTurquoiseGray();
    void missingStyle();
    void missingStyleWithoutMessage();
    void listBoxFrameKeepsTheSystemLook();

private:
    QList<BoxContent> m_boxes;
};

void StyleRegistryTest::init()
{
    m_boxes.clear();
    SetBoxRecorder([this](const BoxContent &box) { m_boxes << box; });
}

void StyleRegistryTest::cleanup()
{
    SetBoxRecorder({});
    qApp->setStyleSheet({});
}

// Whatever style the platform would start in (here Qt's plain "Windows" one), the sheet is drawn over
// Fusion.
void StyleRegistryTest::baseStyleIsTheSameEverywhere()
{
    QApplication::setStyle(QStringLiteral("Windows"));
    QCOMPARE(QApplication::style()->name(), QStringLiteral("windows"));
    SelectBaseStyle();
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
}

void StyleRegistryTest::lookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");

    QTest::newRow("as named") << "Turquoise Gray" << true;
    QTest::newRow("lower case") << "turquoise gray" << true;
    QTest::newRow("capitals") << "TURQUOISE GRAY" << true;
    QTest::newRow("part of the name") << "Turquoise" << false;
    QTest::newRow("other spelling") << "Turquoise Grey" << false;
    QTest::newRow("empty") << "" << false;
}

void StyleRegistryTest::lookup()
{
    QFETCH(QString, name);
    QFETCH(bool, found);

    const std::optional<QString> styleSheet = FindStyleSheet(name);
    QCOMPARE(styleSheet.has_value(), found);
    if (found)
        QVERIFY(styleSheet->contains(QStringLiteral("QPushButton")));
}

void StyleRegistryTest::selectingTurquoiseGray()
{
    QVERIFY(TrySetStyle(TurquoiseGray, true));
    QCOMPARE(qApp->styleSheet(), *FindStyleSheet(TurquoiseGray));
    QVERIFY(m_boxes.isEmpty());
}

void StyleRegistryTest::missingStyle()
{
    QVERIFY(!TrySetStyle(QStringLiteral("Ocean Blue"), true));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().text, QStringLiteral("Style 'Ocean Blue' not found"));
    QCOMPARE(m_boxes.first().title, QStringLiteral("Error"));
    QCOMPARE(m_boxes.first().icon, QMessageBox::Critical);
    QCOMPARE(m_boxes.first().buttons, QStringList { "&Close" });
    // Start-up goes on in the default look.
    QVERIFY(qApp->styleSheet().isEmpty());
}

void StyleRegistryTest::missingStyleWithoutMessage()
{
    QVERIFY(!TrySetStyle(QStringLiteral("Ocean Blue"), false));
    QVERIFY(m_boxes.isEmpty());
}

// The style colours ListBox1's selected row but leaves its frame to the system; a button changes
// look.
void StyleRegistryTest::listBoxFrameKeepsTheSystemLook()
{
    QWidget window;
    auto *list = new QListWidget(&window);
    list->setObjectName(QStringLiteral("ListBox1"));
    list->setGeometry(0, 0, 120, 80);
    list->addItem(QStringLiteral("北京"));
    list->setCurrentRow(0);
    auto *button = new QPushButton(QStringLiteral("清空"), &window);
    button->setGeometry(130, 0, 75, 25);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage plainList = list->grab().toImage();
    const QImage plainButton = button->grab().toImage();
    QVERIFY(TrySetStyle(TurquoiseGray, true));
    const QImage styledList = list->grab().toImage();
    const QImage styledButton = button->grab().toImage();

    QCOMPARE(OuterRing(styledList), OuterRing(plainList));
    const QPoint selectedRow = list->viewport()->mapTo(list, list->visualItemRect(list->item(0)).center());
    QVERIFY(styledList.pixel(selectedRow) != plainList.pixel(selectedRow));
    QVERIFY(styledButton != plainButton);
}

QTEST_MAIN(StyleRegistryTest)
#include "StyleRegistryTest.moc"
