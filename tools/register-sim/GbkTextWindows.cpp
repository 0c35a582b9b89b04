#include "GbkText.h"

#include <stdexcept>
#include <windows.h>

// Windows knows GBK as code page 936 and converts it itself.
namespace
{

constexpr UINT Gbk = 936;

std::wstring Widen(const std::string &bytes, UINT codePage)
{
    if (bytes.empty())
        return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0)
        throw std::runtime_error("MultiByteToWideChar cannot convert from code page " + std::to_string(codePage));
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
    return text;
}

std::string Narrow(const std::wstring &text, UINT codePage)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // No best fit: a character GBK lacks becomes the default character "?", as iconv's
    // replacement does on the other platforms.
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int length = WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        throw std::runtime_error("WideCharToMultiByte cannot convert to code page " + std::to_string(codePage));
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

} // namespace

namespace GbkText
{

std::string FromUtf8(const std::string &utf8)
{
    return Narrow(Widen(utf8, CP_UTF8), Gbk);
}

std::string ToUtf8(const std::string &gbk)
{
    return Narrow(Widen(gbk, Gbk), CP_UTF8);
}

} // namespace GbkText
