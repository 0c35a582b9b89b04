// The window's reads on their own thread: a new search interrupts the read running and drops the
// ones waiting; what an older search's read gives never arrives.
#include "localregister/SearchRunner.h"

#include "FilledRegister.h"

#include <QtTest>
#include <atomic>
#include <utility>

class SearchRunnerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(!FilledRegister::Path().isEmpty(), "the register could not be recorded"); }

    // A read that counts without end, until SQLite is interrupted: only the new search ends it, and
    // the new search's count arrives. Were it not interrupted, the thread would never take the next.
    void newSearchInterruptsTheRunningRead()
    {
        SearchRunner runner;
        runner.SetRegister(std::make_unique<LocalRegister>(FilledRegister::Path(), LocalRegisterAccess::Search));
        std::atomic<bool> running = false;
        bool oldDelivered = false;
        runner.Read<qint64>(
            [&](LocalRegister &local) -> qint64 {
                running = true;
                for (;;)
                    local.Count({ QStringLiteral("北京") });
            },
            [&](const qint64 &) { oldDelivered = true; });
        QTRY_VERIFY(running);
        bool waitingRan = false;
        runner.Read<qint64>(
            [&](LocalRegister &) {
                waitingRan = true;
                return qint64(0);
            },
            [](const qint64 &) {});
        runner.BeginSearch();
        std::optional<qint64> count;
        runner.Read<qint64>(
            [](LocalRegister &local) { return local.Count({}); }, [&](const qint64 &counted) { count = counted; });
        QTRY_VERIFY(count.has_value());
        LocalRegister local(FilledRegister::Path(), LocalRegisterAccess::Search);
        QCOMPARE(*count, local.Count({}));
        QVERIFY(!waitingRan);
        QVERIFY(!oldDelivered);
    }

    // A read that finished just before a new search began: its result is not delivered.
    void resultOfAnOlderSearchIsDropped()
    {
        SearchRunner runner;
        runner.SetRegister(std::make_unique<LocalRegister>(FilledRegister::Path(), LocalRegisterAccess::Search));
        std::atomic<bool> finished = false;
        bool delivered = false;
        runner.Read<qint64>(
            [&](LocalRegister &local) {
                const qint64 count = local.Count({});
                finished = true;
                return count;
            },
            [&](const qint64 &) { delivered = true; });
        // The result is queued for this thread, which has not taken it yet.
        while (!finished)
            QThread::yieldCurrentThread();
        runner.BeginSearch();
        bool laterDelivered = false;
        runner.Read<qint64>([](LocalRegister &) { return qint64(1); }, [&](const qint64 &) { laterDelivered = true; });
        QTRY_VERIFY(laterDelivered);
        QVERIFY(!delivered);
    }

    // A failure other than an interruption reaches the window's one handler.
    void failureIsPassedOn()
    {
        SearchRunner runner;
        runner.SetRegister(std::make_unique<LocalRegister>(FilledRegister::Path(), LocalRegisterAccess::Search));
        QString message;
        connect(&runner, &SearchRunner::failed, this, [&](std::exception_ptr failure) {
            try {
                std::rethrow_exception(std::move(failure));
            } catch (const TallimarError &error) {
                message = error.Message();
            }
        });
        runner.Read<qint64>([](LocalRegister &) -> qint64 { throw TallimarError(QStringLiteral("the disk went")); },
            [](const qint64 &) {});
        QTRY_COMPARE(message, QStringLiteral("the disk went"));
    }
};

QTEST_GUILESS_MAIN(SearchRunnerTest)
#include "SearchRunnerTest.moc"
