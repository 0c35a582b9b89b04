#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// When an appended line must be on the disk: before Append returns, or with the next line that
// must (a line that is cheap to lose, since the run can make it again at no cost).
enum class AppendFlush { Now, WithTheNext };

// An existing file that lines are appended to; a line appended with AppendFlush::Now is on the
// disk before Append returns, with every line before it, so that a lost process or a power cut
// loses at most the line being written and the cheap lines after the last flushed one
// (AppendFilePosix.cpp, AppendFileWindows.cpp). Failures throw FileCreateError or
// StreamWriteError.
class AppendFile
{
public:
    explicit AppendFile(const QString &path);
    ~AppendFile();
    AppendFile(const AppendFile &) = delete;
    AppendFile &operator=(const AppendFile &) = delete;

    void Append(const QByteArray &bytes, AppendFlush flush);

private:
    class Handle;
    std::unique_ptr<Handle> m_handle;
};
