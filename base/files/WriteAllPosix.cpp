#include "base/files/FileReplacement.h"
#include "base/files/WriteAll.h"

#include <cerrno>
#include <unistd.h>

void WriteAll(NativeFile file, const QByteArray &bytes)
{
    const int descriptor = static_cast<int>(file);
    const char *next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw StreamWriteError(errno);
        if (written == 0)
            throw StreamWriteError(EIO);
        next += written;
        left -= written;
    }
}
