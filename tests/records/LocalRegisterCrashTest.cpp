// A process killed while it records pages: the register it leaves passes SQLite's integrity check,
// and every page it had recorded (its transaction committed) is found.

#include "LocalRegisterTestData.h"
#include "records/LocalRegister.h"
#include "records/Sqlite.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

using LocalRegisterTestData::LocalRegisterFolder;

// The last page the child reports as recorded, once it has reported at least `pages`.
int LastRecordedPage(QProcess &child, int pages)
{
    int last = 0;
    QDeadlineTimer deadline(std::chrono::minutes(2));
    while (last < pages && !deadline.hasExpired()) {
        if (!child.canReadLine() && !child.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (child.canReadLine())
            last = child.readLine().trimmed().toInt();
    }
    return last;
}

TEST(LocalRegisterCrash, KilledWriterLeavesEveryRecordedPage)
{
    LocalRegisterFolder folder;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(TALLIMAR_REGISTER_WRITER), { folder.Path() });
    ASSERT_TRUE(child.waitForStarted());
    int recorded = LastRecordedPage(child, 60);
    ASSERT_GE(recorded, 60) << "the child recorded too few pages";
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    // Lines written between the last read and the kill name pages that were committed too.
    while (child.canReadLine())
        recorded = child.readLine().trimmed().toInt();

    {
        SqliteDatabase database(folder.Path(), SQLITE_OPEN_READWRITE);
        EXPECT_EQ(database.TextOf("PRAGMA integrity_check"), QStringLiteral("ok"));
    }
    LocalRegister localRegister(folder.Path(), LocalRegisterAccess::Search);
    EXPECT_GE(localRegister.Summary().registrations, recorded);
    for (int running = 1; running <= recorded; ++running) {
        const QString number = QStringLiteral("2013SR0%1").arg(running, 6, 10, QChar(u'0'));
        ASSERT_TRUE(localRegister.KnownNumber(QStringLiteral("http://127.0.0.1:18080"), number)) << running;
        const qint64 found = localRegister.Search({ .holder = QStringLiteral("星河数据科技有限公司%1（").arg(running) },
            [&](const Registration &registration) { EXPECT_EQ(registration.number, number); });
        ASSERT_EQ(found, 1) << running;
    }
}

} // namespace
