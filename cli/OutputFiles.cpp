#include "cli/OutputFiles.h"

#include "store/ExtendedLengthPath.h"

QString LockPath(const QString &outputPath)
{
    return outputPath + QStringLiteral(".lock");
}

QString PartialPath(const QString &outputPath)
{
    return outputPath + QStringLiteral(".partial");
}

QString WindowsCallPath(const QString &fullPath)
{
    return ExtendedLengthPath(QString(fullPath).replace(u'/', u'\\'));
}
