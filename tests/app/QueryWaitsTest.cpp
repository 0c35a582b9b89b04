#include "app/QueryWaits.h"

#include "WindowInput.h"
#include "app/boxes/ErrorHandler.h"
#include "base/TallimarError.h"
#include "register/transport/SocketErrors.h"
#include "support/WinSockNumbers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <functional>

namespace
{
// Records the thread of every fetch and answers with the address.
class ThreadPages : public PageFetcher
{
public:
    QList<QThread *> threads;

    QString FetchListPage(const QString &address) override
    {
        threads << QThread::currentThread();
        return QStringLiteral("page of ") + address;
    }
};

[[noreturn]] void ThrowWithCause()
{
    try {
        throw SocketError(WinSock::ConnectionRefused, QStringLiteral("Connection refused"));
    } catch (...) {
        std::throw_with_nested(TallimarError(QStringLiteral("查询失败")));
    }
}
} // namespace

class QueryWaitsTest : public QObject
{
    Q_OBJECT

private slots:
    void servicesFetchAndPauseOnTheWaitingThread();
    void failuresComeBackWithTheirCauses();
    void windowTakesMessagesButNoInputWhileWaiting();
};

// The query sees the same services, its fetches and pauses running off the window's thread, on
// one thread, one at a time.
void QueryWaitsTest::servicesFetchAndPauseOnTheWaitingThread()
{
    ThreadPages pages;
    QList<QThread *> pauses;
    QueryWaits waits;
    const QueryServices services = waits.services({ pages, QStringLiteral("http://127.0.0.1:9"),
        QStringLiteral("/tmp/cfg.ini"), 936, [&pauses] { pauses << QThread::currentThread(); } });

    QCOMPARE(services.pages.FetchListPage(QStringLiteral("a")), QStringLiteral("page of a"));
    services.pauseAfterPage();
    QCOMPARE(services.pages.FetchListPage(QStringLiteral("b")), QStringLiteral("page of b"));
    QCOMPARE(services.serviceBase, QStringLiteral("http://127.0.0.1:9"));
    QCOMPARE(services.configPath, QStringLiteral("/tmp/cfg.ini"));
    QCOMPARE(services.codePage, 936);
    QCOMPARE(pages.threads.size(), 2);
    QCOMPARE(pauses.size(), 1);
    QVERIFY(pages.threads.first() != QThread::currentThread());
    QCOMPARE(pages.threads.last(), pages.threads.first());
    QCOMPARE(pauses.first(), pages.threads.first());
    QVERIFY(!waits.isWaiting());
}

// What the work throws reaches the window's thread as it was thrown: its type, its message and its
// causes, so that the error box shows the same text.
void QueryWaitsTest::failuresComeBackWithTheirCauses()
{
    struct Case {
        const char *name;
        std::function<void()> work;
        std::function<bool(const std::exception &)> isThrown;
        QString boxText;
    };
    const Case cases[] = {
        { "socket error",
            [] { throw SocketError(WinSock::ConnectionReset, QStringLiteral("Connection reset by peer.")); },
            [](const std::exception &error) {
                const auto *socketError = dynamic_cast<const SocketError *>(&error);
                return (socketError != nullptr) && socketError->Number() == WinSock::ConnectionReset;
            },
            QStringLiteral("Socket Error # 10054\r\nConnection reset by peer.") },
        { "error with a cause", ThrowWithCause,
            [](const std::exception &error) {
                const auto *outer = dynamic_cast<const TallimarError *>(&error);
                return (outer != nullptr) && outer->Message() == QStringLiteral("查询失败")
                    && (dynamic_cast<const std::nested_exception *>(&error) != nullptr);
            },
            QStringLiteral("Socket Error # 10061\r\nConnection refused.") },
        { "read time-out", [] { throw ReadTimedOutError(); },
            [](const std::exception &error) { return dynamic_cast<const ReadTimedOutError *>(&error) != nullptr; },
            QStringLiteral("Read timed out.") },
        { "error of the library", [] { throw std::bad_alloc(); },
            [](const std::exception &error) { return dynamic_cast<const std::bad_alloc *>(&error) != nullptr; },
            WithClosingPeriod(QString::fromUtf8(std::bad_alloc().what())) },
    };
    QueryWaits waits;
    for (const Case &c : cases) {
        bool thrown = false;
        try {
            waits.wait(c.work);
        } catch (const std::exception &error) {
            thrown = true;
            QVERIFY2(c.isThrown(error), c.name);
            QCOMPARE(ErrorBoxText(error), c.boxText);
        }
        QVERIFY2(thrown, c.name);
        QVERIFY(!waits.isWaiting());
    }
}

// While the work runs, the window's thread takes timers, posted events and the window system's
// messages other than input; a click queued meanwhile is taken after the wait, a drop not at all.
void QueryWaitsTest::windowTakesMessagesButNoInputWhileWaiting()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("清空"), &window);
    auto *edit = new QLineEdit(QStringLiteral("1"), &window);
    layout->addWidget(button);
    layout->addWidget(edit);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(button, &QPushButton::clicked);

    QueryWaits waits;
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(20);
    QList<bool> waitingInTimer;
    QTimer::singleShot(100, [&] {
        waitingInTimer << waits.isWaiting();
        DropText(*edit, QStringLiteral("7"));
        QueueClick(window, *button);
        QWindowSystemInterface::handleWindowStateChanged(window.windowHandle(), Qt::WindowMinimized);
    });
    waits.wait([] { QThread::msleep(400); });

    // Nothing took events between the end of the wait and here.
    QCOMPARE(waitingInTimer, QList<bool> { true });
    QVERIFY(ticks > 0);
    QVERIFY(window.isMinimized());
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(edit->text(), QStringLiteral("1"));
    QTRY_COMPARE(clicks.count(), 1);

    DropText(*edit, QStringLiteral("7"));
    QVERIFY(edit->text() != QStringLiteral("1"));
}

QTEST_MAIN(QueryWaitsTest)
#include "QueryWaitsTest.moc"
