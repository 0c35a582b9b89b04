#include "records/ConsistentRead.h"

#include "records/LocalRegisterFile.h"
#include "base/files/FileStorage.h"
#include "records/Sqlite.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

namespace
{

// What any write of another connection changes: the size or the time of the last change of the
// file (a checkpoint) or of its -wal (a commit, or the -wal begun again).
struct FileStamp {
    qint64 size = -1;
    QDateTime changed;
    qint64 walSize = -1;
    QDateTime walChanged;

    bool operator==(const FileStamp &) const = default;
};

FileStamp StampOf(const QString &path)
{
    const QFileInfo file(FileBehindLinks(path));
    const QFileInfo wal(file.absoluteFilePath() + QStringLiteral("-wal"));
    return { file.size(), file.lastModified(), wal.exists() ? wal.size() : -1,
        wal.exists() ? wal.lastModified() : QDateTime() };
}

} // namespace

qint64 ReadConsistently(const QString &path, const std::function<qint64(qint64 &handedOver)> &read)
{
    // A writer that keeps changing the file for longer than a writer may wait for another one.
    const QDeadlineTimer deadline(LocalRegisterBusyTimeoutMs);
    for (;;) {
        const FileStamp before = StampOf(path);
        qint64 handedOver = 0;
        try {
            return read(handedOver);
        } catch (const SqliteError &error) {
            if (!error.IsDamage())
                throw;
            if (StampOf(path) == before)
                std::throw_with_nested(TallimarError(LocalRegisterFailureMessage(path, error)));
            if (handedOver > 0 || deadline.hasExpired())
                std::throw_with_nested(TallimarError(QCoreApplication::translate("ConsistentRead",
                    "The local register %1 was being written by another program while it was read; try again.")
                                                         .arg(QDir::toNativeSeparators(path))));
        }
    }
}
