#include "records/RegistrationImport.h"

#include "base/TallimarError.h"
#include "records/LocalRegister.h"
#include "base/files/FileStorage.h"
#include "records/RegistrationLines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace
{

[[noreturn]] void RefuseImport(const QString &failure)
{
    throw TallimarError(QCoreApplication::translate("LocalRegister", "%1. Nothing was imported.").arg(failure));
}

void OpenLines(QFile &file, const QString &path, const QString &shown)
{
    const bool opened
        = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened)
        RefuseImport(
            QCoreApplication::translate("LocalRegister", "%1 could not be read: %2").arg(shown, file.errorString()));
}

// A stream cannot be read twice: it is copied whole to a file of its own first.
void Spool(QIODevice &stream, QTemporaryFile &spool, const QString &shown)
{
    if (!spool.open())
        RefuseImport(
            QCoreApplication::translate("LocalRegister", "%1 could not be read: %2").arg(shown, spool.errorString()));
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = stream.read(chunk.data(), chunk.size());
        if (read < 0)
            RefuseImport(QCoreApplication::translate("LocalRegister", "%1 could not be read: %2")
                             .arg(shown, stream.errorString()));
        // A read of a pipe waits for bytes, and gives none only at its end.
        if (read == 0)
            break;
        if (spool.write(chunk.constData(), read) != read)
            RefuseImport(QCoreApplication::translate("LocalRegister", "%1 could not be read: %2")
                             .arg(shown, spool.errorString()));
    }
    if (!spool.flush() || !spool.seek(0))
        RefuseImport(
            QCoreApplication::translate("LocalRegister", "%1 could not be read: %2").arg(shown, spool.errorString()));
}

} // namespace

QString StandardInputName()
{
    return QCoreApplication::translate("LocalRegister", "standard input");
}

qint64 ImportRegistrations(const QString &registerPath, const QString &jsonLinesPath)
{
    return ImportRegistrationsTallied(registerPath, jsonLinesPath).Lines();
}

ImportTally ImportRegistrationsTallied(const QString &registerPath, const QString &jsonLinesPath)
{
    const QString shown
        = jsonLinesPath == QLatin1String("-") ? StandardInputName() : QDir::toNativeSeparators(jsonLinesPath);
    QFile file(jsonLinesPath);
    OpenLines(file, jsonLinesPath, shown);
    QTemporaryFile spool;
    QIODevice *lines = &file;
    if (file.isSequential()) {
        Spool(file, spool, shown);
        lines = &spool;
    }
    if (!QFileInfo::exists(FileBehindLinks(registerPath))) {
        if (const std::optional<ImportTally> tally = LocalRegister::ImportIntoNew(registerPath, *lines, shown))
            return *tally;
        // Another program created the register meanwhile: the lines are merged into it.
        if (!lines->seek(0))
            RefuseImport(QCoreApplication::translate("LocalRegister", "%1 could not be read: %2")
                             .arg(shown, lines->errorString()));
    }
    return LocalRegister(registerPath, LocalRegisterAccess::Record).ImportTallied(*lines, shown);
}
