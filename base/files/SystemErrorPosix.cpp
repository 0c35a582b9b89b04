#include "base/files/SystemError.h"

#include <cerrno>
#include <cstring>

SystemErrorNumber LastSystemError()
{
    return errno;
}

QString SystemErrorText(SystemErrorNumber errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}
