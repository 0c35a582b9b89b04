#include "base/files/DeviceNameError.h"

#include "base/files/DeviceName.h"

#include <algorithm>

namespace
{

QString FileName(const QString &path)
{
    return path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
}

} // namespace

DeviceNameError::DeviceNameError(const QString &path)
    : TallimarError(QStringLiteral("“%1”是 Windows 的设备名,不能用作文件名").arg(FileName(path)))
{
}

void RefuseWindowsDeviceName(const QString &path)
{
    if (IsWindowsDeviceName(path))
        throw DeviceNameError(path);
}
