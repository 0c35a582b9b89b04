#include "cli/NewRegistrations.h"

#include "cli/CliEnvironment.h"
#include "cli/CliOptions.h"
#include "cli/OnNewCommand.h"

#include <algorithm>
#include <iterator>

std::vector<PageRecord> FirstRecordedPages(const std::vector<PageRecord> &pages)
{
    std::vector<PageRecord> firstRecorded;
    std::copy_if(pages.begin(), pages.end(), std::back_inserter(firstRecorded),
        [](const PageRecord &page) { return page.firstRecorded; });
    return firstRecorded;
}

std::vector<HolderRegistration> FirstRecordedRegistrations(const HolderPagesRead &read)
{
    std::vector<HolderRegistration> firstRecorded;
    std::copy_if(read.registrations.begin(), read.registrations.end(), std::back_inserter(firstRecorded),
        [&read](const HolderRegistration &registration) { return read.firstRecorded.contains(registration.number); });
    return firstRecorded;
}

void TellNewEntries(
    const CliRequest &request, const CliEnvironment &environment, const OutputDocument &jsonLines, qint64 count)
{
    if (!request.onNew || count == 0)
        return;
    environment.writeError(ProgramPrefix + RunOnNewCommand(*request.onNew, jsonLines.bytes, count) + u'\n');
}
