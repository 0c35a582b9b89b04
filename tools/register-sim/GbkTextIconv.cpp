#include "GbkText.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace
{

class Converter
{
public:
    Converter(const char *to, const char *from)
        : m_handle(iconv_open(to, from))
    {
        // iconv_open(3) tells a failure by (iconv_t)-1.
        if (m_handle == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr)
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_handle); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts the whole input; an invalid or unconvertible sequence is skipped by one byte
    // (or one UTF-8 character) and written as the replacement.
    std::string Convert(const std::string &input, const std::string &replacement, bool skipCharacter)
    {
        std::string output;
        char buffer[4096];
        char *in = const_cast<char *>(input.data());
        size_t inLeft = input.size();
        while (inLeft > 0) {
            char *out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(m_handle, &in, &inLeft, &out, &outLeft);
            output.append(buffer, out - buffer);
            if (result != size_t(-1) || errno == E2BIG)
                continue;
            const size_t skip = skipCharacter ? Utf8Length(static_cast<unsigned char>(*in)) : 1;
            in += std::min(skip, inLeft);
            inLeft -= std::min(skip, inLeft);
            output += replacement;
            iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        }
        return output;
    }

private:
    static size_t Utf8Length(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

    iconv_t m_handle;
};

} // namespace

namespace GbkText
{

std::string FromUtf8(const std::string &utf8)
{
    return Converter("GBK", "UTF-8").Convert(utf8, "?", true);
}

std::string ToUtf8(const std::string &gbk)
{
    return Converter("UTF-8", "GBK").Convert(gbk, "\xEF\xBF\xBD", false);
}

} // namespace GbkText
