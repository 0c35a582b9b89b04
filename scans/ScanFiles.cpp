#include "scans/ScanFiles.h"

QString LockPath(const QString &outputPath)
{
    return outputPath + QStringLiteral(".lock");
}

QString PartialPath(const QString &outputPath)
{
    return outputPath + QStringLiteral(".partial");
}
