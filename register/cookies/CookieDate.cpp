#include "register/cookies/CookieDate.h"

#include <QList>
#include <QStringView>
#include <array>

namespace
{

// RFC 6265 5.1.1: delimiter = %x09 / %x20-2F / %x3B-40 / %x5B-60 / %x7B-7E; everything else,
// digits, letters, ":" and the characters above %x7E included, belongs to a date-token.
bool IsDelimiter(char16_t c)
{
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) || (c >= 0x5B && c <= 0x60)
        || (c >= 0x7B && c <= 0x7E);
}

bool IsDigit(QStringView token, qsizetype at)
{
    return at < token.size() && token[at] >= u'0' && token[at] <= u'9';
}

QList<QStringView> DateTokens(QStringView text)
{
    QList<QStringView> tokens;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool delimiter = i == text.size() || IsDelimiter(text[i].unicode());
        if (delimiter && start >= 0) {
            tokens.append(text.mid(start, i - start));
            start = -1;
        } else if (!delimiter && start < 0) {
            start = i;
        }
    }
    return tokens;
}

// Reads minDigits..maxDigits digits from pos that are not followed by a further digit.
std::optional<int> ReadDigits(QStringView token, qsizetype &pos, int minDigits, int maxDigits)
{
    int value = 0;
    int count = 0;
    while (count < maxDigits && IsDigit(token, pos)) {
        value = value * 10 + (token[pos].unicode() - u'0');
        ++pos;
        ++count;
    }
    if (count < minDigits || IsDigit(token, pos))
        return std::nullopt;
    return value;
}

// A token that is a whole number of minDigits..maxDigits digits, possibly followed by a non-digit
// and anything (the "( non-digit *OCTET )" tail of the day-of-month and year rules).
std::optional<int> MatchNumber(QStringView token, int minDigits, int maxDigits)
{
    qsizetype pos = 0;
    return ReadDigits(token, pos, minDigits, maxDigits);
}

struct TimeOfDay {
    int hour;
    int minute;
    int second;
};

// hms-time = time-field ":" time-field ":" time-field, time-field = 1*2DIGIT.
std::optional<TimeOfDay> MatchTime(QStringView token)
{
    std::array<int, 3> fields {};
    qsizetype pos = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0 && (pos >= token.size() || token[pos++] != u':'))
            return std::nullopt;
        const std::optional<int> field = ReadDigits(token, pos, 1, 2);
        if (!field)
            return std::nullopt;
        fields[i] = *field;
    }
    return TimeOfDay { fields[0], fields[1], fields[2] };
}

std::optional<unsigned> MatchMonth(QStringView token)
{
    static const std::array<const char16_t *, 12> names { u"jan", u"feb", u"mar", u"apr", u"may", u"jun", u"jul",
        u"aug", u"sep", u"oct", u"nov", u"dec" };
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (token.startsWith(QStringView(names[i]), Qt::CaseInsensitive))
            return static_cast<unsigned>(i + 1);
    }
    return std::nullopt;
}

struct DateParts {
    std::optional<TimeOfDay> time;
    std::optional<int> dayOfMonth;
    std::optional<unsigned> month;
    std::optional<int> year;
};

// Each token fills the first part, in this order, that it matches and that is not found yet.
void TakeToken(DateParts &parts, QStringView token)
{
    if (!parts.time && (parts.time = MatchTime(token)))
        return;
    if (!parts.dayOfMonth && (parts.dayOfMonth = MatchNumber(token, 1, 2)))
        return;
    if (!parts.month && (parts.month = MatchMonth(token)))
        return;
    if (!parts.year)
        parts.year = MatchNumber(token, 2, 4);
}

int FullYear(int year)
{
    if (year >= 70 && year <= 99)
        return year + 1900;
    if (year >= 0 && year <= 69)
        return year + 2000;
    return year;
}

} // namespace

std::optional<std::chrono::sys_seconds> ParseCookieDate(const QString &text)
{
    DateParts parts;
    for (QStringView token : DateTokens(text))
        TakeToken(parts, token);
    if (!parts.time || !parts.dayOfMonth || !parts.month || !parts.year)
        return std::nullopt;
    const int year = FullYear(*parts.year);
    const TimeOfDay time = *parts.time;
    if (*parts.dayOfMonth < 1 || *parts.dayOfMonth > 31 || year < 1601 || time.hour > 23 || time.minute > 59
        || time.second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date { std::chrono::year { year }, std::chrono::month { *parts.month },
        std::chrono::day { static_cast<unsigned>(*parts.dayOfMonth) } };
    // A day that the month does not have (30 February) fails the whole date.
    if (!date.ok())
        return std::nullopt;
    return std::chrono::sys_days { date } + std::chrono::hours { time.hour } + std::chrono::minutes { time.minute }
    + std::chrono::seconds { time.second };
}
