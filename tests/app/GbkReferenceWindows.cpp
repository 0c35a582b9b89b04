#include "GbkReference.h"

#include <windows.h>

// No best fit: a character GBK lacks is not turned into a look-alike, it makes the text unfit.
QByteArray Gbk(const QString &text)
{
    constexpr UINT Gbk936 = 936;
    if (text.isEmpty())
        return {};
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int size = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(Gbk936, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault)
        return {};
    QByteArray bytes(length, '\0');
    WideCharToMultiByte(Gbk936, WC_NO_BEST_FIT_CHARS, wide, size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}
