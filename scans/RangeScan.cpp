#include "scans/RangeScan.h"

#include "register/RegisterAddress.h"
#include "scans/ResultPage.h"

#include <QCoreApplication>
#include <algorithm>

qint64 KeptCount(const std::vector<PageRecord> &pages)
{
    return std::count_if(pages.begin(), pages.end(),
        [](const PageRecord &page) { return page.listedText && IsKeptEntry(*page.listedText); });
}

qint64 EntryCount(const std::vector<PageRecord> &pages, bool allListed)
{
    if (!allListed)
        return KeptCount(pages);
    return std::count_if(
        pages.begin(), pages.end(), [](const PageRecord &page) { return page.listedText.has_value(); });
}

qint64 TrailingEmptyPages(const std::vector<PageRecord> &pages)
{
    const auto lastListed = std::find_if(
        pages.rbegin(), pages.rend(), [](const PageRecord &page) { return page.listedText.has_value(); });
    return qint64(lastListed - pages.rbegin());
}

namespace
{

// The texts of the scan in the user's language (tallimar-cli_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RangeScan)
};

// A page is an answer of the register only when it is its whole result page, and it listed nothing
// only when its table says so; anything else would be kept for ever as a number that lists nothing.
bool IsRecordedAnswer(const PageRecord &record, const QString &page)
{
    return IsWholeResultPage(page) && (record.listedText || IsResultPageListingNothing(page));
}

bool GapReached(const RangeScanRun &run, const std::vector<PageRecord> &pages)
{
    return run.stopAfterEmptyPages && TrailingEmptyPages(pages) >= *run.stopAfterEmptyPages;
}

void FinishPage(
    const RangeScanRun &run, std::vector<PageRecord> &pages, const PageRecord &record, PageSource source, qint64 &kept)
{
    run.pageFinished(record, source);
    pages.push_back(record);
    if (record.listedText && IsKeptEntry(*record.listedText))
        ++kept;
    run.progress.PageDone(record.pageOffset + 1, kept);
}

} // namespace

ScanEnd ScanRange(const RangeScanRun &run, std::vector<PageRecord> &pages)
{
    const RangeBounds &bounds = run.identity.bounds;
    const qint64 pageCount = bounds.PageCount();
    qint64 kept = KeptCount(pages);
    run.progress.Begin(qint64(pages.size()), pageCount, kept);
    const auto note = [&run](const QString &text) { run.progress.Message(text); };
    for (auto pageOffset = qint64(pages.size()); pageOffset < pageCount; ++pageOffset) {
        if (GapReached(run, pages))
            return ScanEnd::Complete;
        if (run.stop.Requested())
            return ScanEnd::Interrupted;
        const QString registrationNumber
            = RegistrationNumber(run.identity.fixedValue, bounds.RunningNumber(pageOffset));
        if (const std::optional<KnownLookup> known
            = run.knownNumbers ? run.knownNumbers(registrationNumber) : std::nullopt) {
            FinishPage(run, pages, { pageOffset, registrationNumber, known->listedCell }, PageSource::Recorded, kept);
            continue;
        }
        const std::optional<QString> page
            = FetchPatiently(run.pages, NumberLookupAddress(registrationNumber, run.identity.serviceBase),
                registrationNumber, run.retryWaits, run.wait, note);
        if (!page)
            return ScanEnd::Interrupted;
        PageRecord record { pageOffset, registrationNumber, ListedCellText(*page) };
        record.firstRecorded = record.listedText && run.unrecordedNumbers && run.unrecordedNumbers(registrationNumber);
        FinishPage(run, pages, record, PageSource::Fetched, kept);
        if (!IsRecordedAnswer(record, *page))
            note(Text::tr("The page of %1 is not a result page of the register: it lists nothing here, as in the "
                          "query window, and is not recorded in the local register.")
                     .arg(registrationNumber));
        else if (run.pageFetched)
            run.pageFetched(record, *page);
        // The pause follows every page, the last one included, so that runs started one after
        // another keep the register's pace too.
        if (!run.wait(run.pause.Next()) && pageOffset + 1 < pageCount && !GapReached(run, pages))
            return ScanEnd::Interrupted;
    }
    return ScanEnd::Complete;
}
