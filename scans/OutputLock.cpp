#include "scans/OutputLock.h"

#include "base/files/FileLock.h"
#include "scans/ScanFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

// The texts of the lock in the user's language (tallimar-cli_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(OutputLock)
};

QString ShownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

OutputLockHeldError::OutputLockHeldError(const QString &outputPath)
    : ScanRefusal(
        Text::tr("Another run is writing %1 (it holds %2). Wait until it ends, or choose another output file.")
            .arg(ShownPath(outputPath), ShownPath(LockPath(outputPath))))
{
}

OutputLock::OutputLock(const QString &outputPath)
    : m_lock(FileLock::Take(LockPath(outputPath)))
{
    if (!m_lock)
        throw OutputLockHeldError(outputPath);
}

OutputLock::~OutputLock() = default;
