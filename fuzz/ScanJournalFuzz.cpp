// The scan journal's reader over arbitrary bytes, as a crash or a full disk may have left them
// beside an output. Every input either is refused with a TallimarError or gives pages that follow
// one another within the range, read from whole lines; the bytes it keeps read back to the same
// pages, and a journal continued from them with the next page reads as one page longer.
#include "base/TallimarError.h"
#include "scans/ScanJournal.h"

#include <cstdint>
#include <cstdlib>

namespace
{

// Kept out of line, so that a crash's stack names the line of the property that failed.
[[gnu::noinline]] void Require(bool condition)
{
    if (!condition)
        std::abort();
}

const ScanIdentity Identity { QStringLiteral("2013SR"), RangeBounds { 1, 5 }, QStringLiteral("http://127.0.0.1:8080") };
const QString Path = QStringLiteral("fuzz.journal");

void RequirePagesInOrder(const JournalContents &contents)
{
    Require(qint64(contents.pages.size()) <= Identity.bounds.PageCount());
    for (std::size_t i = 0; i < contents.pages.size(); ++i)
        Require(contents.pages[i].pageOffset == qint64(i));
}

// What a resumed scan does with a journal: keeps its whole lines, then appends the next page.
void RequireContinuable(const QByteArray &bytes, const JournalContents &contents)
{
    const QByteArray kept = bytes.first(contents.validBytes);
    const JournalContents again = ParseJournal(kept, Identity, Path);
    Require(again.pages == contents.pages && !again.cutLineDropped && again.validBytes == kept.size());

    QByteArray rewritten = JournalHeader(Identity);
    for (const PageRecord &page : contents.pages)
        rewritten += JournalLine(page);
    Require(ParseJournal(rewritten, Identity, Path).pages == contents.pages);

    const auto next = qint64(contents.pages.size());
    if (next >= Identity.bounds.PageCount())
        return;
    const PageRecord page { next, RegistrationNumber(Identity.fixedValue, Identity.bounds.RunningNumber(next)),
        QStringLiteral("北京") };
    const JournalContents continued = ParseJournal(kept + JournalLine(page), Identity, Path);
    Require(continued.pages.size() == contents.pages.size() + 1 && continued.pages.back() == page);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    JournalContents contents;
    try {
        contents = ParseJournal(bytes, Identity, Path);
    } catch (const TallimarError &) {
        return 0;
    }
    Require(contents.validBytes > 0 && contents.validBytes <= bytes.size());
    Require(bytes.at(contents.validBytes - 1) == '\n');
    Require(contents.cutLineDropped == (contents.validBytes < bytes.size()));
    RequirePagesInOrder(contents);
    RequireContinuable(bytes, contents);
    return 0;
}
