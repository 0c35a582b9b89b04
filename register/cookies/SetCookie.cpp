#include "register/cookies/SetCookie.h"

#include "register/cookies/CookieDate.h"

#include <QList>
#include <QStringView>
#include <algorithm>

namespace
{

// Max-Age values are capped here; the store caps the expiry again at the latest time it can hold.
constexpr qint64 MaxAgeCap = Q_INT64_C(1) << 40;

// RFC 6265 5.2 removes leading and trailing WSP (space and horizontal tab) only.
QStringView TrimWsp(QStringView text)
{
    auto isWsp = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWsp(text[begin]))
        ++begin;
    while (end > begin && isWsp(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// A header field value cannot hold NUL, CR or LF; the value ends at the first of them, so that none
// of them can ever reach the Cookie line of a later request.
QStringView UpToLineBreakOrNul(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\0' || text[i] == u'\r' || text[i] == u'\n')
            return text.first(i);
    }
    return text;
}

// RFC 6265 5.2.2: an optional "-" and digits only, otherwise the attribute is ignored.
std::optional<qint64> ParseMaxAge(QStringView value)
{
    const bool negative = value.startsWith(u'-');
    const QStringView digits = negative ? value.sliced(1) : value;
    if (digits.isEmpty())
        return std::nullopt;
    qint64 seconds = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        seconds = std::min(seconds * 10 + (c.unicode() - u'0'), MaxAgeCap);
    }
    return negative ? -seconds : seconds;
}

void ApplyAttribute(SetCookie &cookie, QStringView name, QStringView value)
{
    if (name.compare(u"Expires", Qt::CaseInsensitive) == 0) {
        if (const auto expires = ParseCookieDate(value.toString()))
            cookie.expires = expires;
    } else if (name.compare(u"Max-Age", Qt::CaseInsensitive) == 0) {
        if (const auto maxAge = ParseMaxAge(value))
            cookie.maxAge = maxAge;
    } else if (name.compare(u"Domain", Qt::CaseInsensitive) == 0) {
        // RFC 6265 5.2.3: an empty Domain SHOULD be ignored entirely.
        if (!value.isEmpty())
            cookie.domain = (value.startsWith(u'.') ? value.sliced(1) : value).toString().toLower();
    } else if (name.compare(u"Path", Qt::CaseInsensitive) == 0) {
        cookie.path = value.startsWith(u'/') ? std::optional<QString>(value.toString()) : std::nullopt;
    } else if (name.compare(u"Secure", Qt::CaseInsensitive) == 0) {
        cookie.secure = true;
    } else if (name.compare(u"HttpOnly", Qt::CaseInsensitive) == 0) {
        cookie.httpOnly = true;
    }
}

// RFC 6265 5.2 steps for the unparsed-attributes: each ";"-separated cookie-av in turn.
void ApplyAttributes(SetCookie &cookie, QStringView attributes)
{
    for (QStringView attribute : attributes.split(u';')) {
        cookie.size += TrimWsp(attribute).size();
        const qsizetype equals = attribute.indexOf(u'=');
        const QStringView name = equals < 0 ? attribute : attribute.first(equals);
        const QStringView value = equals < 0 ? QStringView() : attribute.sliced(equals + 1);
        ApplyAttribute(cookie, TrimWsp(name), TrimWsp(value));
    }
}

} // namespace

std::optional<SetCookie> ParseSetCookie(const QString &setCookieValue)
{
    const QStringView text = UpToLineBreakOrNul(setCookieValue);
    const qsizetype semicolon = text.indexOf(u';');
    const QStringView pair = semicolon < 0 ? text : text.first(semicolon);
    const qsizetype equals = pair.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    SetCookie cookie;
    cookie.name = TrimWsp(pair.first(equals)).toString();
    cookie.value = TrimWsp(pair.sliced(equals + 1)).toString();
    if (cookie.name.isEmpty())
        return std::nullopt;
    cookie.size = cookie.name.size() + cookie.value.size();
    if (semicolon >= 0)
        ApplyAttributes(cookie, text.sliced(semicolon + 1));
    return cookie;
}
