#include "scans/ScanFiles.h"

#include "base/files/SameFile.h"
#include "scans/ScanJournal.h"
#include "scans/ScanRefusal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

// The full path with the folder's links followed, for a file that may not exist yet.
QString ResolvedPath(const QString &path)
{
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

bool IsOneFile(const QString &written, const QString &kept)
{
    if (QFileInfo::exists(kept))
        return IsSameFile(written, kept);
    const QFileInfo writtenFile(written);
    return ResolvedPath(writtenFile.isSymLink() ? writtenFile.symLinkTarget() : written) == ResolvedPath(kept);
}

} // namespace

QString LockPath(const QString &outputPath)
{
    return outputPath + QStringLiteral(".lock");
}

QString PartialPath(const QString &outputPath)
{
    return outputPath + QStringLiteral(".partial");
}

void RefuseLocalRegisterOutput(const QString &outputPath, const QString &registerPath)
{
    // SQLite keeps a register in WAL mode as three files.
    const QString registerFiles[]
        = { registerPath, registerPath + QStringLiteral("-wal"), registerPath + QStringLiteral("-shm") };
    const QString writtenFiles[]
        = { outputPath, JournalPath(outputPath), LockPath(outputPath), PartialPath(outputPath) };
    for (const QString &written : writtenFiles)
        for (const QString &kept : registerFiles)
            if (IsOneFile(written, kept))
                throw ScanRefusal(QCoreApplication::translate("ScanFiles",
                    "%1 is a file of the local register (%2): writing it would replace the register. "
                    "Choose another output file.")
                                      .arg(QDir::toNativeSeparators(QFileInfo(written).absoluteFilePath()),
                                          QDir::toNativeSeparators(QFileInfo(kept).absoluteFilePath())));
}

void RefuseInputAsOutput(const QString &outputPath, const QString &inputPath)
{
    for (const QString &written :
        { outputPath, JournalPath(outputPath), LockPath(outputPath), PartialPath(outputPath) })
        if (IsOneFile(written, inputPath))
            throw ScanRefusal(QCoreApplication::translate("ScanFiles",
                "%1 is the file this run reads (%2): writing it would replace what it reads. Choose another "
                "output file.")
                                  .arg(QDir::toNativeSeparators(QFileInfo(written).absoluteFilePath()),
                                      QDir::toNativeSeparators(QFileInfo(inputPath).absoluteFilePath())));
}
