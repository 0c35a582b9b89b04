#include "queries/HolderQuery.h"

#include "queries/HolderReport.h"
#include "store/ResultExport.h"

void RunHolderQuery(FormOperations &form, const QueryServices &services)
{
    const QString address = HolderPageAddress(
        form.FieldText(FormOperations::Field::LabeledEdit1), services.codePage, services.serviceBase);
    const QString page = services.pages.FetchListPage(address);
    const QStringList reportLines = HolderReportLines(HolderRegistrations(page));
    // A page without registrations ends the query silently.
    if (!reportLines.isEmpty())
        ExportLines(reportLines, form.WindowHandle(), services.codePage);
}
