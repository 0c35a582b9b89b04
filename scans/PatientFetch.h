#pragma once

#include "base/TallimarError.h"
#include "register/PageFetcher.h"

#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

// Waits the time, or less when the user asks to stop; false when cut short.
using InterruptibleWait = std::function<bool(std::chrono::milliseconds)>;

// The waits before the tries after a transient failure: 5 s, 30 s, 2 min.
std::vector<std::chrono::milliseconds> DefaultRetryWaits();

// A page that could not be fetched: "Fetching %1 failed: %2", the thing fetched and the failure's
// text on one line. The failure is kept as the cause.
class PageFetchError : public TallimarError
{
public:
    PageFetchError(const QString &what, const QString &failureText);
};

// A reply whose body ended before the length its head declared: the service closed the connection
// early, and what came is no whole page. Tried again as a reset connection is.
class CutShortBodyError : public TallimarError
{
public:
    CutShortBodyError();
};

// The failure's text on one line: the client's "\r\n" inside a socket error's text becomes a blank.
QString OneLine(const QString &text);

// The page at the address. A transient failure (IsTransientFetchFailure, or a body cut short) is
// tried again after each
// of the waits in turn, every retry told through note; an HTTP error status or any other failure
// is not. Nothing when the user asks to stop during a wait. Throws PageFetchError, with the last
// failure nested, once the tries are spent or the failure is not transient; `what` names the page
// in messages.
std::optional<QString> FetchPatiently(PageFetcher &pages, const QString &address, const QString &what,
    const std::vector<std::chrono::milliseconds> &retryWaits, const InterruptibleWait &wait,
    const std::function<void(const QString &)> &note);
