#pragma once

#include <QString>
#include <chrono>
#include <optional>

// RFC 6265 5.1.1: the time a cookie-date names (always UTC), or nothing when the text is not a
// date the algorithm accepts, in which case the Expires attribute that carried it is ignored.
std::optional<std::chrono::sys_seconds> ParseCookieDate(const QString &text);
