#pragma once

#include "base/TallimarError.h"

#include <QString>

// "“%1”是 Windows 的设备名,不能用作文件名": the last segment of a path that Windows reads as a
// device (IsWindowsDeviceName). A file of such a name is either never written (the device takes
// the bytes) or, made through "\\?\", one that Explorer and "del" cannot open, rename or delete.
class DeviceNameError : public TallimarError
{
public:
    explicit DeviceNameError(const QString &path);
};

// Throws DeviceNameError where IsWindowsDeviceName(path); the same rule on every platform, as a
// file saved on Linux may be meant for a Windows share.
void RefuseWindowsDeviceName(const QString &path);
