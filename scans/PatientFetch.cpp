#include "scans/PatientFetch.h"

#include "register/FetchFailure.h"

#include <QCoreApplication>
#include <exception>

namespace
{

// The texts of the fetches in the user's language (tallimar-cli_*.ts); the failure's own text, the
// client's or the system's, stays as it is.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PatientFetch)
};

QString WaitText(std::chrono::milliseconds wait)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait).count();
    if (seconds >= 60 && seconds % 60 == 0)
        return Text::tr("%1 min").arg(seconds / 60);
    if (seconds >= 1)
        return Text::tr("%1 s").arg(seconds);
    return Text::tr("%1 ms").arg(wait.count());
}

bool IsTriedAgain(const std::exception &error)
{
    return IsTransientFetchFailure(error) || dynamic_cast<const CutShortBodyError *>(&error);
}

QString FailureText(const std::exception &error)
{
    const auto *tallimarError = dynamic_cast<const TallimarError *>(&error);
    return tallimarError ? tallimarError->Message() : QString::fromUtf8(error.what());
}

} // namespace

std::vector<std::chrono::milliseconds> DefaultRetryWaits()
{
    using namespace std::chrono_literals;
    return { 5s, 30s, 2min };
}

PageFetchError::PageFetchError(const QString &what, const QString &failureText)
    : TallimarError(Text::tr("Fetching %1 failed: %2").arg(what, OneLine(failureText)))
{
}

CutShortBodyError::CutShortBodyError()
    : TallimarError(Text::tr("The reply's body ended before the length its head declared."))
{
}

QString OneLine(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return line;
}

std::optional<QString> FetchPatiently(PageFetcher &pages, const QString &address, const QString &what,
    const std::vector<std::chrono::milliseconds> &retryWaits, const InterruptibleWait &wait,
    const std::function<void(const QString &)> &note)
{
    for (std::size_t retry = 0;; ++retry) {
        try {
            FetchedPage page = pages.FetchPage(address);
            if (page.bodyCutShort)
                throw CutShortBodyError();
            return std::move(page.text);
        } catch (const std::exception &error) {
            if (!IsTriedAgain(error) || retry == retryWaits.size())
                std::throw_with_nested(PageFetchError(what, FailureText(error)));
            note(Text::tr("Fetching %1 failed: %2; trying again in %3 (retry %4 of %5).")
                     .arg(what, OneLine(FailureText(error)), WaitText(retryWaits[retry]))
                     .arg(retry + 1)
                     .arg(retryWaits.size()));
        }
        if (!wait(retryWaits[retry]))
            return std::nullopt;
    }
}
