#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <optional>

// One Set-Cookie header value read by the rules of RFC 6265 5.2. The attributes hold what the
// last valid occurrence of each gave; the cookie store turns them into a cookie (5.3).
struct SetCookie {
    QString name;
    QString value;
    std::optional<std::chrono::sys_seconds> expires;
    // Seconds from now; zero and below mean "already expired". Very large values are capped.
    std::optional<qint64> maxAge;
    // Without its leading "." and lower-cased; an empty Domain attribute is ignored.
    std::optional<QString> domain;
    // Absent also when the last Path attribute did not begin with "/": the default-path applies.
    std::optional<QString> path;
    bool secure = false;
    bool httpOnly = false;
    // RFC 6265 6.1: the size of the cookie, the sum of the lengths of its name, its value and its
    // attributes (each as it stands between the ";" separators, white space around it not
    // counted), one character per byte of the reply head.
    qsizetype size = 0;
};

// RFC 6265 5.2: the cookie of a Set-Cookie header value, or nothing when the value must be ignored
// (no "=" in its first pair, or an empty name).
std::optional<SetCookie> ParseSetCookie(const QString &setCookieValue);
