#include "app/boxes/ErrorHandler.h"

#include "app/boxes/ApplicationTitle.h"
#include "app/boxes/MessageBoxes.h"
#include "base/TallimarError.h"
#include "register/transport/SocketErrors.h"
#include "support/WinSockNumbers.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

class ErrorHandlerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void boxText_data();
    void boxText();
    void nestedCause_data();
    void nestedCause();
    void escapingErrorShowsOneBoxAndEndsTheHandler();
    void handlerWithoutErrorShowsNothing();
    void boxIsOwnedByTheActiveWindow();

private:
    QList<BoxContent> m_boxes;
};

void ErrorHandlerTest::init()
{
    m_boxes.clear();
    SetBoxRecorder([this](const BoxContent &box) { m_boxes << box; });
}

void ErrorHandlerTest::cleanupTestCase()
{
    SetBoxRecorder({});
}

void ErrorHandlerTest::boxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ends in a full stop") << "Stream write error."
                                         << "Stream write error.";
    QTest::newRow("ends in a parenthesis") << "List index out of bounds (7)"
                                           << "List index out of bounds (7)";
    QTest::newRow("ends in a comma") << "a,"
                                     << "a,";
    QTest::newRow("ends in a hyphen") << "a-"
                                      << "a-";
    QTest::newRow("ends in an exclamation mark") << "a!"
                                                 << "a!";
    QTest::newRow("ends in a letter") << "Unable to write to /x/cfg.ini"
                                      << "Unable to write to /x/cfg.ini.";
    QTest::newRow("ends in a digit") << "HTTP/1.1 404"
                                     << "HTTP/1.1 404.";
    QTest::newRow("ends in a slash") << "a/"
                                     << "a/.";
    QTest::newRow("ends in a colon") << "a:"
                                     << "a:.";
    QTest::newRow("ends in a question mark") << "a?"
                                             << "a?.";
    QTest::newRow("ends in a Chinese character") << "开始不能大于结束"
                                                 << "开始不能大于结束.";
    QTest::newRow("ends in an ideographic full stop") << "正在查询 。。。"
                                                      << "正在查询 。。。.";
    QTest::newRow("socket error") << "Socket Error # 10054\r\nConnection reset by peer"
                                  << "Socket Error # 10054\r\nConnection reset by peer.";
    QTest::newRow("empty") << ""
                           << "";
}

void ErrorHandlerTest::boxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(TallimarError(message)), shown);
}

void ErrorHandlerTest::nestedCause_data()
{
    QTest::addColumn<QString>("outer");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("shown");

    QTest::newRow("innermost message") << "Unable to write to cfg.ini"
                                       << "Access denied"
                                       << "Access denied.";
    QTest::newRow("empty innermost message") << "Unable to write to cfg.ini"
                                             << ""
                                             << "Unable to write to cfg.ini.";
}

void ErrorHandlerTest::nestedCause()
{
    QFETCH(QString, outer);
    QFETCH(QString, inner);
    QFETCH(QString, shown);

    RunHandler([&] {
        try {
            throw TallimarError(inner);
        } catch (const TallimarError &) {
            std::throw_with_nested(TallimarError(outer));
        }
    });
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().text, shown);
}

// The error ends the handler in the one box, once, and the application goes on: the next handler
// runs as usual and shows nothing.
void ErrorHandlerTest::escapingErrorShowsOneBoxAndEndsTheHandler()
{
    int failingRuns = 0;
    RunHandler([&] {
        ++failingRuns;
        throw SocketError(WinSock::TimedOut, QStringLiteral("Connection timed out"));
    });
    QCOMPARE(failingRuns, 1);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().text, QStringLiteral("Socket Error # 10060\r\nConnection timed out."));
    QCOMPARE(m_boxes.first().title, ApplicationTitle());
    QCOMPARE(m_boxes.first().title, QStringLiteral("Errorhandlertest"));
    QCOMPARE(m_boxes.first().icon, QMessageBox::Critical);
    QCOMPARE(m_boxes.first().buttons, QStringList { "OK" });

    int nextRuns = 0;
    RunHandler([&] { ++nextRuns; });
    QCOMPARE(nextRuns, 1);
    QCOMPARE(m_boxes.size(), 1);

    // Errors that are not the register's own show their what() text.
    RunHandler([] { throw std::runtime_error("bad allocation"); });
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes.last().text, QStringLiteral("bad allocation."));
}

void ErrorHandlerTest::handlerWithoutErrorShowsNothing()
{
    int runs = 0;
    RunHandler([&] { ++runs; });
    QCOMPARE(runs, 1);
    QVERIFY(m_boxes.isEmpty());
}

// The real box, closed by a key press on the box itself: modal, with the error icon and one button,
// owned by the active window.
void ErrorHandlerTest::boxIsOwnedByTheActiveWindow()
{
    SetBoxRecorder({});
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Read while the box runs its own event loop; the checks follow once it has been closed.
    QWidget *owner = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    qsizetype buttonCount = 0;
    QMetaObject::invokeMethod(
        &window,
        [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            owner = box->parentWidget();
            icon = box->icon();
            text = box->text();
            buttonCount = box->buttons().size();
            QTest::keyClick(box, Qt::Key_Escape);
        },
        Qt::QueuedConnection);
    RunHandler([] { throw TallimarError(QStringLiteral("Bad value")); });
    QCOMPARE(owner, &window);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(text, QStringLiteral("Bad value."));
    QCOMPARE(buttonCount, 1);
}

QTEST_MAIN(ErrorHandlerTest)
#include "ErrorHandlerTest.moc"
