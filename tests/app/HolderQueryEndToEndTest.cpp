// The holder query as a user runs it: a holder name typed into the window, Button2 clicked against
// the register simulator, the save question answered, a file chosen, and the saved report compared
// byte for byte with one computed from the simulator's register.
#include "SimulatorWindow.h"
#include "app/LabeledEdit.h"
#include "app/ListBox.h"
#include "app/PushButton.h"
#include "register/RegisterAddress.h"
#include "support/Tinyproxy.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QTest>
#include <asio.hpp>

namespace
{
const QStringList DetailLabels
    = { "分类号:", "软件全称:", "软件简称:", "版本号:", "著作权人（国籍）:", "首次发表日期:", "登记日期:" };

// The report of the holder's first result page in GBK, CR LF after every line.
QByteArray ExpectedReport(const QString &holder)
{
    QByteArray report;
    for (const auto *registration : SimulatedHolderPage(holder)) {
        report += Gbk(QStringLiteral("登记号：") + QString::fromStdString(registration->number)) + "\r\n";
        const QStringList details = SimulatedDetailTexts(*registration);
        for (int d = 0; d < details.size(); ++d)
            report += Gbk(DetailLabels.at(d) + details.at(d)) + "\r\n";
        report += "=========================\r\n";
    }
    return report;
}

// The GBK bytes of a name of letters and CJK characters as the lookup carries them: the bytes
// above 0x7F as %XX, the others as they are.
QString WireHolder(const QString &holder)
{
    QString wire;
    for (const char byte : Gbk(holder)) {
        const auto value = static_cast<unsigned char>(byte);
        wire += value < 0x80 ? QString(QLatin1Char(byte))
                             : QStringLiteral("%%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
    return wire;
}

// Types the text as a user with a Chinese input method does: every character committed by the
// input method, the way the name reaches the field.
void Type(QWidget *edit, const QString &text)
{
    for (const QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(edit, character.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(character);
            QCoreApplication::sendEvent(edit, &commit);
        }
    }
}

QString StatusText(const TForm1 &form)
{
    return form.findChild<QLabel *>(QStringLiteral("StatusBar1Panel"))->text();
}
} // namespace

class HolderQueryEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typedHolderGivesTheSavedReport_data();
    void typedHolderGivesTheSavedReport();
    void unknownHolderEndsWithoutQuestion();
    void refusedLookupShowsTheStatusLineOnly();
    void reportThroughTheSystemsProxy();
    void proxyThatCannotBeReachedIsNamedInTheBox();

private:
    QList<BoxContent> m_boxes;
};

void HolderQueryEndToEndTest::init()
{
    m_boxes.clear();
    SetBoxRecorder([this](const BoxContent &box) { m_boxes << box; });
}

void HolderQueryEndToEndTest::cleanup()
{
    SetBoxRecorder({});
}

void HolderQueryEndToEndTest::typedHolderGivesTheSavedReport_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<int>("registrations");
    // More registrations than a result page lists: the report holds the first page only. Several
    // GBK second bytes of the name are letters and travel unescaped.
    QTest::newRow("first page of a larger holder") << QStringLiteral("香港華訊網絡科技有限公司") << 40;
    const QString beijing = QString::fromStdString(SimulatedRegister().front().holder);
    QTest::newRow("Beijing holder") << beijing << static_cast<int>(SimulatedHolderPage(beijing).size());
}

void HolderQueryEndToEndTest::typedHolderGivesTheSavedReport()
{
    QFETCH(QString, holder);
    QFETCH(int, registrations);
    QVERIFY(registrations > 0);
    const QByteArray expected = ExpectedReport(holder);
    QCOMPARE(expected.count("=========================\r\n"), registrations);

    SimulatorWindow window;
    QVERIFY(window.Exposed());
    TForm1 &form = window.form;
    // What a range query left behind stays as it was.
    form.ListBox1->addItem(QStringLiteral("北京某公司"));
    form.NoLst << QStringLiteral("北京某公司");
    const QString status = StatusText(form);

    // Spaces around the name are trimmed before it is encoded.
    Type(form.LabeledEdit1, QStringLiteral("  ") + holder + QStringLiteral(" "));
    QCOMPARE(form.LabeledEdit1->text(), QStringLiteral("  ") + holder + QStringLiteral(" "));
    const QString outPath = window.SaveNextTo(QStringLiteral("holder.txt"));
    QTest::mouseClick(form.Button2, Qt::LeftButton);

    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
    QCOMPARE(TestFiles::Contents(outPath), expected);
    const QString target = HolderLookupPrefix + WireHolder(holder) + HolderLookupSuffix;
    QVERIFY2(window.simulator.LogContains(QStringLiteral("GET ") + target + QStringLiteral(" HTTP/1.1")),
        qPrintable(window.simulator.Log()));
    QCOMPARE(form.ListBox1->count(), 1);
    QCOMPARE(form.NoLst, QStringList { QStringLiteral("北京某公司") });
    QCOMPARE(StatusText(form), status);
    QVERIFY(!QFile::exists(window.ConfigPath()));
}

