#pragma once

#include <string>

// The register service speaks GBK. The simulator converts with the system's converter (the C
// library's iconv; Windows' code page 936), so that it shares no code with the converters of the
// program it serves.
namespace GbkText
{

// UTF-8 text to GBK bytes; a character that GBK lacks becomes "?".
std::string FromUtf8(const std::string &utf8);

// GBK bytes to UTF-8 text; a byte sequence that GBK does not define becomes U+FFFD.
std::string ToUtf8(const std::string &gbk);

} // namespace GbkText
