#include "base/files/ExtendedLengthPath.h"
#include "base/files/FileReplacement.h"
#include "base/files/SystemFileCalls.h"
#include "base/files/WriteAll.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <windows.h>

namespace
{

// How far a chain of symbolic links is followed; the system itself gives up at 63.
constexpr int MaxLinkDepth = 63;
constexpr int MaxTemporaryNameTries = 100;

const wchar_t *Wide(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

// The file a path names once its symbolic links are followed, in the system's notation. A
// shortcut (.lnk) is a file of its own for the system's file calls, and so it is here.
QString ResolvedTarget(const QString &path)
{
    QString target = QFileInfo(path).absoluteFilePath();
    for (int depth = 0; depth < MaxLinkDepth && QFileInfo(target).isSymbolicLink(); ++depth)
        target = QFileInfo(target).symLinkTarget();
    return QDir::toNativeSeparators(target);
}

// A name beside the target that no file has yet: target.xxxxxx~.
QString UnusedNameBeside(const QString &target)
{
    QString name;
    for (int attempt = 0; attempt < MaxTemporaryNameTries; ++attempt) {
        name = target + u'.' + QString::number(QRandomGenerator::global()->generate() & 0xffffff, 16) + u'~';
        if (!SystemFileCalls().Exists(name))
            break;
    }
    return name;
}

// A handle that is closed on every way out.
class FileHandle
{
public:
    explicit FileHandle(HANDLE handle)
        : m_handle(handle)
    {
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle() { Close(); }

    void Reset(HANDLE handle)
    {
        Close();
        m_handle = handle;
    }
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    bool Close()
    {
        const bool closed = !IsOpen() || CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

// The existing file must be one the export may replace, refused with the system's own errors:
// a folder or a read-only file ("Access is denied"), a file another program holds open ("being
// used by another process"), a file this user may not write. The test open asks for what the
// export's own creation asks: reading and writing, no sharing. A program that holds the file for
// a moment only (an indexer, a virus scanner) is waited for.
void RefuseUnwritable(const QString &target, DWORD attributes, const QString &shownPath)
{
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
        throw FileCreateError(shownPath, ERROR_ACCESS_DENIED);
    FileHandle file(INVALID_HANDLE_VALUE);
    const SystemErrorNumber error = ReplacementCommit::RetryWhileBusy(SystemFileCalls(), [&] {
        file.Reset(CreateFileW(
            Wide(target), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return file.IsOpen() ? ReplacementCommit::SystemError::None : static_cast<SystemErrorNumber>(GetLastError());
    });
    if (error != ReplacementCommit::SystemError::None)
        throw FileCreateError(shownPath, error);
    // Devices, consoles and pipes are no files to replace.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        throw NotAFileError(shownPath, ERROR_ACCESS_DENIED);
}

// The file the path names, in the extended-length form, and its attributes when it exists, refused
// unless it may be replaced.
struct Target {
    QString path;
    DWORD attributes = INVALID_FILE_ATTRIBUTES;

    bool Exists() const { return attributes != INVALID_FILE_ATTRIBUTES; }
};

Target ReplaceableTarget(const QString &path, const QString &shownPath)
{
    Target target { ExtendedLengthPath(ResolvedTarget(path)) };
    target.attributes = GetFileAttributesW(Wide(target.path));
    if (target.Exists())
        RefuseUnwritable(target.path, target.attributes, shownPath);
    return target;
}

// The new contents while they are being written; removed again unless they were handed over to
// the commit, which decides what becomes of them.
class TemporaryFile
{
public:
    TemporaryFile(const QString &target, const QString &shownPath)
    {
        for (int attempt = 0; !m_file.IsOpen(); ++attempt) {
            m_path = target + u'.' + QString::number(QRandomGenerator::global()->generate() & 0xffffff, 16) + u'~';
            // Write-through: the bytes are on the disk when the last write returns.
            m_file.Reset(CreateFileW(Wide(m_path), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
            const DWORD error = GetLastError();
            if (!m_file.IsOpen() && (error != ERROR_FILE_EXISTS || attempt + 1 == MaxTemporaryNameTries))
                throw FileCreateError(shownPath, static_cast<SystemErrorNumber>(error));
        }
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        m_file.Close();
        if (!m_handedOver)
            ReplacementCommit::RetryWhileBusy(SystemFileCalls(), [this] { return SystemFileCalls().Delete(m_path); });
    }

    void WriteAll(const QByteArray &bytes) { ::WriteAll(reinterpret_cast<NativeFile>(m_file.Get()), bytes); }

    // The old file's hidden, system and not-indexed attributes carry over to the file that replaces
    // it; set here before the swap, they do not depend on the replacing call to copy them. The
    // archive attribute is set whatever the old file had: the contents are new.
    void TakeAttributes(DWORD attributes, const QString &shownPath)
    {
        constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        if (!SetFileAttributesW(Wide(m_path), (attributes & Kept) | FILE_ATTRIBUTE_ARCHIVE))
            throw FileCreateError(shownPath, static_cast<SystemErrorNumber>(GetLastError()));
    }

    // Every byte on the disk before the old file goes: a failed flush is a failed write.
    void Close()
    {
        const bool flushed = FlushFileBuffers(m_file.Get());
        const bool closed = m_file.Close();
        if (!flushed || !closed)
            throw StreamWriteError();
    }

    // From here on the commit answers for the file, also when it fails.
    const QString &HandOver()
    {
        m_handedOver = true;
        return m_path;
    }

private:
    QString m_path;
    FileHandle m_file { INVALID_HANDLE_VALUE };
    bool m_handedOver = false;
};

// ReplaceFileW gives the new file the old one's attributes, a cleared archive attribute among
// them; a file with new contents is marked for the next backup. The bytes are in place by now:
// a mark that cannot be set leaves a saved file all the same.
void MarkChanged(const QString &target)
{
    const DWORD attributes = GetFileAttributesW(Wide(target));
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_ARCHIVE))
        SetFileAttributesW(Wide(target), (attributes & ~FILE_ATTRIBUTE_NORMAL) | FILE_ATTRIBUTE_ARCHIVE);
}

} // namespace

// The system's text in the user's language; an error the system has no text for has an empty one.
QString SystemErrorMessage(SystemErrorNumber errorNumber)
{
    return SystemErrorText(errorNumber);
}

// Read with every kind of sharing, as the system's profile calls read, and waited for while
// another program holds the file without sharing.
std::optional<QByteArray> ReadFileBytes(const QString &path)
{
    const QString source = ExtendedLengthPath(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    // A folder refuses a file's open with "Access is denied", which is no one's brief open.
    const DWORD attributes = GetFileAttributesW(Wide(source));
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    FileHandle file(INVALID_HANDLE_VALUE);
    const SystemErrorNumber error = ReplacementCommit::RetryWhileBusy(SystemFileCalls(), [&] {
        file.Reset(CreateFileW(Wide(source), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return file.IsOpen() ? ReplacementCommit::SystemError::None : static_cast<SystemErrorNumber>(GetLastError());
    });
    if (error != ReplacementCommit::SystemError::None || GetFileType(file.Get()) != FILE_TYPE_DISK)
        return std::nullopt;
    QByteArray bytes;
    char buffer[65536];
    for (DWORD read = 0;; bytes.append(buffer, static_cast<qsizetype>(read))) {
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr))
            return std::nullopt;
        if (read == 0)
            return bytes;
    }
}

// Every system call takes the extended-length form of the paths, so that a file deep in a folder
// tree (beyond MAX_PATH) is written as any other.
void CheckReplaceable(const QString &path)
{
    ReplaceableTarget(path, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

void ReplaceFileInPieces(const QString &path, const std::function<void(const WritePiece &writePiece)> &writeContents)
{
    const QString shownPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const Target target = ReplaceableTarget(path, shownPath);
    TemporaryFile replacement(target.path, shownPath);
    writeContents([&replacement](const QByteArray &piece) { replacement.WriteAll(piece); });
    replacement.Close();
    if (target.Exists())
        replacement.TakeAttributes(target.attributes, shownPath);
    const ReplacementCommit::Names names { target.path, replacement.HandOver(), UnusedNameBeside(target.path) };
    ReplacementCommit::Commit(SystemFileCalls(), names, target.Exists(), shownPath);
    MarkChanged(target.path);
}
