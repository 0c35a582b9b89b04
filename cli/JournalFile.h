#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// An existing file that lines are appended to, each on the disk before Append returns, so that a
// lost process or a power cut loses at most the line being written (JournalFilePosix.cpp,
// JournalFileWindows.cpp). Failures throw FileCreateError or StreamWriteError.
class JournalFile
{
public:
    explicit JournalFile(const QString &path);
    ~JournalFile();
    JournalFile(const JournalFile &) = delete;
    JournalFile &operator=(const JournalFile &) = delete;

    void Append(const QByteArray &bytes);

private:
    class Handle;
    std::unique_ptr<Handle> m_handle;
};
