#include "ListQuery.h"

#include "GbkText.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace
{

int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return -1;
}

// Form decoding: "+" is a space, "%XX" the byte XX; a "%" without two hex digits stays itself.
std::string PercentDecoded(const std::string &text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            bytes += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            bytes += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

std::map<std::string, std::string> QueryKeys(const std::string &queryText)
{
    std::map<std::string, std::string> keys;
    std::size_t start = 0;
    while (start <= queryText.size()) {
        const auto end = std::min(queryText.find('&', start), queryText.size());
        const std::string pair = queryText.substr(start, end - start);
        const auto equals = pair.find('=');
        const std::string key = PercentDecoded(pair.substr(0, equals));
        const std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        keys.emplace(key, GbkText::ToUtf8(PercentDecoded(value)));
        start = end + 1;
    }
    return keys;
}

int NumberOr(const std::string &text, int fallback, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return fallback;
    return std::clamp(value, low, high);
}

bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

ListQuery ParseListQuery(const std::string &queryText)
{
    auto keys = QueryKeys(queryText);
    ListQuery query;
    query.softwareName = keys["sql_name"];
    query.registrationNumber = keys["sql_regnum"];
    query.holder = keys["sql_author"];
    query.page = NumberOr(keys["curPage"], 1, 1, 1000000);
    query.count = NumberOr(keys["count"], 40, 1, 1000);
    return query;
}

std::vector<const RegisterSim::Registration *> SelectRegistrations(
    const std::vector<RegisterSim::Registration> &registrations, const ListQuery &query)
{
    std::vector<const RegisterSim::Registration *> selected;
    for (const auto &registration : registrations) {
        if (Contains(registration.number, query.registrationNumber)
            && Contains(registration.fullName, query.softwareName) && Contains(registration.holder, query.holder))
            selected.push_back(&registration);
    }
    return selected;
}