void HolderQueryEndToEndTest::unknownHolderEndsWithoutQuestion()
{
    SimulatorWindow window;
    QVERIFY(window.Exposed());
    TForm1 &form = window.form;

    Type(form.LabeledEdit1, QStringLiteral("不存在的软件公司"));
    // A question shown would take this answer and the chooser this file.
    const QString outPath = window.SaveNextTo(QStringLiteral("holder.txt"));
    QTest::mouseClick(form.Button2, Qt::LeftButton);

    QVERIFY(window.simulator.LogContains(WireHolder(QStringLiteral("不存在的软件公司"))));
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
    QVERIFY(!QFile::exists(outPath));
    QCOMPARE(form.SaveDialog1.fileName(), QString());
}

// The service's refusal ends the query in the error box; nothing is asked or saved.
void HolderQueryEndToEndTest::refusedLookupShowsTheStatusLineOnly()
{
    SimulatorWindow window({ QStringLiteral("--fail-status"), QStringLiteral("404") });
    QVERIFY(window.Exposed());
    TForm1 &form = window.form;

    Type(form.LabeledEdit1, QStringLiteral("北京"));
    const QString outPath = window.SaveNextTo(QStringLiteral("holder.txt"));
    QTest::mouseClick(form.Button2, Qt::LeftButton);

    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().text, QStringLiteral("HTTP/1.1 404 Not Found."));
    QCOMPARE(m_boxes.first().icon, QMessageBox::Critical);
    QVERIFY(!QFile::exists(outPath));
}

// Debian's tinyproxy as the proxy that http_proxy names: the same report, and the proxy took it.
void HolderQueryEndToEndTest::reportThroughTheSystemsProxy()
{
    if (!Tinyproxy::Program())
        QSKIP(qPrintable(Tinyproxy::MissingMessage()));
    Tinyproxy tinyproxy;
    const QString holder = QStringLiteral("香港華訊網絡科技有限公司");
    SimulatorWindow window(
        {}, [] {}, HttpProxyVariable(tinyproxy.Url()));
    QVERIFY(window.Exposed());
    TForm1 &form = window.form;
    Type(form.LabeledEdit1, holder);
    const QString outPath = window.SaveNextTo(QStringLiteral("holder.txt"));
    QTest::mouseClick(form.Button2, Qt::LeftButton);

    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
    QCOMPARE(TestFiles::Contents(outPath), ExpectedReport(holder));
    const QString target = QStringLiteral("GET http://127.0.0.1:%1").arg(window.simulator.Port()) + HolderLookupPrefix
        + WireHolder(holder) + HolderLookupSuffix;
    QCOMPARE(tinyproxy.RequestsHolding(target), 1);
}

// A proxy that refuses the connection: the box names the proxy, never its credentials.
void HolderQueryEndToEndTest::proxyThatCannotBeReachedIsNamedInTheBox()
{
    int port = 0;
    {
        asio::io_context io;
        asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
        port = acceptor.local_endpoint().port();
    }
    SimulatorWindow window(
        {}, [] {}, HttpProxyVariable(QStringLiteral("http://alice:s3cret@127.0.0.1:%1").arg(port)));
    QVERIFY(window.Exposed());
    Type(window.form.LabeledEdit1, QStringLiteral("北京"));
    QTest::mouseClick(window.form.Button2, Qt::LeftButton);

    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().text,
        QStringLiteral("The proxy http://127.0.0.1:%1 cannot be reached: Socket Error # 10061\r\nConnection refused.")
            .arg(port));
}

QTEST_MAIN(HolderQueryEndToEndTest)
#include "HolderQueryEndToEndTest.moc"
