#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// When an appended line must be on the disk: before Append returns, or with the next line that
// must (a line that is cheap to lose, since the run can make it again at no cost).
enum class JournalFlush { Now, WithTheNext };

// An existing file that lines are appended to; a line appended with JournalFlush::Now is on the
// disk before Append returns, with every line before it, so that a lost process or a power cut
// loses at most the line being written and the cheap lines after the last flushed one
// (JournalFilePosix.cpp, JournalFileWindows.cpp). Failures throw FileCreateError or
// StreamWriteError.
class JournalFile
{
public:
    explicit JournalFile(const QString &path);
    ~JournalFile();
    JournalFile(const JournalFile &) = delete;
    JournalFile &operator=(const JournalFile &) = delete;

    void Append(const QByteArray &bytes, JournalFlush flush);

private:
    class Handle;
    std::unique_ptr<Handle> m_handle;
};
