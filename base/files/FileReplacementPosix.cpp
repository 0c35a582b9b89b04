#include "base/files/FileReplacement.h"
#include "base/files/WriteAll.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// How far a chain of links is followed; the system itself gives up at 40.
constexpr int MaxLinkDepth = 40;
constexpr int MaxTemporaryNameTries = 100;

// The system messages of the failures a file creation meets, as the users' platform words them
// (with its trailing full stop and line break, which the message rule removes).
struct PlatformText {
    int errorNumber;
    const char *text;
};

const PlatformText PlatformTexts[] = {
    { ENOENT, "The system cannot find the path specified.\r\n" },
    { ENOTDIR, "The system cannot find the path specified.\r\n" },
    { EACCES, "Access is denied.\r\n" },
    { EPERM, "Access is denied.\r\n" },
    { EROFS, "Access is denied.\r\n" },
    { EISDIR, "Access is denied.\r\n" },
    { ENOSPC, "There is not enough space on the disk.\r\n" },
    { EDQUOT, "There is not enough space on the disk.\r\n" },
    { EFBIG, "There is not enough space on the disk.\r\n" },
    { ENAMETOOLONG, "The filename or extension is too long.\r\n" },
    { EBUSY, "The process cannot access the file because it is being used by another process.\r\n" },
    { ETXTBSY, "The process cannot access the file because it is being used by another process.\r\n" },
    { EINVAL, "The filename, directory name, or volume label syntax is incorrect.\r\n" },
};

// The file a path names once its links are followed; a link to a missing file names that file.
QString ResolvedTarget(const QString &path)
{
    QString target = QFileInfo(path).absoluteFilePath();
    for (int depth = 0; depth < MaxLinkDepth && QFileInfo(target).isSymLink(); ++depth)
        target = QFileInfo(target).symLinkTarget();
    return target;
}

std::optional<struct stat> Status(const QString &path)
{
    struct stat status {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// The existing file must be one that may be replaced: a regular file with write permission. A
// file that nobody may write is read-only, also for a user whose rights would let him write it.
// A device or pipe is never replaced by a file of ours.
void RefuseUnwritable(const QString &target, const struct stat &status, const QString &shownPath)
{
    if (S_ISDIR(status.st_mode))
        throw FileCreateError(shownPath, EISDIR);
    if (!S_ISREG(status.st_mode))
        throw NotAFileError(shownPath, EACCES);
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw FileCreateError(shownPath, EACCES);
    if (::access(QFile::encodeName(target).constData(), W_OK) != 0)
        throw FileCreateError(shownPath, errno);
}

// The file the path names and its status when it exists, refused unless it may be replaced.
struct Target {
    QString path;
    std::optional<struct stat> status;
};

Target ReplaceableTarget(const QString &path, const QString &shownPath)
{
    Target target { ResolvedTarget(path), std::nullopt };
    target.status = Status(target.path);
    if (target.status)
        RefuseUnwritable(target.path, *target.status, shownPath);
    return target;
}

// The new contents while they are being written; removed again unless they took the old file's place.
class TemporaryFile
{
public:
    TemporaryFile(const QString &target, const QString &shownPath)
    {
        const QFileInfo targetInfo(target);
        for (int attempt = 0; m_descriptor < 0; ++attempt) {
            m_path = targetInfo.absolutePath() + u'/' + targetInfo.fileName() + u'.'
                + QString::number(QRandomGenerator::global()->generate() & 0xffffff, 16) + u'~';
            m_descriptor = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_descriptor < 0 && (errno != EEXIST || attempt + 1 == MaxTemporaryNameTries))
                throw FileCreateError(shownPath, errno);
        }
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        if (!m_committed)
            ::unlink(QFile::encodeName(m_path).constData());
    }

    void WriteAll(const QByteArray &bytes) const { ::WriteAll(m_descriptor, bytes); }

    // The old file's permissions carry over to the file that replaces it.
    void TakePermissions(mode_t mode, const QString &shownPath) const
    {
        if (::fchmod(m_descriptor, mode & 07777) != 0)
            throw FileCreateError(shownPath, errno);
    }

    // Every byte on the disk before the old file goes: a failed flush is a failed write.
    void Close()
    {
        const bool synced = ::fsync(m_descriptor) == 0;
        const bool closed = ::close(m_descriptor) == 0;
        m_descriptor = -1;
        if (!synced || !closed)
            throw StreamWriteError();
    }

    void Replace(const QString &target, const QString &shownPath)
    {
        if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0)
            throw FileCreateError(shownPath, errno);
        m_committed = true;
    }

private:
    QString m_path;
    int m_descriptor = -1;
    bool m_committed = false;
};

} // namespace

QString SystemErrorMessage(SystemErrorNumber errorNumber)
{
    const auto *const known = std::find_if(std::begin(PlatformTexts), std::end(PlatformTexts),
        [errorNumber](const PlatformText &entry) { return entry.errorNumber == errorNumber; });
    return known != std::end(PlatformTexts) ? QString::fromLatin1(known->text) : SystemErrorText(errorNumber);
}

std::optional<QByteArray> ReadFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void CheckReplaceable(const QString &path)
{
    ReplaceableTarget(path, QFileInfo(path).absoluteFilePath());
}

void ReplaceFileInPieces(const QString &path, const std::function<void(const WritePiece &writePiece)> &writeContents)
{
    const QString shownPath = QFileInfo(path).absoluteFilePath();
    const Target target = ReplaceableTarget(path, shownPath);
    TemporaryFile replacement(target.path, shownPath);
    if (target.status)
        replacement.TakePermissions(target.status->st_mode, shownPath);
    writeContents([&replacement](const QByteArray &piece) { replacement.WriteAll(piece); });
    replacement.Close();
    replacement.Replace(target.path, shownPath);
}
