#include "cli/OutputLock.h"

#include "cli/OutputFiles.h"

#include <QDir>
#include <QFileInfo>

namespace
{

QString ShownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

OutputLockHeldError::OutputLockHeldError(const QString &outputPath)
    : UsageError(
        QStringLiteral("Another run is writing %1 (it holds %2). Wait until it ends, or choose another output file.")
            .arg(ShownPath(outputPath), ShownPath(LockPath(outputPath))))
{
}
