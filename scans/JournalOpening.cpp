#include "scans/JournalOpening.h"

#include "base/files/FileEntries.h"
#include "base/files/FileReplacement.h"
#include "scans/ScanRefusal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

QString ShownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

std::unique_ptr<AppendFile> OpenJournal(const QString &path, bool resume, const QByteArray &header,
    const std::function<JournalLinesRead(const QByteArray &bytes)> &read, const JournalNotes &notes,
    const std::function<void(const QString &)> &note)
{
    const bool exists = FileExists(path);
    if (exists && !resume)
        throw ScanRefusal(notes.unfinished.arg(ShownPath(path)));
    if (exists) {
        const std::optional<QByteArray> bytes = ReadFileBytes(path);
        if (!bytes)
            throw TallimarError(
                QCoreApplication::translate("ScanJournal", "Cannot read the journal %1.").arg(ShownPath(path)));
        const JournalLinesRead lines = read(*bytes);
        if (lines.cutLineDropped) {
            note(notes.cutLine);
            ReplaceFileBytes(path, bytes->first(lines.validBytes));
        }
    } else {
        if (resume)
            note(notes.none.arg(ShownPath(path)));
        ReplaceFileBytes(path, header);
    }
    return std::make_unique<AppendFile>(path);
}
