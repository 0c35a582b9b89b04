#include "base/files/FileReplacement.h"

FileCreateError::FileCreateError(const QString &path, SystemErrorNumber errorNumber)
    : TallimarError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, PlatformErrorText(errorNumber)))
{
}

StreamWriteError::StreamWriteError(SystemErrorNumber errorNumber)
    : TallimarError(QStringLiteral("Stream write error"))
    , m_errorNumber(errorNumber)
{
}

QString PlatformErrorText(SystemErrorNumber errorNumber)
{
    QString text = SystemErrorMessage(errorNumber);
    while (!text.isEmpty() && (text.back() <= u' ' || text.back() == u'.'))
        text.chop(1);
    return text;
}

void ReplaceFileBytes(const QString &path, const QByteArray &bytes)
{
    ReplaceFileInPieces(path, [&bytes](const WritePiece &writePiece) { writePiece(bytes); });
}
